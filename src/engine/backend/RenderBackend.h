#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Sprite;

// Where frames are drawn: a window, an offscreen image, nothing, or a recorder in tests.
// Every coordinate is in screen pixels with the origin at the bottom left and y up;
// colours are floats and are clamped to 0..1 here, when drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Size of the drawing surface in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(Color clearColour) = 0;
    // A sprite about to be drawn, as DrawSprite will be called for it.
    struct SpriteUse {
        const Sprite* sprite = nullptr;
        Vector2 centre;
        Vector2 size;
        float rotationDegrees = 0.0f;
        bool flipX = false, flipY = false;
    };
    // Before the world is drawn, when the sizes may have changed: a back-end that
    // rasterises pictures for the sizes they are drawn at makes the missing ones together.
    virtual void PrepareSprites(const std::vector<SpriteUse>& uses) {}
    // A sprite's whole picture centred at centre, size pixels big, turned by
    // rotationDegrees counter-clockwise about its centre, mirrored as asked and modulated
    // by colour (alpha included). The picture is made from the sprite's drawing or pixels
    // on first use at a size.
    virtual void DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, bool flipX,
                            bool flipY, Color colour) = 0;
    // The same picture cut to a convex polygon: only the pixels whose centres lie inside
    // corners (screen pixels, in order round it) are drawn. Polygons that share corners
    // share their edges exactly, each pixel on an edge going to one of them, so pictures
    // cut to neighbouring cells neither overlap nor leave a gap. In a transparent layer
    // the cut replaces the pixels it covers instead of blending over them. A back-end
    // that cannot cut draws the whole picture.
    virtual void DrawSpriteCut(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, bool flipX,
                               bool flipY, Color colour, const std::vector<Vector2>& corners) {
        DrawSprite(sprite, centre, size, rotationDegrees, flipX, flipY, colour);
    }
    // Part of a sprite's picture (source in 0..1 of the picture, bottom-left origin)
    // stretched over dest, unturned: for panel frames, fills and bars.
    virtual void DrawSpriteRegion(const Sprite& sprite, Rect source, Rect dest, Color colour) = 0;
    virtual void FillRect(Rect rect, Color colour) = 0;
    // A rendered text image (TextRenderer::Render) at one pixel per image pixel.
    void DrawText(const Sprite& textImage, Vector2 bottomLeft, Color tint = Color::White());

    // Clipping for scroll views; each push intersects with the clip already in force.
    virtual void PushClipRect(Rect rect) = 0;
    virtual void PopClipRect() = 0;

    virtual void EndFrame() = 0;

    // Layers: pictures the back-end keeps, which the renderer draws into once and copies
    // from every frame (the map's cached still layers). An id is never used twice; 0 is
    // none. A back-end without them answers 0 and false, and the renderer draws sprite
    // by sprite.
    virtual bool HasLayers() const { return false; }
    // A transparent layer starts clear, is blended over the screen when drawn, and takes
    // cut pictures (DrawSpriteCut) as they are; an opaque one is copied as it is.
    virtual uint32_t CreateLayer(int /*width*/, int /*height*/, bool /*transparent*/) { return 0; }
    virtual void FreeLayer(uint32_t /*layer*/) {}
    // Until EndLayer, every draw goes into the layer (its own pixels, origin bottom left,
    // Width and Height its size), which is first filled with clearColour (a transparent
    // layer with nothing). False when the layer is unknown (the back-end made a new
    // renderer since).
    virtual bool BeginLayer(uint32_t /*layer*/, Color /*clearColour*/) { return false; }
    virtual void EndLayer() {}
    // Copies an opaque layer's pixels as they are over dest, or blends a transparent one
    // over it, in screen pixels; a dest of another size scales it to the nearest pixel.
    virtual bool DrawLayer(uint32_t /*layer*/, Rect /*dest*/) { return false; }

    // Writes the last drawn frame as a PNG; false (and a logged error) when it cannot.
    virtual bool SaveScreenshot(const std::string& file) = 0;

    // Drawing to the byte range SDL uses: clamp to 0..1, then scale and round.
    static unsigned char ToByte(float channel);
    static Color Clamped(Color colour);
};

}  // namespace engine
