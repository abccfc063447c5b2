/*
 * Holds the screen size, the desktop size and the display mode in one process-wide state that the
 * getters read. A resolution request goes to the back-end's applier when one is set, and the state
 * then follows only through the other setters; with none set, the request is stored directly.
 */
#include "engine/Screen.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"

namespace engine {

namespace {
struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    int nativeWidth = Screen::DefaultWidth;
    int nativeHeight = Screen::DefaultHeight;
    bool fullScreen = false;
    FullScreenMode mode = FullScreenMode::Windowed;
};
ScreenState& State() {
    return ProcessWide<ScreenState>();
}
Screen::ResolutionApplier& Applier() {
    return ProcessWide<Screen::ResolutionApplier>();
}
// The sizes are state; the back-end's applier is wiring and stays.
const StaticReset reset([] { State() = ScreenState{}; });
}  // namespace

const char* FullScreenModeName(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen:
            return "ExclusiveFullScreen";
        case FullScreenMode::FullScreenWindow:
            return "FullScreenWindow";
        case FullScreenMode::MaximizedWindow:
            return "MaximizedWindow";
        case FullScreenMode::Windowed:
            return "Windowed";
    }
    // Reached by a value outside the enumerators, such as one cast from a stored number.
    return "Unknown";
}

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
int Screen::NativeWidth() { return State().nativeWidth; }
int Screen::NativeHeight() { return State().nativeHeight; }
bool Screen::IsFullScreen() { return State().fullScreen; }
FullScreenMode Screen::Mode() { return State().mode; }

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen resolution must be positive: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    if (Applier()) {
        // Nothing is stored on this path, because the back-end may settle on another size than the
        // one asked for.
        Applier()(width, height, mode);
        return;
    }
    SetSize(width, height);
    // Only the exclusive mode and the full-screen window count as full screen; a maximised window
    // does not.
    SetFullScreenState(mode != FullScreenMode::Windowed && mode != FullScreenMode::MaximizedWindow, mode);
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    // An unchanged size returns before the scene is marked as changed, so repeated reports of one
    // size do not make the renderer rebuild its list.
    if (width <= 0 || height <= 0 || (s.width == width && s.height == height)) return;
    s.width = width;
    s.height = height;
    MarkSceneChanged();
}

void Screen::SetNativeSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    State().nativeWidth = width;
    State().nativeHeight = height;
}

void Screen::SetFullScreenState(bool fullScreen, FullScreenMode mode) {
    State().fullScreen = fullScreen;
    State().mode = mode;
}

// Passing an empty function removes the applier and brings back direct storing.
void Screen::SetResolutionApplier(ResolutionApplier applier) { Applier() = std::move(applier); }

}  // namespace engine
