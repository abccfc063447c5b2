#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/CameraView.h"
#include "engine/Math.h"
#include "engine/WorldDrawable.h"

namespace engine {

class RenderBackend;

// The map's still layers drawn once into pictures of square chunks of the world, at the
// pixel scale of the moment, and copied to the screen every frame instead of drawing
// thousands of sprites one by one.
//
// The draw order stays exactly that of the sorted list. Going through the list in order,
// a still drawable goes into the chunks it touches only while nothing drawn one by one
// has yet touched any of them; from the first such drawable on, everything later in that
// chunk is drawn one by one as well. So inside every chunk the cached picture is the
// first part of the list and the rest is drawn over it in order, exactly as before. The
// chunk picture starts from the camera's background, so it is opaque and is copied
// without blending.
//
// The covers (WorldDrawable::CoverLayer, the fog) come later in the list than what moves
// beneath them (clouds, the selection). Where nothing drawn one by one lies under them,
// they go on into the chunk's picture. Elsewhere, since they never overlap one another,
// the chunk keeps them in a second, transparent picture, blended once after the
// drawables before the first cover and before those after it. A cover goes into a
// picture only while nothing else drawn after the first cover has touched its chunks, so
// the order stays that of the list for every pixel here as well.
//
// The pictures of one scale lie on one grid of whole pixels: each chunk's picture spans
// the pixels from its own left edge to the next chunk's, so neighbours meet without
// overlap, and whatever is drawn into two of them lands on the same pixels in both.
//
// A chunk is drawn again when its revision moves: the members, their looks (LookStamp)
// or poses differ from those it was drawn with. While the zoom changes, pictures made at
// another scale are stretched; once the zoom has settled, a few a frame are made again.
class MapChunkCache {
public:
    // One drawable of the sorted list with its pose and world bounds.
    struct Item {
        const WorldDrawable* drawable = nullptr;
        WorldDrawable::Pose pose;
        Rect bounds;
    };

    struct Stats {
        size_t chunksDrawn = 0;      // copied to the screen
        size_t chunksMade = 0;       // drawn into their pictures this frame
        size_t chunksStretched = 0;  // copied from a picture made at another scale
        size_t chunksWaiting = 0;    // still to be made again at this scale
        size_t cachedItems = 0;      // drawables drawn into chunks
        size_t looseItems = 0;       // drawables drawn one by one
        size_t looseDrawn = 0;       // of those, the ones meeting the view
    };

    // World units of a chunk's side: 96 pixels at the farthest zoom, 720 at the closest.
    static constexpr float ChunkSize = 4.0f;
    // Bounds are widened by this much, in world units, when deciding what touches a chunk,
    // so a picture rounded a pixel larger than its chunk still holds everything it shows.
    static constexpr float Margin = 0.1f;
    // Once the zoom has settled, pictures are made again at the new scale a few a frame:
    // as many as fit in this share of the screen's pixels (at least one).
    static constexpr float RemadeScreenShare = 0.5f;
    // Pixels of pictures kept (24 MB, about three screens of ground and covers); beyond
    // it the least recently drawn go first, though never one drawn this frame.
    static constexpr size_t KeptPixels = 6u * 1024u * 1024u;

    // The chunk-aligned world rectangle that covers the view: everything meeting it must
    // be in the list passed to Assign, so that every chunk knows all its members.
    static Rect CoverOf(Rect view);

    // Sorts the list (drawing order, culled to CoverOf(view)) into chunk members and the
    // drawables left to draw one by one (indices in order, see Loose).
    void Assign(std::vector<Item> sorted, Rect cover);
    const std::vector<Item>& Items() const { return items; }
    const std::vector<uint32_t>& Loose() const { return loose; }

    // Draws the frame's world: the chunks' pictures meeting the view, making them as
    // needed, with the drawables left to draw one by one in their places in the order.
    void Draw(RenderBackend& backend, const CameraView& view, Color background);

    // Forgets every picture (a new back-end); the old one frees its own layers.
    void Forget();
    const Stats& LastStats() const { return stats; }

private:
    enum Kind { Ground = 0, Covers = 1 };
    struct Picture {
        uint32_t layer = 0;
        int width = 0, height = 0;
        float scale = 0.0f;
        int64_t left = 0, bottom = 0;  // its first pixel column and row on the scale's grid
        uint64_t revision = 0;         // the members' signature it was drawn with
        uint64_t lastUse = 0;
    };
    struct Cell {
        std::vector<uint32_t> members[2];
        uint64_t signature[2] = {0, 0};
        bool loose = false;        // something drawn one by one before the covers has touched it
        bool afterCovers = false;  // something drawn one by one from the first cover on has
    };

    static int64_t Key(int x, int y, Kind kind) {
        return ((static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y)) * 2 + kind;
    }
    bool Make(RenderBackend& backend, Picture& picture, const Cell& cell, Kind kind, int x, int y, float scale,
              Color background);
    void DrawPictures(RenderBackend& backend, const CameraView& view, Kind kind, Color background, float scale,
                      bool settled, float& remakeBudget);
    void DrawLoose(RenderBackend& backend, const CameraView& view, size_t from, size_t to);
    void Trim(RenderBackend& backend);

    std::vector<Item> items;
    std::vector<uint32_t> loose;
    size_t looseBeforeCovers = 0;  // loose drawables that come before the covers' pictures
    std::vector<Cell> cells;
    int originX = 0, originY = 0, columns = 0, rows = 0;
    std::unordered_map<int64_t, Picture> pictures;
    const RenderBackend* owner = nullptr;
    float lastScale = 0.0f;
    Color lastBackground;
    uint64_t frame = 0;
    Stats stats;
};

}  // namespace engine
