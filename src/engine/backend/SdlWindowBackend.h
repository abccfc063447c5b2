#pragma once

#include <cstdint>
#include <string>

#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/WindowBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// A resizable SDL window with an accelerated, vsynced renderer (SDL's software renderer
// when there is no GPU) and the event pump that feeds engine::Input.
class SdlWindowBackend : public SdlRenderBackend, public WindowBackend {
public:
    SdlWindowBackend() = default;
    ~SdlWindowBackend() override;

    // False (with the reason in Error()) when no window can be opened.
    bool Open(const std::string& title, int width, int height);
    const std::string& Error() const { return error; }
    bool Accelerated() const { return accelerated; }

    void PumpEvents() override;
    void ApplyResolution(int width, int height, FullScreenMode mode) override;

    // How window coordinates (points from the top left) map to screen pixels.
    struct EventGeometry {
        float pixelWidth = 1280, pixelHeight = 720;
        float windowWidth = 1280, windowHeight = 720;
    };
    // Feeds one input event into engine::Input (pixels from the bottom left; fingers,
    // which SDL gives as fractions of the window, too). Events SDL made up from touches
    // are dropped. False for events that are not input.
    static bool FeedInput(const SDL_Event& event, const EventGeometry& geometry);

    // Off, a window made afterwards neither waits for the screen's refresh nor keeps to
    // 60 frames a second: benchmarks time what drawing a frame costs, not the wait.
    static void SetFramePacing(bool paced);

protected:
    void Present() override;

private:
    void Translate(const SDL_Event& event);
    void RefreshScreenState();
    EventGeometry Geometry() const;

    SDL_Window* window = nullptr;
    std::string error;
    bool accelerated = false;
    bool vsync = false;
    uint64_t lastPresent = 0;
};

}  // namespace engine
