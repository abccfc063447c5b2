/*
 * Draws a canvas that lives in the world by handing its tree to UiSystem::DrawTree with a
 * camera-based mapping. BoundsAt and Draw both check IsWorld, so other canvases give no bounds and
 * draw nothing here.
 */
#include "engine/ui/WorldCanvasDrawable.h"

#include "engine/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool WorldCanvasDrawable::BoundsAt(const Pose&, Rect& bounds) const {
    UiCanvas* canvas = Owner()->GetComponent<UiCanvas>();
    UiRect* rect = UiRect::Of(Owner());
    if (!canvas || !canvas->IsWorld() || !rect) return false;
    Rect r = rect->CanvasBounds();
    // Texts may run past the canvas's rectangle; a margin keeps them from being culled early.
    float mx = r.width * 0.5f + 0.5f, my = r.height * 0.5f + 0.5f;
    // A canvas 4 wide gets a margin of 2.5 on each side, 9 in all.
    bounds = {r.x - mx, r.y - my, r.width + 2 * mx, r.height + 2 * my};
    return true;
}

void WorldCanvasDrawable::Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const {
    UiCanvas* canvas = Owner()->GetComponent<UiCanvas>();
    if (!canvas || !canvas->IsWorld()) return;
    float z = pose.position.z;
    UiDrawContext context;
    context.backend = &backend;
    context.toScreen = [view, z](Vector2 p) {
        Vector3 s = view.WorldToScreen({p.x, p.y, z});
        return Vector2{s.x, s.y};
    };
    context.pixelsPerCanvasUnit = view.PixelsPerUnitAt(z);
    // Without a positive scale at this depth there is no usable size to draw at.
    if (context.pixelsPerCanvasUnit <= 0.0f) return;
    UiSystem::DrawTree(Owner(), context);
}

}  // namespace engine::ui
