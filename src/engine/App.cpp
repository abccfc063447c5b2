/*
 * Drives the engine one frame at a time. Step sets the clock, then runs the plugged-in stages, the
 * posted work, the world's frame hooks and a pending scene load in a fixed order, and draws last;
 * Run repeats Step until a quit or the frame limit. The stages, the work queue and the quit flag
 * live in one function-local state that the static methods share. A stage that was not set is
 * skipped.
 */
#include "engine/App.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
struct AppState {
    App::Stage input, pointer, ui, draw;
    std::vector<std::function<void()>> posted;
    bool quit = false;
};
AppState& State() {
    static AppState state;
    return state;
}
}  // namespace

void App::SetInputStage(Stage stage) { State().input = std::move(stage); }
void App::SetPointerStage(Stage stage) { State().pointer = std::move(stage); }
void App::SetUiStage(Stage stage) { State().ui = std::move(stage); }
void App::SetDrawStage(Stage stage) { State().draw = std::move(stage); }
void App::Post(std::function<void()> work) { State().posted.push_back(std::move(work)); }

void App::Step(float deltaTime) {
    AppState& s = State();
    Time::deltaTime = std::clamp(deltaTime, 0.0f, Time::MaxDeltaTime);
    Time::runningTime += Time::deltaTime;
    ++Time::frameCount;

    if (s.input) s.input();
    std::vector<std::function<void()>> work;
    // The queue is emptied before the work runs, so a job that posts another one leaves it for the
    // next frame. Looping over the queue itself would break when push_back moved its storage.
    work.swap(s.posted);
    for (auto& w : work) w();
    if (s.pointer) s.pointer();
    if (s.ui) s.ui();
    World::Get().RunFrameHooks();
    // A scene loaded here has not started: its panels are still shown until their start
    // hooks hide them in the next frame, so its first picture waits for that frame.
    const bool sceneChanged = SceneManager::ApplyPendingLoad();
    World::Get().CollectGarbage();
    if (s.draw && !sceneChanged) s.draw();
}

void App::Run(int frameLimit, float frameTime) {
    uint64_t last = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The quit flag is read between frames, so a frame that asks to quit still finishes. A limit
    // of 3 runs frames 0, 1 and 2.
    for (int frame = 0; !State().quit && (frameLimit <= 0 || frame < frameLimit); ++frame) {
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = frameTime > 0.0f ? frameTime : static_cast<float>((now - last) / frequency);
        last = now;
        Step(dt);
    }
}

void App::RequestQuit() { State().quit = true; }
bool App::QuitRequested() { return State().quit; }

void App::ResetForTests() {
    // Unloading comes first, so that work posted while objects go away is cleared with the rest.
    SceneManager::UnloadEverything();
    State().posted.clear();
    State().quit = false;
    Time::deltaTime = 0.0f;
    Time::runningTime = 0.0;
    Time::frameCount = 0;
    ResetStatics();
}

}  // namespace engine
