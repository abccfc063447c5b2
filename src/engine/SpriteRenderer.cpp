/*
 * Turns a sprite, a colour and an optional cut polygon into draw calls for the back-end. Placement
 * works out the screen centre and pixel size from a camera view and a pose, and both Draw and
 * AddSpriteUses start from it, so what is announced matches what is drawn. The setters mark the
 * look as changed, and SetSprite also marks the bounds, which BoundsAt derives from the sprite's
 * world size and the pose.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/backend/RenderBackend.h"

namespace engine {

namespace {
// Half extents of a w × h rectangle turned by degrees, as an axis-aligned box.
Vector2 TurnedHalfExtents(float halfWidth, float halfHeight, float degrees) {
    // Unturned pictures skip the trigonometry and keep their exact size. Otherwise a box with
    // halves 2 and 1 turned by 90 degrees has c = 0 and s = 1, which gives halves 1 and 2.
    if (degrees == 0.0f) return {halfWidth, halfHeight};
    float r = degrees * DegToRad;
    float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    return {c * halfWidth + s * halfHeight, s * halfWidth + c * halfHeight};
}
}  // namespace

// The flag is set directly because World::RegisterComponent reads it later, on attaching; the
// renderer thus starts outside the frame lists.
SpriteRenderer::SpriteRenderer() { runsEachFrame = false; }

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> s, int drawOrder) : sprite(std::move(s)) {
    runsEachFrame = false;
    SetOrder(drawOrder);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    MarkBoundsStale();
    MarkLookChanged();
}

void SpriteRenderer::SetColour(Color value) {
    colour = value;
    MarkLookChanged();
}

void SpriteRenderer::SetFlipX(bool value) {
    flipX = value;
    MarkLookChanged();
}

// Bounds are not marked stale: BoundsAt goes by the whole picture, whatever the cut.
void SpriteRenderer::SetCut(std::vector<Vector2> corners, Vector2 snap) {
    cut = std::move(corners);
    cutSnap = snap;
    MarkLookChanged();
}

Rect SpriteRenderer::WorldBounds() const {
    Pose pose = CurrentPose();
    Rect bounds{pose.position.x, pose.position.y, 0.0f, 0.0f};
    // Without a sprite BoundsAt leaves the rectangle untouched, so the empty one set above is
    // returned.
    BoundsAt(pose, bounds);
    return bounds;
}

// The back-end draws nothing at an alpha that rounds to 0.
bool SpriteRenderer::DrawsPixels() const { return sprite && RenderBackend::ToByte(colour.a) > 0; }

bool SpriteRenderer::BoundsAt(const Pose& pose, Rect& bounds) const {
    if (!sprite) return false;
    Vector2 size = sprite->WorldSize();
    Vector2 half = TurnedHalfExtents(std::fabs(size.x * pose.scale.x) * 0.5f, std::fabs(size.y * pose.scale.y) * 0.5f,
                                     pose.rotation);
    bounds = {pose.position.x - half.x, pose.position.y - half.y, half.x * 2.0f, half.y * 2.0f};
    return true;
}

bool SpriteRenderer::Placement(const CameraView& view, const Pose& pose, Vector2& centre, Vector2& pixels) const {
    if (!sprite) return false;
    float pixelsPerUnit = view.PixelsPerUnitAt(pose.position.z);
    if (pixelsPerUnit <= 0.0f) return false;
    Vector3 screen = view.WorldToScreen(pose.position);
    Vector2 size = sprite->WorldSize();
    centre = {screen.x, screen.y};
    // Sizes are made positive here; the sign of the scale reaches the back-end as mirroring. A
    // sprite 2 units wide at scale -1.5 and 40 pixels a unit is 120 pixels wide.
    pixels = {std::fabs(size.x * pose.scale.x) * pixelsPerUnit, std::fabs(size.y * pose.scale.y) * pixelsPerUnit};
    return true;
}

void SpriteRenderer::Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const {
    Vector2 centre, pixels;
    if (!Placement(view, pose, centre, pixels)) return;
    // A negative scale mirrors the picture, like the flip does.
    bool mirrorX = flipX != (pose.scale.x < 0.0f);
    // For x, a flip and a negative scale cancel out; there is no flip flag for y.
    bool mirrorY = pose.scale.y < 0.0f;
    // Fewer than three corners enclose no area, so the whole picture is drawn.
    if (cut.size() >= 3) {
        float r = pose.rotation * DegToRad;
        float c = std::cos(r), s = std::sin(r);
        // With a step of 0.5, corners at 1.26 and 1.49 both land on 1.5. A step of 0 leaves that
        // axis as it is.
        auto snapped = [](float v, float step) { return step > 0.0f ? std::round(v / step) * step : v; };
        std::vector<Vector2> corners;
        corners.reserve(cut.size());
        for (const Vector2& k : cut) {
            float x = k.x * pose.scale.x, y = k.y * pose.scale.y;
            // Snapping comes after scaling, turning and moving, because the grid lies in the world
            // and not in the object.
            Vector3 world{snapped(pose.position.x + c * x - s * y, cutSnap.x),
                          snapped(pose.position.y + s * x + c * y, cutSnap.y), pose.position.z};
            Vector3 screen = view.WorldToScreen(world);
            corners.push_back({screen.x, screen.y});
        }
        backend.DrawSpriteCut(*sprite, centre, pixels, pose.rotation, mirrorX, mirrorY, RenderBackend::Clamped(colour),
                              corners);
        return;
    }
    backend.DrawSprite(*sprite, centre, pixels, pose.rotation, mirrorX, mirrorY, RenderBackend::Clamped(colour));
}

// Must mirror and place exactly as Draw does. The pointer handed over is not an owning one, so it
// is good only while something keeps the sprite alive.
void SpriteRenderer::AddSpriteUses(const CameraView& view, const Pose& pose,
                                   std::vector<RenderBackend::SpriteUse>& uses) const {
    Vector2 centre, pixels;
    if (Placement(view, pose, centre, pixels))
        uses.push_back(
            {sprite.get(), centre, pixels, pose.rotation, flipX != (pose.scale.x < 0.0f), pose.scale.y < 0.0f});
}

}  // namespace engine
