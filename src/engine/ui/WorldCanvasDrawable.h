#pragma once

#include "engine/WorldDrawable.h"

namespace engine::ui {

// Puts a world canvas into the world's drawing order, at the canvas's own depth, so a
// city's name field sits with its town and floating texts with the map. Added by UiCanvas.
class WorldCanvasDrawable : public WorldDrawable {
public:
    WorldCanvasDrawable() { runsEachFrame = false; }

    bool BoundsAt(const Pose& pose, Rect& bounds) const override;
    void Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const override;
};

}  // namespace engine::ui
