#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

// Scripted input for tests: queue actions frame by frame, then play the frames with
// App::Step. While it lives it is the App's input stage; each frame it clears the
// edges (Input::BeginFrame) and feeds that frame's actions.
//
//   ScriptedInput input;
//   input.Frame().PressAt({100, 50});
//   input.Frame().MoveTo({120, 50});
//   input.Frame().Release();
//   input.Play();
class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Starts a new frame; the actions after it go into that frame.
    ScriptedInput& Frame();
    // Mouse.
    ScriptedInput& MoveTo(Vector2 position);
    ScriptedInput& PressAt(Vector2 position, MouseButton button = MouseButton::Left);
    ScriptedInput& Press(MouseButton button = MouseButton::Left);
    ScriptedInput& Release(MouseButton button = MouseButton::Left);
    ScriptedInput& ReleaseAt(Vector2 position, MouseButton button = MouseButton::Left);
    ScriptedInput& Wheel(float notches);
    // Keyboard: a key tapped (down and up in the frame), or held down / let go.
    ScriptedInput& Tap(Key key);
    ScriptedInput& KeyDown(Key key);
    ScriptedInput& KeyUp(Key key);
    ScriptedInput& Type(std::string utf8);
    // Touch.
    ScriptedInput& TouchDown(int id, Vector2 position);
    ScriptedInput& TouchMove(int id, Vector2 position);
    ScriptedInput& TouchUp(int id, Vector2 position);
    ScriptedInput& TouchCancel(int id);
    ScriptedInput& FocusLost();
    // Any other feed call.
    ScriptedInput& Do(std::function<void()> action);

    // Frames queued and not played yet.
    size_t PendingFrames() const { return frames.size(); }
    // Steps App frames until every queued frame has been fed.
    void Play(float deltaTime = 1.0f / 60.0f);
    // Steps exactly one App frame (feeding the next queued frame, if any).
    void StepOne(float deltaTime = 1.0f / 60.0f);

private:
    void FeedNextFrame();
    ScriptedInput& Add(std::function<void()> action);

    std::deque<std::vector<std::function<void()>>> frames;
};

}  // namespace engine
