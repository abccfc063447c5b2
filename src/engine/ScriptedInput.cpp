/*
 * Queues input actions in one list per frame and runs one list whenever the app calls its input
 * stage. The queuing methods only store closures with their arguments captured by value, so
 * nothing reaches Input until a frame is stepped. The object takes over the stage while it lives
 * and hands it back to Input::BeginFrame at the end.
 */
#include "engine/ScriptedInput.h"

#include "engine/App.h"

namespace engine {

ScriptedInput::ScriptedInput() {
    // The stage holds a bare pointer to this object, so the destructor has to replace it.
    App::SetInputStage([this] { FeedNextFrame(); });
}

ScriptedInput::~ScriptedInput() { App::SetInputStage(&Input::BeginFrame); }

void ScriptedInput::FeedNextFrame() {
    // Runs even with nothing queued, so the edges of the previous frame are still cleared.
    Input::BeginFrame();
    if (frames.empty()) return;
    // The list leaves the queue before it runs, so an action may queue more frames without
    // disturbing it.
    auto actions = std::move(frames.front());
    frames.pop_front();
    for (auto& action : actions) action();
}

ScriptedInput& ScriptedInput::Frame() {
    frames.emplace_back();
    return *this;
}

ScriptedInput& ScriptedInput::Add(std::function<void()> action) {
    // Actions queued before the first Frame(), or after all frames were played, open a frame
    // themselves.
    if (frames.empty()) frames.emplace_back();
    frames.back().push_back(std::move(action));
    return *this;
}

ScriptedInput& ScriptedInput::Do(std::function<void()> action) { return Add(std::move(action)); }

ScriptedInput& ScriptedInput::MoveTo(Vector2 p) {
    return Add([p] { Input::FeedMouseMove(p.x, p.y); });
}
ScriptedInput& ScriptedInput::PressAt(Vector2 p, MouseButton button) {
    MoveTo(p);
    return Press(button);
}
ScriptedInput& ScriptedInput::Press(MouseButton button) {
    return Add([button] { Input::FeedMouseButton(button, true); });
}
ScriptedInput& ScriptedInput::Release(MouseButton button) {
    return Add([button] { Input::FeedMouseButton(button, false); });
}
ScriptedInput& ScriptedInput::ReleaseAt(Vector2 p, MouseButton button) {
    MoveTo(p);
    return Release(button);
}
ScriptedInput& ScriptedInput::Wheel(float notches) {
    return Add([notches] { Input::FeedWheel(notches); });
}
ScriptedInput& ScriptedInput::Tap(Key key) {
    KeyDown(key);
    return KeyUp(key);
}
ScriptedInput& ScriptedInput::KeyDown(Key key) {
    return Add([key] { Input::FeedKey(key, true); });
}
ScriptedInput& ScriptedInput::KeyUp(Key key) {
    return Add([key] { Input::FeedKey(key, false); });
}
ScriptedInput& ScriptedInput::Type(std::string utf8) {
    return Add([text = std::move(utf8)] { Input::FeedText(text); });
}
ScriptedInput& ScriptedInput::TouchDown(int id, Vector2 p) {
    return Add([=] { Input::FeedTouch(id, TouchPhase::Began, p.x, p.y); });
}
ScriptedInput& ScriptedInput::TouchMove(int id, Vector2 p) {
    return Add([=] { Input::FeedTouch(id, TouchPhase::Moved, p.x, p.y); });
}
ScriptedInput& ScriptedInput::TouchUp(int id, Vector2 p) {
    return Add([=] { Input::FeedTouch(id, TouchPhase::Ended, p.x, p.y); });
}
ScriptedInput& ScriptedInput::TouchCancel(int id) {
    return Add([id] {
        // The touch is looked up when the action plays, so the cancel happens at its latest
        // position; an unknown id uses a default Vector2.
        const Touch* t = Input::FindTouch(id);
        Vector2 p = t ? t->position : Vector2();
        Input::FeedTouch(id, TouchPhase::Cancelled, p.x, p.y);
    });
}
ScriptedInput& ScriptedInput::FocusLost() {
    return Add([] { Input::FeedFocusLost(); });
}

void ScriptedInput::Play(float deltaTime) {
    // The count is taken up front: frames queued by the actions themselves wait for another Play.
    for (size_t n = frames.size(); n > 0; --n) App::Step(deltaTime);
}

void ScriptedInput::StepOne(float deltaTime) { App::Step(deltaTime); }

}  // namespace engine
