/*
 * Holds the colour and tint that drawn UI elements multiply together, marks the scene changed when
 * either one differs, and hit-tests through the owner's rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/Object.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

Graphic::Graphic() { runsEachFrame = false; }

void Graphic::SetColour(Color value) {
    // An equal value returns early, so setting the same look repeatedly does not mark the scene
    // changed.
    if (colour == value) return;
    colour = value;
    MarkSceneChanged();
}

void Graphic::SetTint(Color value) {
    if (tint == value) return;
    tint = value;
    MarkSceneChanged();
}

Color Graphic::DrawnColour() const {
    return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a};
}

bool Graphic::CountsForRaycast() const { return raycastTarget && IsActiveAndEnabled(); }

bool Graphic::HitTest(Vector2 canvasPoint) const {
    UiRect* rect = GetRect();
    return rect && rect->ContainsCanvasPoint(canvasPoint);
}

UiRect* Graphic::GetRect() const { return UiRect::Of(Owner()); }

}  // namespace engine::ui
