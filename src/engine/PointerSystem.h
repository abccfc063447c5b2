#pragma once

#include <functional>

#include "engine/Math.h"

namespace engine {

class Object;

// Turns this frame's mouse and touch input into pointer events on world objects.
// Runs as the App's pointer stage (installed at start-up).
//
// The UI is asked first; over the UI the world gets no press and world hover ends.
// Otherwise the nearest hit shape (most negative z) gives the hit object, and events
// go to the components of its nearest ancestor-or-self that receive pointer events.
// Enter and exit follow the hit object and its ancestors; down goes to the handler
// under the pointer; up goes to the handler that took the down, with the hit at
// release; click follows up when the release lands on the same handler.
// Mouse: no exit on release. Touch: enter, down on touch-down; up, click, exit on
// touch-up. Only a finger that lands alone produces events, and a second finger
// cancels its press (an exit, no up, no click).
class PointerSystem {
public:
    // The pointer stage: App calls this once a frame after input is read.
    static void Update();
    // Makes Update the App's pointer stage (done once at start-up already).
    static void Install();

    // The UI toolkit's test "is a UI element under this screen point". Cleared by a
    // static reset, so register it when the UI system is made.
    static void SetUiHitTest(std::function<bool(Vector2 screenPos)> test);
    // Screen → world. Without one, the main camera's conversion at the map plane
    // (z = 0) is used; with neither, screen and world coincide.
    static void SetScreenToWorld(std::function<Vector2(Vector2 screenPos)> convert);

    static bool IsOverUi(Vector2 screenPos);
    static Vector2 ScreenToWorld(Vector2 screenPos);
    // The world object whose hit shape is nearest under the screen point (UI ignored).
    static Object* HitTest(Vector2 screenPos);
    // The innermost object the mouse hovers (none over the UI).
    static Object* MouseHovered();
    // The handler holding the press of this mouse button / of the touch pointer.
    static Object* MousePressed(int button = 0);
    static Object* TouchPressed();

    // Ends every press in progress: the pressed objects (and everything hovered by
    // that pointer) get an exit and no up or click. A finger whose press is cancelled
    // sends nothing more until it lifts. Used by the camera when a drag starts.
    static void CancelPresses();
};

}  // namespace engine
