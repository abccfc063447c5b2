#pragma once

#include <functional>

namespace engine {

// The frame, in its fixed order:
//   1. input        (the input stage reads this frame's input state)
//   2. completions  (work finished elsewhere, posted with Post, e.g. table lookups)
//   3. pointer      (pointer and UI events)
//   4. frame hooks  (start hooks first for new components; lowest FrameOrder first)
//   5. end of frame (a pending scene load, freeing destroyed objects)
//   6. draw
// Back-ends plug their stages in; tests step frames with a manual clock.
class App {
public:
    using Stage = std::function<void()>;
    static void SetInputStage(Stage stage);
    static void SetPointerStage(Stage stage);
    static void SetDrawStage(Stage stage);
    // An extra stage that runs after the pointer stage, before frame hooks (UI toolkit).
    static void SetUiStage(Stage stage);

    // Queues work to run on the main thread at step 2 of the next frame.
    static void Post(std::function<void()> work);

    // Runs one whole frame with this frame time (capped at Time::MaxDeltaTime).
    static void Step(float deltaTime);
    // Runs frames at the display's pace until a quit is asked for or frameLimit is
    // reached (0: no limit). frameTime, when positive, fixes each frame's time.
    static void Run(int frameLimit = 0, float frameTime = 0.0f);

    // True while a frame's stages run, except while step 5 applies a scene load.
    static bool InFrame();

    static void RequestQuit();
    static bool QuitRequested();

    // Back to a clean engine: clock at zero, no objects, no queued work, statics reset.
    static void ResetForTests();
    // The end of the process: every object goes (persistent ones too), queued work is
    // dropped and the statics are restored, while the engine's state still lives.
    static void Shutdown();
};

}  // namespace engine
