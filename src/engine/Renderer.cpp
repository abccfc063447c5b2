#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MapChunkCache.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/StaticState.h"
#include "engine/WorldDrawable.h"
#include "engine/backend/RenderBackend.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

namespace {
struct Entry {
    const WorldDrawable* drawable = nullptr;
    WorldDrawable::Pose pose;
    Rect bounds;
    int order = 0;
    uint32_t keyOffset = 0;
    uint32_t keyLength = 0;
};

// What the kept list was made for; any difference makes it again.
struct ListKey {
    uint64_t revision = 0;
    const RenderBackend* backend = nullptr;
    const Camera* camera = nullptr;
    const TextRenderer* text = nullptr;
    int width = 0;
    int height = 0;
    bool chunks = false;
    bool operator==(const ListKey&) const = default;
};

struct RendererState {
    RenderBackend* backend = nullptr;
    Renderer::OverlayDraw overlay;
    std::vector<Entry> list;
    ListKey key;
    bool haveList = false;
    Renderer::FrameStats stats;
    bool chunksAllowed = true;
    MapChunkCache chunks;
    // Scratch for hierarchy keys, kept to avoid allocating every frame.
    std::vector<uint32_t> keys;
    std::unordered_map<const Object*, uint32_t> siblingIndex;
    std::unordered_map<const Object*, bool> indexedParents;
    std::vector<RenderBackend::SpriteUse> uses;
};
RendererState& State() {
    return ProcessWide<RendererState>();
}

// A test or benchmark that turned the chunks off leaves them on for the next.
const StaticReset resetChunks([] { State().chunksAllowed = true; });

uint32_t SiblingIndex(RendererState& s, const Object* o) {
    const Object* parent = o->Parent();
    if (!s.indexedParents[parent]) {
        s.indexedParents[parent] = true;
        if (parent) {
            const auto& children = parent->Children();
            for (size_t i = 0; i < children.size(); ++i) s.siblingIndex[children[i]] = static_cast<uint32_t>(i);
        } else {
            std::vector<Object*> roots = RootObjects();
            for (size_t i = 0; i < roots.size(); ++i) s.siblingIndex[roots[i]] = static_cast<uint32_t>(i);
        }
    }
    auto it = s.siblingIndex.find(o);
    return it == s.siblingIndex.end() ? 0 : it->second;
}

// The path of sibling indices from the root down, then the component's place on its
// object, so that comparing paths compares hierarchy pre-order.
void MakeHierarchyKey(RendererState& s, Entry& e) {
    const Object* owner = e.drawable->Owner();
    size_t start = s.keys.size();
    const auto& components = owner->Components();
    uint32_t place = 0;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == e.drawable) place = static_cast<uint32_t>(i);
    s.keys.push_back(place);
    for (const Object* o = owner; o; o = o->Parent()) s.keys.push_back(SiblingIndex(s, o));
    std::reverse(s.keys.begin() + static_cast<std::ptrdiff_t>(start), s.keys.end());
    e.keyOffset = static_cast<uint32_t>(start);
    e.keyLength = static_cast<uint32_t>(s.keys.size() - start);
}

// The sorted list of what meets cull (the view, or the chunks that cover it).
void BuildList(RendererState& s, const CameraView& view, Rect cull) {
    s.list.clear();
    WorldDrawable::RefreshStale();
    const WorldDrawable::Registry& r = WorldDrawable::All();
    Rect viewRect = cull;
    // One pass over the cached bounds, in order; only what meets the view is looked at.
    for (size_t i = 0, n = r.drawables.size(); i < n; ++i) {
        if (!(r.flags[i] & WorldDrawable::Registry::HasBounds)) continue;
        if (!view.orthographic) {
            float z = r.poses[i].position.z;
            if (z - view.position.z <= 0.0f) continue;
            viewRect = view.RectAt(z);
        }
        if (!r.bounds[i].Overlaps(viewRect)) continue;
        const WorldDrawable* d = r.drawables[i];
        if (!d->IsActiveAndEnabled()) continue;
        Entry e;
        e.drawable = d;
        e.pose = r.poses[i];
        e.bounds = r.bounds[i];
        e.order = d->Order();
        s.list.push_back(e);
    }

    auto byDepthAndOrder = [](const Entry& x, const Entry& y) {
        if (x.pose.position.z != y.pose.position.z) return x.pose.position.z > y.pose.position.z;
        return x.order < y.order;
    };
    std::sort(s.list.begin(), s.list.end(), byDepthAndOrder);

    // Only runs of equal depth and order need the hierarchy, and only they pay for it.
    s.keys.clear();
    s.siblingIndex.clear();
    s.indexedParents.clear();
    for (size_t i = 0; i < s.list.size();) {
        size_t j = i + 1;
        while (j < s.list.size() && !byDepthAndOrder(s.list[i], s.list[j])) ++j;
        if (j - i > 1) {
            for (size_t k = i; k < j; ++k) MakeHierarchyKey(s, s.list[k]);
            const uint32_t* keys = s.keys.data();
            std::sort(s.list.begin() + static_cast<std::ptrdiff_t>(i), s.list.begin() + static_cast<std::ptrdiff_t>(j),
                      [keys](const Entry& x, const Entry& y) {
                          return std::lexicographical_compare(keys + x.keyOffset, keys + x.keyOffset + x.keyLength,
                                                              keys + y.keyOffset, keys + y.keyOffset + y.keyLength);
                      });
        }
        i = j;
    }
}
}  // namespace

void Renderer::SetBackend(RenderBackend* backend) {
    State().backend = backend;
    State().haveList = false;
    State().chunks.Forget();
}

void Renderer::SetMapChunks(bool allowed) {
    State().chunksAllowed = allowed;
    State().haveList = false;
}

bool Renderer::MapChunksAllowed() { return State().chunksAllowed; }

RenderBackend* Renderer::Backend() { return State().backend; }

void Renderer::SetOverlayDraw(OverlayDraw draw) { State().overlay = std::move(draw); }

Renderer::FrameStats Renderer::LastFrameStats() { return State().stats; }

void Renderer::DrawFrame() { Draw(nullptr, nullptr); }

bool Renderer::DrawFrameAndSave(const std::string& file) {
    if (!State().backend) {
        Log::Error("No screenshot without a renderer: " + file);
        return false;
    }
    bool saved = false;
    Draw(&file, &saved);
    return saved;
}

void Renderer::Draw(const std::string* screenshotFile, bool* saved) {
    RendererState& s = State();
    RenderBackend* backend = s.backend;
    if (!backend) return;
    // The back-end's surface is the screen.
    Screen::SetSize(backend->Width(), backend->Height());

    Camera* camera = Camera::Main();
    backend->BeginFrame(camera ? camera->BackgroundColour() : NoCameraColour);
    s.stats = {};
    if (camera) {
        CameraView view = camera->View();
        // Cached chunks need an orthographic view (one pixel scale for every depth).
        bool chunks = s.chunksAllowed && view.orthographic && backend->HasLayers();
        ListKey key{SceneRevision(), backend,          camera, &TextRenderer::Current(),
                    Screen::Width(), Screen::Height(), chunks};
        // Text is measured by the text renderer, so a new one means new bounds.
        if (key.text != s.key.text) WorldDrawable::MarkAllStale();
        s.stats.listReused = s.haveList && key == s.key;
        Rect seen = view.RectAt(0.0f);
        if (!s.stats.listReused) {
            if (chunks) {
                Rect cover = MapChunkCache::CoverOf(seen);
                const float m = MapChunkCache::Margin;
                BuildList(s, view, {cover.x - m, cover.y - m, cover.width + 2 * m, cover.height + 2 * m});
                std::vector<MapChunkCache::Item> items;
                items.reserve(s.list.size());
                for (const Entry& e : s.list) items.push_back({e.drawable, e.pose, e.bounds});
                s.chunks.Assign(std::move(items), cover);
            } else {
                BuildList(s, view, seen);
            }
            s.key = key;
            s.haveList = true;
            // New sizes or new pictures: the back-end makes what it lacks in one go. Chunk
            // pictures are made a few at a time and ask for their own.
            s.uses.clear();
            if (chunks)
                for (uint32_t i : s.chunks.Loose()) {
                    const MapChunkCache::Item& item = s.chunks.Items()[i];
                    item.drawable->AddSpriteUses(view, item.pose, s.uses);
                }
            else
                for (const Entry& e : s.list) e.drawable->AddSpriteUses(view, e.pose, s.uses);
            backend->PrepareSprites(s.uses);
        }
        s.stats.drawables = WorldDrawable::All().drawables.size();
        if (chunks) {
            s.chunks.Draw(*backend, view, camera->BackgroundColour());
            s.stats.chunks = s.chunks.LastStats();
            s.stats.visible = s.stats.chunks.looseDrawn + s.stats.chunks.cachedItems;
        } else {
            s.stats.visible = s.list.size();
            s.stats.chunks = {};
            for (const Entry& e : s.list) e.drawable->Draw(*backend, view, e.pose);
        }
    } else {
        s.haveList = false;
        s.list.clear();
    }
    if (s.overlay) s.overlay(*backend);
    if (screenshotFile) *saved = backend->SaveScreenshot(*screenshotFile);
    backend->EndFrame();
}

}  // namespace engine
