#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game sees it. Set by App once per frame.
class Time {
public:
    static float DeltaTime() { return deltaTime; }
    // Seconds since the program started; does not stop while the game is blocked.
    static double RunningTime() { return runningTime; }
    static int64_t FrameCount() { return frameCount; }

    // Longest frame time handed to the game after a stall.
    static constexpr float MaxDeltaTime = 0.25f;

private:
    friend class App;
    static inline float deltaTime = 0.0f;
    static inline double runningTime = 0.0;
    static inline int64_t frameCount = 0;
};

}  // namespace engine
