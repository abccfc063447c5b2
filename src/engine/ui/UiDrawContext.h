#pragma once

#include <functional>

#include "engine/Math.h"

namespace engine {
class RenderBackend;
}

namespace engine::ui {

// What a UI element needs to draw itself: the back-end, and how canvas space (screen
// pixels on a screen canvas, world units on a world canvas) maps to screen pixels.
struct UiDrawContext {
    RenderBackend* backend = nullptr;
    std::function<Vector2(Vector2)> toScreen;  // empty: canvas space is screen space
    float pixelsPerCanvasUnit = 1.0f;          // screen pixels per canvas-space unit

    Vector2 ToScreen(Vector2 canvasPoint) const { return toScreen ? toScreen(canvasPoint) : canvasPoint; }
    Rect ToScreen(Rect canvasRect) const {
        Vector2 a = ToScreen(Vector2{canvasRect.x, canvasRect.y});
        Vector2 b = ToScreen(Vector2{canvasRect.x + canvasRect.width, canvasRect.y + canvasRect.height});
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, b.x > a.x ? b.x - a.x : a.x - b.x,
                b.y > a.y ? b.y - a.y : a.y - b.y};
    }
};

}  // namespace engine::ui
