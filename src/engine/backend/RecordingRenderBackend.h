/*
 * Offers the renderer a drawing surface that has a size but no pixels, and gives tests read access
 * to what was asked of it. Calls that the base class expresses through DrawSprite arrive here as
 * sprite calls too: text with its computed centre, and cut sprites without their corners. Layers
 * keep the base class's refusals, so HasLayers answers false.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/backend/RenderBackend.h"

namespace engine {

// Keeps every draw call of the last frame, for tests of what is drawn and in which order.
class RecordingRenderBackend : public RenderBackend {
public:
    enum class Kind { Sprite, Region, Fill, PushClip, PopClip };
    // One record serves all kinds; fields that a kind does not use keep their defaults, so check
    // kind before reading the rest.
    struct Call {
        Kind kind = Kind::Sprite;
        const engine::Sprite* sprite = nullptr;
        Vector2 centre;  // sprites
        Vector2 size;    // sprites
        Rect rect;       // regions, fills, clips (the destination)
        Rect source;     // regions
        float rotation = 0.0f;
        bool flipX = false;
        bool flipY = false;
        Color colour;
    };

    RecordingRenderBackend(int width = 1280, int height = 720) : width(width), height(height) {}
    void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

    // This refers to the live list, which the next BeginFrame empties; copy it to compare two
    // frames.
    const std::vector<Call>& Calls() const { return calls; }
    // The sprite calls only, in drawing order.
    std::vector<Call> SpriteCalls() const;
    int FramesBegun() const { return framesBegun; }
    int FramesEnded() const { return framesEnded; }
    Color LastClearColour() const { return clearColour; }

    int Width() const override { return width; }
    int Height() const override { return height; }
    void BeginFrame(Color clear) override;
    void DrawSprite(const engine::Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, bool flipX,
                    bool flipY, Color colour) override;
    void DrawSpriteRegion(const engine::Sprite& sprite, Rect source, Rect dest, Color colour) override;
    void FillRect(Rect rect, Color colour) override;
    void PushClipRect(Rect rect) override;
    void PopClipRect() override;
    void EndFrame() override { ++framesEnded; }
    bool SaveScreenshot(const std::string& file) override;

private:
    int width;
    int height;
    std::vector<Call> calls;
    Color clearColour;
    int framesBegun = 0;
    int framesEnded = 0;
};

}  // namespace engine
