#pragma once

#include "engine/Screen.h"

namespace engine {

// The operating system's side of a window: events in, resolution and mode out.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    // Reads every pending event into engine::Input; closing the window asks App to quit.
    virtual void PumpEvents() = 0;
    // Carries out Screen::SetResolution.
    virtual void ApplyResolution(int width, int height, FullScreenMode mode) = 0;
};

}  // namespace engine
