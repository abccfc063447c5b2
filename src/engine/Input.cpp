/*
 * Holds the state of mouse, keyboard and touches for one frame and changes it as events are fed
 * in. BeginFrame must run before a frame's events, because it clears what happened in the last
 * frame while keeping what lasts, such as held buttons and the pointer position. The Feed
 * functions then add to that state and the reading functions return it unchanged. They share one
 * InputState, reached through State.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>

#include "engine/App.h"
#include "engine/StaticState.h"

namespace engine {

namespace {
constexpr int ButtonCount = 3;
// Needs End to stay the last key of the enum; a key added behind it would get index -1 and be
// ignored.
constexpr int KeyCount = static_cast<int>(Key::End) + 1;

struct InputState {
    bool mousePresent = true;
    bool keyboardPresent = true;
    bool touchPresent = false;
    int touchSlotCount = 10;
    bool extendedMultiTouch = false;

    Vector2 mousePosition;
    std::array<bool, ButtonCount> held{};
    std::array<bool, ButtonCount> pressed{};
    std::array<bool, ButtonCount> released{};
    float wheel = 0.0f;

    std::array<bool, KeyCount> keyHeld{};
    std::array<int, KeyCount> keyPresses{};
    std::string text;

    // Touches and frameStart run in parallel: the same index means the same touch, so both must
    // change together.
    std::vector<Touch> touches;
    std::vector<Vector2> frameStart;  // each touch's position at the start of the frame
};

InputState& State() {
    return ProcessWide<InputState>();
}

// Replaces the whole state, so presence flags and the slot count return to their defaults too.
const StaticReset resetInput([] { State() = InputState(); });
// Without a backend (tests) the input stage only clears the frame's edges.
const bool inputStageInstalled = (App::SetInputStage(&Input::BeginFrame), true);

// Answers -1 for a value outside the arrays; readers take that as not pressed, and FeedMouseButton
// ignores it.
int ButtonIndex(MouseButton button) {
    int i = static_cast<int>(button);
    return i >= 0 && i < ButtonCount ? i : -1;
}

int KeyIndex(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < KeyCount ? i : -1;
}

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
}  // namespace

bool Input::MousePresent() { return State().mousePresent; }
Vector2 Input::MousePosition() { return State().mousePosition; }

bool Input::MouseHeld(MouseButton button) {
    int i = ButtonIndex(button);
    return i >= 0 && State().held[i];
}
bool Input::MousePressed(MouseButton button) {
    int i = ButtonIndex(button);
    return i >= 0 && State().pressed[i];
}
bool Input::MouseReleased(MouseButton button) {
    int i = ButtonIndex(button);
    return i >= 0 && State().released[i];
}
// Press and release flags alone do not tell their order; the button still being held shows that
// the press came last. A plain click within one frame ends with held false and answers false.
bool Input::MouseReleasedThenPressed(MouseButton button) {
    return MousePressed(button) && MouseReleased(button) && MouseHeld(button);
}
float Input::Wheel() { return State().wheel; }

bool Input::KeyboardPresent() { return State().keyboardPresent; }
bool Input::KeyHeld(Key key) {
    int i = KeyIndex(key);
    return i >= 0 && State().keyHeld[i];
}
bool Input::KeyPressed(Key key) { return KeyPressCount(key) > 0; }
int Input::KeyPressCount(Key key) {
    int i = KeyIndex(key);
    return i >= 0 ? State().keyPresses[i] : 0;
}
const std::string& Input::TextTyped() { return State().text; }

bool Input::TouchPresent() { return State().touchPresent; }
int Input::TouchSlotCount() { return State().touchSlotCount; }
const std::vector<Touch>& Input::Touches() { return State().touches; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
// The pointer leads into the touch list, so use it before the next BeginFrame or FeedTouch, which
// may move or drop entries.
const Touch* Input::FindTouch(int id) {
    for (const Touch& t : State().touches)
        if (t.id == id) return &t;
    return nullptr;
}
bool Input::ExtendedMultiTouch() { return State().extendedMultiTouch; }
void Input::SetExtendedMultiTouch(bool on) { State().extendedMultiTouch = on; }

void Input::BeginFrame() {
    InputState& s = State();
    s.pressed.fill(false);
    s.released.fill(false);
    s.wheel = 0.0f;
    s.keyPresses.fill(0);
    s.text.clear();

    std::vector<Touch> kept;
    for (const Touch& t : s.touches) {
        if (IsFinished(t.phase)) continue;
        Touch next = t;
        next.phase = TouchPhase::Stationary;
        next.delta = Vector2();
        kept.push_back(next);
    }
    s.touches = std::move(kept);
    // Rebuilt after finished touches are gone, so the indexes match again and movement is measured
    // from here.
    s.frameStart.clear();
    for (const Touch& t : s.touches) s.frameStart.push_back(t.position);
}

void Input::FeedMouseMove(float x, float y) { State().mousePosition = Vector2(x, y); }

// Flags are set on a real change, so a repeated down report makes no second press. The opposite
// event does not clear them: down and up in one frame leave both set.
void Input::FeedMouseButton(MouseButton button, bool down) {
    int i = ButtonIndex(button);
    if (i < 0) return;
    InputState& s = State();
    if (down && !s.held[i]) s.pressed[i] = true;
    if (!down && s.held[i]) s.released[i] = true;
    s.held[i] = down;
}

void Input::FeedWheel(float notches) { State().wheel += notches; }

void Input::FeedKey(Key key, bool down, bool repeat) {
    InputState& s = State();
    auto apply = [&](Key k) {
        int i = KeyIndex(k);
        if (i < 0) return;
        // A down report for a key already held counts when marked as a repeat: one press and two
        // repeats in a frame give 3.
        if (down && (!s.keyHeld[i] || repeat)) ++s.keyPresses[i];
        s.keyHeld[i] = down;
    };
    apply(key);
    if (key == Key::Back) apply(Key::Escape);
}

void Input::FeedText(std::string_view utf8) { State().text.append(utf8); }

void Input::FeedTouch(int id, TouchPhase phase, float x, float y) {
    InputState& s = State();
    Vector2 position(x, y);
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.id == id; });

    if (phase == TouchPhase::Began) {
        // A stale entry with the same id (its end was never reported) makes way.
        if (it != s.touches.end()) {
            // Erased before the touch, because the index comes from the iterator, which erasing
            // the touch invalidates.
            s.frameStart.erase(s.frameStart.begin() + (it - s.touches.begin()));
            s.touches.erase(it);
        }
        s.touches.push_back(Touch{id, TouchPhase::Began, position, Vector2()});
        s.frameStart.push_back(position);
        return;
    }
    if (it == s.touches.end() || IsFinished(it->phase)) return;  // unknown or already over

    size_t index = static_cast<size_t>(it - s.touches.begin());
    it->position = position;
    // Measured from the start of the frame, not from the last report, so moves add up: from x =
    // 100 to 104 and then 110 gives 10. A touch that began this frame keeps zero.
    it->delta = it->phase == TouchPhase::Began ? Vector2() : position - s.frameStart[index];
    if (phase == TouchPhase::Moved) {
        // Began stays for its whole frame even if the finger moves at once, so the game can still
        // see the start.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else if (phase == TouchPhase::Stationary) {
        // Nothing to change: a stationary report only confirms the position.
    } else {
        it->phase = phase;
    }
}

// Cancelled touches stay listed until the next BeginFrame, and further reports for the same id are
// ignored until it begins anew.
void Input::FeedFocusLost() {
    for (Touch& t : State().touches)
        if (!IsFinished(t.phase)) t.phase = TouchPhase::Cancelled;
}

void Input::SetMousePresent(bool present) { State().mousePresent = present; }
void Input::SetKeyboardPresent(bool present) { State().keyboardPresent = present; }
void Input::SetTouchPresent(bool present) { State().touchPresent = present; }
void Input::SetTouchSlotCount(int count) { State().touchSlotCount = std::max(0, count); }

}  // namespace engine
