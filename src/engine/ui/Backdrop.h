#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// The veil behind a modal panel: it covers the whole screen whatever its rectangle, and
// takes every press that reaches it, so nothing under it (UI or world) gets one. Put it
// first among the panel's children so the panel draws over it.
class Backdrop : public Graphic {
public:
    Backdrop();

    // A press on the backdrop itself (outside the panel); a drop-down list closes on it.
    UiEvent<> onPressed;

    bool HitTest(Vector2 canvasPoint) const override { return true; }
    void Draw(const UiDrawContext& context) const override;

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
};

}  // namespace engine::ui
