#pragma once

#include "engine/PointerEvent.h"

namespace engine::ui {

// Implemented by UI components that take the mouse wheel over them (scroll views).
// notches: positive when the wheel turns away from the user.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event, float notches) = 0;
};

}  // namespace engine::ui
