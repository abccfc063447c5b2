#pragma once

#include <functional>

namespace engine {

// How a resolution is shown. The values are stable (saved settings may hold them).
enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };
const char* FullScreenModeName(FullScreenMode mode);

// The screen the game draws on, in pixels. The back-end keeps the size up to date (a
// window that is resized, an offscreen image); headless, SetResolution just takes the
// values, and tests set sizes directly.
class Screen {
public:
    static int Width();
    static int Height();
    // The display's own (desktop) resolution.
    static int NativeWidth();
    static int NativeHeight();
    static bool IsFullScreen();
    static FullScreenMode Mode();

    // Asks for a size and mode; the back-end may give less (a window on a smaller desktop).
    static void SetResolution(int width, int height, FullScreenMode mode);

    // Back-ends and tests.
    static void SetSize(int width, int height);
    static void SetNativeSize(int width, int height);
    static void SetFullScreenState(bool fullScreen, FullScreenMode mode);
    // The back-end's way of carrying out SetResolution; none headless.
    using ResolutionApplier = std::function<void(int width, int height, FullScreenMode mode)>;
    static void SetResolutionApplier(ResolutionApplier applier);

    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
};

}  // namespace engine
