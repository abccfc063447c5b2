#pragma once

#include "engine/Math.h"

namespace engine {

class Object;

// What a pointer hook receives. Positions are screen pixels (origin bottom-left, y up).
struct PointerEvent {
    Vector2 position;       // where the pointer is now
    Vector2 worldPosition;  // the same point in the world (camera plane)
    Vector2 pressPosition;  // where the current press went down (position when none)
    int button = 0;         // 0 left, 1 right, 2 middle; touches are left
    int pointerId = -1;     // MouseId for the mouse, else the touch id
    bool isTouch = false;
    Object* currentHit = nullptr;  // the object under the pointer at this moment (or none)

    static constexpr int MouseId = -1;
};

}  // namespace engine
