#pragma once

#include <string>

namespace engine {

class RenderBackend;

enum class PlatformMode {
    Headless,   // no drawing at all (tests, servers): null renderer, fixed-rule text
    Offscreen,  // SDL's software renderer into an image; needs no display
    Window,     // a resizable window with an accelerated renderer
};

struct PlatformOptions {
    PlatformMode mode = PlatformMode::Window;
    int width = 1280;
    int height = 720;
    std::string title = "Tarnhollow";
};

// Starts the chosen back-ends and plugs them into the frame: the input stage (clear this
// frame's input, then read the window's events) and the draw stage (Renderer::DrawFrame).
class Platform {
public:
    // False when the back-end cannot start; Error() says why and NoDisplay() tells
    // whether it was for want of a display.
    static bool Start(const PlatformOptions& options);
    static void Shutdown();
    static bool Running();
    static PlatformMode Mode();
    static const std::string& Error();
    static bool NoDisplay();

    static constexpr const char* NoDisplayMessage = "No display available: run with --offscreen to draw into an image";
};

}  // namespace engine
