#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

struct SpriteSource;

// A picture loaded from assets/sprites/<path>.svg or .png. Its world size is its
// drawing size at 100 units a world unit; the pivot is the centre.
struct Sprite {
    std::string path;
    float widthUnits = 0.0f;   // drawing units (SVG user units or PNG pixels)
    float heightUnits = 0.0f;
    float pixelsPerUnit = 100.0f;
    // An SVG drawing: the back-end rasterises it for the sizes it is drawn at.
    std::shared_ptr<const SpriteSource> source;
    // Fixed pixels (RGBA) instead: PNG pictures and rendered texts.
    std::shared_ptr<SDL_Surface> surface;
    // Back-end texture cache slot, managed by the renderer.
    mutable std::shared_ptr<void> texture;

    Vector2 WorldSize() const { return {widthUnits / pixelsPerUnit, heightUnits / pixelsPerUnit}; }
};

}  // namespace engine
