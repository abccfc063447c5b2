/*
 * Stands in for a renderer by keeping just a width and a height and reporting them back, while
 * frame, sprite, fill and clip calls are accepted and dropped.
 */
#pragma once

#include "engine/backend/RenderBackend.h"

namespace engine {

// Draws nothing: headless runs and tests that only need the frame loop.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 1280, int height = 720) : width(width), height(height) {}
    // Stores the size as given; the next Width or Height call reports it, with nothing to
    // reallocate.
    void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

    int Width() const override { return width; }
    int Height() const override { return height; }
    void BeginFrame(Color) override {}
    void DrawSprite(const Sprite&, Vector2, Vector2, float, bool, bool, Color) override {}
    void DrawSpriteRegion(const Sprite&, Rect, Rect, Color) override {}
    void FillRect(Rect, Color) override {}
    void PushClipRect(Rect) override {}
    void PopClipRect() override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string& file) override;

private:
    int width;
    int height;
};

}  // namespace engine
