#pragma once

#include "engine/Math.h"
#include "engine/PointerEvent.h"

namespace engine::ui {

// Implemented by UI components that follow a dragging pointer (sliders, scroll views).
// The UI system sends the drag to the nearest handler at or above the pressed element
// once the pointer has moved past the drag threshold; delta is in screen pixels.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event, Vector2 delta) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}
};

}  // namespace engine::ui
