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
    };

    // World units of a chunk's side: 96 pixels at the farthest zoom, 720 at the closest.
    static constexpr float ChunkSize = 4.0f;
    // Bounds are widened by this much, in world units, when deciding what touches a chunk,
    // so a picture rounded a pixel larger than its chunk still holds everything it shows.
    static constexpr float Margin = 0.1f;
    // Once the zoom has settled, pictures are made again at the new scale a few a frame:
    // as many as fit in this share of the screen's pixels (at least one).
    static constexpr float RemadeScreenShare = 0.5f;
    // Pixels of pictures kept (16 MB, about four screens); beyond it the least recently
    // drawn go first, though never one drawn this frame.
    static constexpr size_t KeptPixels = 4u * 1024u * 1024u;

    // The chunk-aligned world rectangle that covers the view: everything meeting it must
    // be in the list passed to Assign, so that every chunk knows all its members.
    static Rect CoverOf(Rect view);

    // Sorts the list (drawing order, culled to CoverOf(view)) into chunk members and the
    // drawables left to draw one by one (indices in order, see Loose).
    void Assign(std::vector<Item> sorted, Rect cover);
    const std::vector<Item>& Items() const { return items; }
    const std::vector<uint32_t>& Loose() const { return loose; }

    // Copies the chunks meeting the view to the screen, making pictures as needed.
    void Draw(RenderBackend& backend, const CameraView& view, Color background);

    // Forgets every picture (a new back-end); the old one frees its own layers.
    void Forget();
    const Stats& LastStats() const { return stats; }

private:
    struct Picture {
        uint32_t layer = 0;
        int width = 0, height = 0;
        float scale = 0.0f;
        uint64_t revision = 0;  // the members' signature it was drawn with
        uint64_t lastUse = 0;
    };
    struct Cell {
        std::vector<uint32_t> members;
        uint64_t signature = 0;
        bool loose = false;  // something drawn one by one has touched it
    };

    static int64_t Key(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }
    bool Make(RenderBackend& backend, Picture& picture, const Cell& cell, int x, int y, float scale, Color background);
    void Trim(RenderBackend& backend);

    std::vector<Item> items;
    std::vector<uint32_t> loose;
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
