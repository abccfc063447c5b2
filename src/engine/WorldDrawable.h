#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/CameraView.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/backend/RenderBackend.h"

namespace engine {

// Base of the components drawn in the world (sprite renderers, world text labels).
// Every one registers itself while it lives, so the renderer finds the visible ones in
// one pass over this list instead of walking the scene tree.
class WorldDrawable : public Component {
public:
    // Where the owner is in the world, worked out once per drawn frame.
    struct Pose {
        Vector3 position;
        float rotation = 0.0f;  // degrees about z
        Vector3 scale{1, 1, 1};
    };

    WorldDrawable();
    ~WorldDrawable() override;

    // Among drawables at the same z, lower orders are drawn first (further back).
    int Order() const { return order; }
    void SetOrder(int value);

    // A still layer of the map (ground, edges, features, borders, towns, fog covers): the
    // renderer may draw it once into a cached chunk picture instead of every frame. The
    // picture stays right either way; the flag only says the look seldom changes.
    bool StillLayer() const { return stillLayer; }
    void SetStillLayer(bool value);

    // A cover over the still layers (the fog): such drawables are cut to shapes that never
    // overlap one another (SpriteRenderer::SetCut), so the renderer may draw them all into
    // one transparent picture per chunk and blend it once, after whatever lies between the
    // still layers and the covers.
    bool CoverLayer() const { return coverLayer; }
    void SetCoverLayer(bool value);

    // Moves to a new value, never seen before, whenever the drawn look changes (picture,
    // colour, mirroring, order), so a cached chunk knows to be drawn again.
    uint64_t LookStamp() const { return lookStamp; }

    // False when Draw would leave every pixel as it is (a fully transparent colour), so
    // the drawable's place in the order matters to nothing.
    virtual bool DrawsPixels() const { return true; }

    // The world rectangle this drawable covers at this pose; false when it draws nothing.
    virtual bool BoundsAt(const Pose& pose, Rect& bounds) const = 0;
    virtual void Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const = 0;
    // The sprites Draw will draw at this pose, for RenderBackend::PrepareSprites.
    virtual void AddSpriteUses(const CameraView& view, const Pose& pose,
                               std::vector<RenderBackend::SpriteUse>& uses) const {}

    // The owner's pose now (for bounds queries outside drawing).
    Pose CurrentPose() const;

    // Internal to the renderer: every live drawable, in no particular order, beside its
    // pose and world bounds as last worked out. An entry goes stale when its object or an
    // ancestor moves or changes parent, or the drawable's own size changes; the culling
    // pass then reads these arrays in order instead of chasing every object.
    struct Registry {
        enum Flag : uint8_t { HasBounds = 1, Stale = 2 };
        std::vector<WorldDrawable*> drawables;
        std::vector<Rect> bounds;
        std::vector<Pose> poses;
        std::vector<uint8_t> flags;
        bool anyStale = false;
    };
    static const Registry& All();
    // Works out the stale entries again.
    static void RefreshStale();
    static void MarkAllStale();

    // The cached bounds must be worked out again (a new sprite, a new text, a move).
    void MarkBoundsStale();

protected:
    // Called by every setter that changes how the drawable looks.
    void MarkLookChanged();

private:
    int order = 0;
    bool stillLayer = false;
    bool coverLayer = false;
    uint64_t lookStamp = 0;
    size_t slot = 0;
};

}  // namespace engine
