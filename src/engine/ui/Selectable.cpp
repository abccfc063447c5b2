/*
 * Keeps hover, press and interactable flags and turns them into one tint on the target graphic.
 * Each handler changes its flags first and then calls RefreshTint, which ranks disabled over
 * pressed over hovered.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

Selectable::Selectable() { runsEachFrame = false; }

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Hover is kept, so its look returns if the control becomes interactable with the pointer
    // still on it.
    if (!value) pressed = false;
    RefreshTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target.Reset(graphic);
    RefreshTint();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered = true;
    RefreshTint();
}
void Selectable::OnPointerExit(const PointerEvent&) {
    hovered = false;
    RefreshTint();
}
void Selectable::OnPointerDown(const PointerEvent&) {
    pressed = interactable;
    RefreshTint();
}
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed = false;
    RefreshTint();
}
void Selectable::OnDisabled() {
    hovered = false;
    pressed = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* graphic = target.Get();
    if (!graphic) return;
    if (!interactable)
        graphic->SetTint(DisabledTint);
    else if (pressed)
        graphic->SetTint(PressedTint);
    else if (hovered)
        graphic->SetTint(HoveredTint);
    else
        graphic->SetTint(Color::White());
}

}  // namespace engine::ui
