#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/WorldDrawable.h"

namespace engine {

// Draws a sprite centred on its object, scaled by the object's world scale and turned
// with it. The colour multiplies the picture; its channels are kept as set (an alpha of
// 1.5 stays 1.5) and clamped only when drawn. Use the Component's enabled flag to show
// or hide the picture without hiding the object. Every change marks the scene changed.
class SpriteRenderer : public WorldDrawable {
public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite, int order = 0);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    Color GetColour() const { return colour; }
    void SetColour(Color value);
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value);

    // Draws the picture only inside a convex polygon (corners in the object's own world
    // units, in order round it), each corner placed on the nearest multiple of snap in
    // the world, so that neighbours cut to the cells of one grid share their corners
    // exactly and meet without overlap or gap. No corners: the whole picture.
    void SetCut(std::vector<Vector2> corners, Vector2 snap);
    const std::vector<Vector2>& Cut() const { return cut; }

    // Axis-aligned world rectangle of the picture: the sprite's world size times the
    // object's world scale, around the object's position (turned pictures: the box
    // around the turned rectangle). Empty at the object's position without a sprite.
    Rect WorldBounds() const;

    bool DrawsPixels() const override;
    bool BoundsAt(const Pose& pose, Rect& bounds) const override;
    void Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const override;
    void AddSpriteUses(const CameraView& view, const Pose& pose,
                       std::vector<RenderBackend::SpriteUse>& uses) const override;

private:
    // Where and how big the picture is drawn; false when it is not drawn.
    bool Placement(const CameraView& view, const Pose& pose, Vector2& centre, Vector2& pixels) const;

    std::shared_ptr<Sprite> sprite;
    Color colour = Color::White();
    bool flipX = false;
    std::vector<Vector2> cut;
    Vector2 cutSnap;
};

}  // namespace engine
