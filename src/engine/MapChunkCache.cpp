#include "engine/MapChunkCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/RenderBackend.h"

namespace engine {

namespace {
uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

int Floor(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

Rect MapChunkCache::CoverOf(Rect view) {
    float left = std::floor(view.x / ChunkSize) * ChunkSize;
    float bottom = std::floor(view.y / ChunkSize) * ChunkSize;
    float right = (std::floor((view.x + view.width) / ChunkSize) + 1.0f) * ChunkSize;
    float top = (std::floor((view.y + view.height) / ChunkSize) + 1.0f) * ChunkSize;
    return {left, bottom, right - left, top - bottom};
}

void MapChunkCache::Assign(std::vector<Item> sorted, Rect cover) {
    items = std::move(sorted);
    loose.clear();
    originX = Floor(cover.x / ChunkSize + 0.5f);
    originY = Floor(cover.y / ChunkSize + 0.5f);
    columns = std::max(0, Floor(cover.width / ChunkSize + 0.5f));
    rows = std::max(0, Floor(cover.height / ChunkSize + 0.5f));
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (Cell& c : cells) {
        for (int k = 0; k < 2; ++k) {
            c.members[k].clear();
            c.signature[k] = 0;
        }
        c.loose = false;
        c.afterCovers = false;
    }
    stats.cachedItems = 0;
    looseBeforeCovers = 0;
    bool coversBegun = false;
    for (uint32_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Rect& b = item.bounds;
        int x0 = std::max(0, Floor((b.x - Margin) / ChunkSize) - originX);
        int x1 = std::min(columns - 1, Floor((b.x + b.width + Margin) / ChunkSize) - originX);
        int y0 = std::max(0, Floor((b.y - Margin) / ChunkSize) - originY);
        int y1 = std::min(rows - 1, Floor((b.y + b.height + Margin) / ChunkSize) - originY);
        // What draws no pixel is nowhere in the order: it neither goes into a chunk nor
        // keeps what comes after it out of one.
        if (x0 > x1 || y0 > y1 || !item.drawable->DrawsPixels()) continue;
        bool isCover = item.drawable->CoverLayer();
        if (isCover && !coversBegun) {
            coversBegun = true;
            looseBeforeCovers = loose.size();
        }
        // Before the first cover a still drawable may go into the ground pictures; from
        // it on, only covers go into pictures: a chunk's ground picture while nothing drawn
        // one by one lies under them there, else its covers' picture.
        bool cached = coversBegun ? isCover : item.drawable->StillLayer();
        for (int y = y0; y <= y1 && cached; ++y)
            for (int x = x0; x <= x1 && cached; ++x) {
                const Cell& c = cells[static_cast<size_t>(y) * columns + x];
                if (coversBegun ? c.afterCovers : c.loose) cached = false;
            }
        if (!cached) loose.push_back(i);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Cell& c = cells[static_cast<size_t>(y) * columns + x];
                if (!cached) {
                    if (coversBegun)
                        c.afterCovers = true;
                    else
                        c.loose = true;
                    continue;
                }
                Kind kind = coversBegun && c.loose ? Covers : Ground;
                c.members[kind].push_back(i);
                // What the chunk's picture shows: who, with which look, where.
                const WorldDrawable::Pose& p = item.pose;
                uint64_t h = Mix(c.signature[kind], item.drawable->LookStamp());
                h = Mix(h, Bits(p.position.x) | (Bits(p.position.y) << 32));
                h = Mix(h, Bits(p.position.z) | (Bits(p.rotation) << 32));
                h = Mix(h, Bits(p.scale.x) | (Bits(p.scale.y) << 32));
                c.signature[kind] = Mix(h, reinterpret_cast<uintptr_t>(item.drawable));
            }
        if (cached) ++stats.cachedItems;
    }
    if (!coversBegun) looseBeforeCovers = loose.size();
    stats.looseItems = loose.size();
}

namespace {
// The pixel of the scale's grid where the left (or lower) edge of chunk number chunk lies.
int64_t GridPixel(int chunk, float scale) {
    return static_cast<int64_t>(std::llround(static_cast<double>(chunk) * MapChunkCache::ChunkSize * scale));
}
}  // namespace

bool MapChunkCache::Make(RenderBackend& backend, Picture& picture, const Cell& cell, Kind kind, int x, int y,
                         float scale, Color background) {
    // From the chunk's own edges to the next chunk's, on the grid of whole pixels.
    int64_t left = GridPixel(x, scale), bottom = GridPixel(y, scale);
    int width = static_cast<int>(GridPixel(x + 1, scale) - left);
    int height = static_cast<int>(GridPixel(y + 1, scale) - bottom);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    if (!picture.layer || picture.width != width || picture.height != height) {
        if (picture.layer) backend.FreeLayer(picture.layer);
        picture = {};
        picture.layer = backend.CreateLayer(width, height, kind == Covers);
        if (!picture.layer) return false;
        picture.width = width;
        picture.height = height;
    }
    if (!backend.BeginLayer(picture.layer, background)) {
        picture.layer = 0;
        return false;
    }
    CameraView view;
    view.orthographic = true;
    view.width = static_cast<float>(width);
    view.height = static_cast<float>(height);
    view.aspect = view.width / view.height;
    view.orthographicSize = view.height / (2.0f * scale);
    view.position = {static_cast<float>((static_cast<double>(left) + width * 0.5) / scale),
                     static_cast<float>((static_cast<double>(bottom) + height * 0.5) / scale), -10.0f};
    const std::vector<uint32_t>& members = cell.members[kind];
    // The pictures the chunk lacks at this scale are made together first.
    std::vector<RenderBackend::SpriteUse> uses;
    for (uint32_t i : members) items[i].drawable->AddSpriteUses(view, items[i].pose, uses);
    backend.PrepareSprites(uses);
    for (uint32_t i : members) {
        const Item& item = items[i];
        item.drawable->Draw(backend, view, item.pose);
    }
    backend.EndLayer();
    picture.scale = scale;
    picture.left = left;
    picture.bottom = bottom;
    picture.revision = cell.signature[kind];
    return true;
}

void MapChunkCache::DrawPictures(RenderBackend& backend, const CameraView& view, Kind kind, Color background,
                                 float scale, bool settled, float& remakeBudget) {
    Rect seen = view.RectAt(0.0f);
    // Where the world's origin lies on the screen: every picture of this scale is placed
    // by the same whole-pixel shift of the grid.
    Vector3 origin = view.WorldToScreen({0.0f, 0.0f, 0.0f});
    double shiftX = std::round(origin.x), shiftY = std::round(origin.y);
    // Where chunk (cx, cy) lies on the screen at this scale, in whole pixels.
    auto place = [&](int cx, int cy) {
        double l = static_cast<double>(GridPixel(cx, scale)) + shiftX;
        double b = static_cast<double>(GridPixel(cy, scale)) + shiftY;
        double r = static_cast<double>(GridPixel(cx + 1, scale)) + shiftX;
        double t = static_cast<double>(GridPixel(cy + 1, scale)) + shiftY;
        return Rect{static_cast<float>(l), static_cast<float>(b), static_cast<float>(r - l), static_cast<float>(t - b)};
    };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const Cell& cell = cells[static_cast<size_t>(y) * columns + x];
            if (cell.members[kind].empty()) continue;
            int cx = originX + x, cy = originY + y;
            Rect area{static_cast<float>(cx) * ChunkSize, static_cast<float>(cy) * ChunkSize, ChunkSize, ChunkSize};
            if (!area.Overlaps(seen)) continue;
            Picture& picture = pictures[Key(cx, cy, kind)];
            bool current = picture.layer && picture.revision == cell.signature[kind];
            bool sameScale = picture.scale == scale;
            bool make = !current || (!sameScale && settled && remakeBudget > 0.0f);
            if (make) {
                if (!Make(backend, picture, cell, kind, cx, cy, scale, background)) {
                    // Without a picture the chunk's members are drawn one by one, inside it.
                    backend.PushClipRect(place(cx, cy));
                    for (uint32_t i : cell.members[kind]) items[i].drawable->Draw(backend, view, items[i].pose);
                    backend.PopClipRect();
                    continue;
                }
                ++stats.chunksMade;
                if (!sameScale && current)
                    remakeBudget -= static_cast<float>(picture.width) * static_cast<float>(picture.height);
            }
            picture.lastUse = frame;
            Rect dest;
            if (picture.scale == scale) {
                dest = {static_cast<float>(static_cast<double>(picture.left) + shiftX),
                        static_cast<float>(static_cast<double>(picture.bottom) + shiftY),
                        static_cast<float>(picture.width), static_cast<float>(picture.height)};
            } else {
                ++stats.chunksStretched;
                // A stretched picture fills its chunk's place on this scale's grid, the
                // place a picture made now would take: left to the renderer, each rect's
                // own rounding leaves a line of what lies beneath between two of them.
                dest = place(cx, cy);
            }
            if (!backend.DrawLayer(picture.layer, dest)) picture.layer = 0;
            ++stats.chunksDrawn;
        }
}

void MapChunkCache::DrawLoose(RenderBackend& backend, const CameraView& view, size_t from, size_t to) {
    Rect seen = view.RectAt(0.0f);
    for (size_t k = from; k < to && k < loose.size(); ++k) {
        const Item& item = items[loose[k]];
        if (!item.bounds.Overlaps(seen)) continue;
        item.drawable->Draw(backend, view, item.pose);
        ++stats.looseDrawn;
    }
}

void MapChunkCache::Draw(RenderBackend& backend, const CameraView& view, Color background) {
    if (owner != &backend) {
        // The layers belong to the back-end that made them.
        pictures.clear();
        owner = &backend;
    }
    ++frame;
    size_t cachedItems = stats.cachedItems, looseItems = stats.looseItems;
    stats = {};
    stats.cachedItems = cachedItems;
    stats.looseItems = looseItems;
    if (!(background == lastBackground)) {
        // Every picture starts from the background.
        for (auto& [key, picture] : pictures) picture.revision = 0;
        lastBackground = background;
    }
    float scale = view.PixelsPerUnitAt(0.0f);
    bool settled = scale == lastScale;
    lastScale = scale;
    if (!(scale > 0.0f)) return;
    // Pixels still to be spent this frame on pictures made again at the new scale.
    float remakeBudget = view.width * view.height * RemadeScreenShare;
    DrawPictures(backend, view, Ground, background, scale, settled, remakeBudget);
    DrawLoose(backend, view, 0, looseBeforeCovers);
    DrawPictures(backend, view, Covers, background, scale, settled, remakeBudget);
    DrawLoose(backend, view, looseBeforeCovers, loose.size());
    for (auto& [key, picture] : pictures)
        if (picture.layer && picture.lastUse == frame && picture.scale != scale) ++stats.chunksWaiting;
    Trim(backend);
}

void MapChunkCache::Trim(RenderBackend& backend) {
    size_t kept = 0;
    for (auto& [key, picture] : pictures) kept += static_cast<size_t>(picture.width) * picture.height;
    if (kept <= KeptPixels) return;
    std::vector<std::pair<uint64_t, int64_t>> byAge;
    for (auto& [key, picture] : pictures)
        if (picture.lastUse != frame) byAge.push_back({picture.lastUse, key});
    std::sort(byAge.begin(), byAge.end());
    for (auto& [age, key] : byAge) {
        if (kept <= KeptPixels) break;
        Picture& picture = pictures[key];
        kept -= static_cast<size_t>(picture.width) * picture.height;
        backend.FreeLayer(picture.layer);
        pictures.erase(key);
    }
}

void MapChunkCache::Forget() {
    pictures.clear();
    owner = nullptr;
    items.clear();
    loose.clear();
    cells.clear();
    columns = rows = 0;
    looseBeforeCovers = 0;
    lastScale = 0.0f;
    lastBackground = {};
}

}  // namespace engine
