#pragma once

#include <cstdint>
#include <memory>

#include "engine/backend/SdlRenderBackend.h"

struct SDL_Surface;

namespace engine {

// SDL's software renderer drawing into an image in memory: needs no display and no
// video driver, so it serves --offscreen runs and tests that look at pixels.
class OffscreenRenderBackend : public SdlRenderBackend {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    OffscreenRenderBackend(int width = 1280, int height = 720);
    ~OffscreenRenderBackend() override;

    // False when the image or its renderer could not be made (logged).
    bool IsReady() const { return NativeRenderer() != nullptr; }
    // Makes a new image of this size; textures are made again on demand.
    bool Resize(int width, int height);
    // The drawn pixel at (x, y), origin bottom left; transparent outside the image.
    Pixel At(int x, int y) const;

protected:
    // Nothing to show: the drawing is only carried out into the image.
    void Present() override;

private:
    std::shared_ptr<SDL_Surface> target;
};

}  // namespace engine
