#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// Mouse buttons by number, as the pointer events carry them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The keys the game reads. Back is the Android back key; it counts as Escape too.
enum class Key { Escape, Back, Backspace, Enter, Delete, Left, Right, Home, End };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // pixels, origin bottom-left, y up
    Vector2 delta;     // movement since the last frame
};

// This frame's input state. Screen positions are in pixels with the origin at the
// bottom-left corner and y up. A backend (or a test) feeds events after BeginFrame;
// the game reads the state for the rest of the frame. No touch turns into a mouse
// event, nor the other way round.
class Input {
public:
    // --- reading ---
    static bool MousePresent();
    static Vector2 MousePosition();
    static bool MouseHeld(MouseButton button = MouseButton::Left);
    static bool MousePressed(MouseButton button = MouseButton::Left);   // went down this frame
    static bool MouseReleased(MouseButton button = MouseButton::Left);  // went up this frame
    // Went up and down again this frame (the first of two quick clicks ended, the second
    // began): the release is to be taken before the press.
    static bool MouseReleasedThenPressed(MouseButton button = MouseButton::Left);
    // Vertical wheel movement this frame in notches (1.0 per detent, precise values summed).
    static float Wheel();

    static bool KeyboardPresent();
    static bool KeyHeld(Key key);
    static bool KeyPressed(Key key);  // went down this frame (key repeats included)
    // Presses this frame, key repeats included (a held backspace deletes several).
    static int KeyPressCount(Key key);
    static bool EscapePressed() { return KeyPressed(Key::Escape); }
    static bool BackspacePressed() { return KeyPressed(Key::Backspace); }
    static bool EnterPressed() { return KeyPressed(Key::Enter); }
    // UTF-8 text typed this frame.
    static const std::string& TextTyped();

    static bool TouchPresent();
    // A device constant (the number of touch controls the device offers), not the
    // number of fingers down.
    static int TouchSlotCount();
    // Active touches in touch-down order; a touch that ended or was cancelled this
    // frame is listed once more with that phase.
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    static const Touch* FindTouch(int id);
    static bool ExtendedMultiTouch();
    static void SetExtendedMultiTouch(bool on);

    // --- feeding (backends and tests) ---
    // Clears this frame's edges (pressed/released, wheel, text, ended touches) and
    // makes the remaining touches stationary. Called first in the input stage.
    static void BeginFrame();
    static void FeedMouseMove(float x, float y);
    static void FeedMouseButton(MouseButton button, bool down);
    static void FeedWheel(float notches);
    static void FeedKey(Key key, bool down, bool repeat = false);
    static void FeedText(std::string_view utf8);
    static void FeedTouch(int id, TouchPhase phase, float x, float y);
    // The window lost focus: every touch is cancelled.
    static void FeedFocusLost();

    static void SetMousePresent(bool present);
    static void SetKeyboardPresent(bool present);
    static void SetTouchPresent(bool present);
    static void SetTouchSlotCount(int count);
};

}  // namespace engine
