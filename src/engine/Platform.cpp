/*
 * Starts and stops the engine's connection to a screen in one of three modes. Start makes the
 * back-end for the chosen mode, hands its size to Screen, and plugs it into Renderer and the input
 * and draw stages of App. Shutdown unplugs all of these before freeing the back-end, because they
 * hold plain pointers to it. The state is shared by the whole process, and a failed Start leaves a
 * message in it and nothing running.
 */
#include "engine/Platform.h"

#include <memory>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/StaticState.h"
#include "engine/backend/NullRenderBackend.h"
#include "engine/backend/OffscreenRenderBackend.h"
#include "engine/backend/SdlTextRenderer.h"
#include "engine/backend/SdlWindowBackend.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

namespace {
struct PlatformState {
    bool running = false;
    PlatformMode mode = PlatformMode::Headless;
    std::string error;
    bool noDisplay = false;
    std::unique_ptr<RenderBackend> renderer;
    // Not owned: it points into renderer and is null in the headless and offscreen modes.
    WindowBackend* window = nullptr;  // the renderer, when it is a window
    std::unique_ptr<SdlTextRenderer> text;
};
PlatformState& State() {
    return ProcessWide<PlatformState>();
}

// A missing font is not an error for Start: it logs a warning, installs no text renderer and the
// start goes on.
void StartText(PlatformState& s) {
    auto text = std::make_unique<SdlTextRenderer>();
    if (!text->IsReady()) {
        Log::Warning("Text is measured but not drawn: no font");
        return;
    }
    s.text = std::move(text);
    TextRenderer::SetCurrent(s.text.get());
}
}  // namespace

bool Platform::Start(const PlatformOptions& options) {
    PlatformState& s = State();
    // Starting again replaces the running platform, so if the new start fails the old one is
    // already gone.
    if (s.running) Shutdown();
    s.error.clear();
    s.noDisplay = false;
    s.mode = options.mode;
    if (options.width <= 0 || options.height <= 0) {
        s.error = "The screen size must be positive";
        return false;
    }

    switch (options.mode) {
        case PlatformMode::Headless:
            s.renderer = std::make_unique<NullRenderBackend>(options.width, options.height);
            Screen::SetNativeSize(options.width, options.height);
            break;
        case PlatformMode::Offscreen: {
            auto offscreen = std::make_unique<OffscreenRenderBackend>(options.width, options.height);
            if (!offscreen->IsReady()) {
                s.error = "The offscreen renderer could not start";
                return false;
            }
            OffscreenRenderBackend* image = offscreen.get();
            // Captures the plain pointer because the unique_ptr is moved into the state below; the
            // object itself stays where it is. Screen takes the new size only if the resize
            // worked, while full screen is reported as off either way.
            Screen::SetResolutionApplier([image](int w, int h, FullScreenMode mode) {
                if (image->Resize(w, h)) Screen::SetSize(w, h);
                Screen::SetFullScreenState(false, mode);
            });
            Screen::SetNativeSize(options.width, options.height);
            s.renderer = std::move(offscreen);
            StartText(s);
            break;
        }
        case PlatformMode::Window: {
            auto window = std::make_unique<SdlWindowBackend>();
            if (!window->Open(options.title, options.width, options.height)) {
                s.error = std::string(NoDisplayMessage) + " (" + window->Error() + ")";
                // Set only here, so callers can tell a window that would not open from the other
                // failures.
                s.noDisplay = true;
                return false;
            }
            SdlWindowBackend* w = window.get();
            Screen::SetResolutionApplier(
                [w](int width, int height, FullScreenMode mode) { w->ApplyResolution(width, height, mode); });
            s.window = w;
            s.renderer = std::move(window);
            StartText(s);
            break;
        }
    }

    // The size is read back from the back-end, not from the options, so Screen agrees with what is
    // really drawn to.
    Screen::SetSize(s.renderer->Width(), s.renderer->Height());
    Renderer::SetBackend(s.renderer.get());
    App::SetInputStage([] {
        // The input frame begins before the events are pumped, so they count towards the new
        // frame. The window is looked up on each call, which makes this stage work in all three
        // modes.
        Input::BeginFrame();
        if (WindowBackend* window = State().window) window->PumpEvents();
    });
    App::SetDrawStage([] { Renderer::DrawFrame(); });
    s.running = true;
    return true;
}

void Platform::Shutdown() {
    PlatformState& s = State();
    App::SetDrawStage({});
    // Input frames keep advancing after a shutdown, just without window events.
    App::SetInputStage(&Input::BeginFrame);
    Renderer::SetBackend(nullptr);
    Screen::SetResolutionApplier({});
    TextRenderer::SetCurrent(nullptr);
    s.window = nullptr;
    s.renderer.reset();
    s.text.reset();
    s.running = false;
}

bool Platform::Running() { return State().running; }
PlatformMode Platform::Mode() { return State().mode; }
const std::string& Platform::Error() { return State().error; }
bool Platform::NoDisplay() { return State().noDisplay; }

}  // namespace engine
