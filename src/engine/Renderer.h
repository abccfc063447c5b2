#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/MapChunkCache.h"
#include "engine/Math.h"

namespace engine {

class RenderBackend;

// Draws a frame: the world through the main camera, then the screen UI on top.
//  - World: every active, enabled WorldDrawable whose bounds meet the camera's view,
//    far z to near z (larger z first), then by Order() (lower first), then in hierarchy
//    pre-order (parents before children, siblings in order).
//  - Screen UI: the overlay callback, drawn after the world in screen pixels (origin
//    bottom left). The UI toolkit installs it once with SetOverlayDraw and draws its
//    canvases there with the back-end's calls (sprites, regions, fills, text, clips).
// The sorted list of visible drawables is kept while nothing in the scene, the camera or
// the screen size changes (SceneRevision), so a still frame only issues the draw calls.
// The map's still layers go through cached chunk pictures (MapChunkCache) in that order,
// the fog covers through a second, transparent picture per chunk.
class Renderer {
public:
    using OverlayDraw = std::function<void(RenderBackend&)>;

    // Not owned. Without a back-end, DrawFrame does nothing.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* Backend();
    static void SetOverlayDraw(OverlayDraw draw);

    // The draw stage of the frame.
    static void DrawFrame();
    // Draws the current state once more and writes it as a PNG; false when it cannot.
    static bool DrawFrameAndSave(const std::string& file);

    // The map's still layers are drawn through cached chunk pictures (MapChunkCache)
    // when the back-end can keep pictures and the camera is orthographic; off, every
    // drawable is drawn one by one. The picture is the same either way.
    static void SetMapChunks(bool allowed);
    static bool MapChunksAllowed();

    struct FrameStats {
        size_t drawables = 0;  // live drawables looked at
        size_t visible = 0;    // drawn (cached ones counted once, in their chunks)
        bool listReused = false;
        MapChunkCache::Stats chunks;
    };
    static FrameStats LastFrameStats();

    // The clear colour when there is no main camera.
    static constexpr Color NoCameraColour{0.0f, 0.0f, 0.0f, 1.0f};

private:
    static void Draw(const std::string* screenshotFile, bool* saved);
};

}  // namespace engine
