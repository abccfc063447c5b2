/*
 * Keeps a boolean and the enabled state of a check graphic in step; a click on an interactable
 * toggle goes through SetIsOn, which ignores repeats.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    RefreshCheck();
    // Runs last, so a listener that flips this toggle again starts from settled state.
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    RefreshCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check.Reset(graphic);
    RefreshCheck();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (Interactable()) SetIsOn(!isOn);
}

void Toggle::RefreshCheck() {
    if (Graphic* g = check.Get()) g->SetEnabled(isOn);
}

}  // namespace engine::ui
