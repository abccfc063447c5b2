/*
 * Draws with SDL's software renderer into an ARGB surface in memory, which At reads back pixel by
 * pixel. Resize replaces surface and renderer together, so earlier pixels are lost, and a failed
 * Resize leaves neither.
 */
#include "engine/backend/OffscreenRenderBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

OffscreenRenderBackend::OffscreenRenderBackend(int width, int height) { Resize(width, height); }

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The renderer draws into the image, so it goes first.
    SetRenderer(nullptr);
}

bool OffscreenRenderBackend::Resize(int width, int height) {
    // The old renderer points at the old surface, so it is let go before the surface is freed.
    SetRenderer(nullptr);
    target.reset();
    if (width <= 0 || height <= 0) {
        Log::Error("Offscreen image size must be positive: " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Offscreen image could not be made: ") + SDL_GetError());
        return false;
    }
    target = std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Offscreen renderer could not be made: ") + SDL_GetError());
        target.reset();
        return false;
    }
    SetRenderer(renderer);
    return true;
}

void OffscreenRenderBackend::Present() {
    // SDL may queue draw calls; flushing carries them out, so At sees the finished frame.
    if (NativeRenderer()) SDL_RenderFlush(NativeRenderer());
}

OffscreenRenderBackend::Pixel OffscreenRenderBackend::At(int x, int y) const {
    if (!target || x < 0 || y < 0 || x >= target->w || y >= target->h) return {};
    // Here y counts up from the bottom, while surface rows run from the top: at height 720, y 0
    // reads row 719.
    int row = target->h - 1 - y;
    const auto* bytes = static_cast<const uint8_t*>(target->pixels) + row * target->pitch + x * 4;
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    Pixel p;
    SDL_GetRGBA(value, target->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

}  // namespace engine
