#include "engine/backend/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteRaster.h"

namespace engine {

struct SdlRenderBackend::Level {
    int number = 0;     // a SpriteRaster level, or FixedPixels for the sprite's own surface
    RasterImage image;  // frame and trim; the pixels are let go once a GPU texture holds them
    int trimWidth = 0, trimHeight = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
};

// A copy made at one drawn pixel size and mirroring, for renderers without a GPU, cut to
// its visible pixels at (trimX, trimY) of the drawn rectangle.
struct SdlRenderBackend::Variant {
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    SDL_Texture* texture = nullptr;  // null when nothing shows
    int trimX = 0, trimY = 0, trimWidth = 0, trimHeight = 0;
    uint64_t lastUse = 0;
};

struct SdlRenderBackend::TextureSlot {
    uint64_t owner = 0;
    std::vector<Level> levels;
    std::vector<Variant> variants;

    TextureSlot() = default;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;
    ~TextureSlot() { Free(); }
    void Free() {
        for (Level& l : levels)
            if (l.texture) SDL_DestroyTexture(l.texture);
        levels.clear();
        for (Variant& v : variants)
            if (v.texture) SDL_DestroyTexture(v.texture);
        variants.clear();
        owner = 0;
    }
};

namespace {
constexpr int FixedPixels = std::numeric_limits<int>::min();

uint64_t NextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// A half turn is a mirror in both directions, which is much cheaper to draw.
float NormalisedTurn(float rotationDegrees, bool& flipX, bool& flipY) {
    float turn = std::fmod(rotationDegrees, 360.0f);
    if (turn < 0.0f) turn += 360.0f;
    if (std::fabs(turn - 180.0f) < 0.001f) {
        flipX = !flipX;
        flipY = !flipY;
        return 0.0f;
    }
    if (turn < 0.001f || turn > 359.999f) return 0.0f;
    return turn;
}

// The whole pixels a sprite covers when drawn unscaled from a copy of its drawn size.
SDL_Rect PixelRect(const SDL_FRect& dest) {
    int left = static_cast<int>(std::lround(dest.x)), top = static_cast<int>(std::lround(dest.y));
    return {left, top, static_cast<int>(std::lround(dest.x + dest.w)) - left,
            static_cast<int>(std::lround(dest.y + dest.h)) - top};
}

std::shared_ptr<SDL_Surface> Mirrored(const SDL_Surface& source, bool flipX, bool flipY) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, source.format->format);
    if (!out) return nullptr;
    for (int y = 0; y < source.h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source.pixels) +
                                                             static_cast<size_t>(y) * source.pitch);
        int targetY = flipY ? source.h - 1 - y : y;
        auto* to =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(targetY) * out->pitch);
        if (flipX)
            for (int x = 0; x < source.w; ++x) to[source.w - 1 - x] = from[x];
        else
            std::memcpy(to, from, static_cast<size_t>(source.w) * 4);
    }
    return std::shared_ptr<SDL_Surface>(out, SDL_FreeSurface);
}

size_t TextureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * h * 4;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* r) { SetRenderer(r); }

SdlRenderBackend::~SdlRenderBackend() {
    FreeTextures();
    FreeLayers();
    if (renderer) SDL_DestroyRenderer(renderer);
}

void SdlRenderBackend::SetRenderer(SDL_Renderer* newRenderer) {
    FreeTextures();
    FreeLayers();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = newRenderer;
    generation = NextGeneration();
    software = false;
    if (renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    clipStack.clear();
}

void SdlRenderBackend::FreeTextures() {
    for (auto& weak : made)
        if (auto slot = weak.lock()) slot->Free();
    made.clear();
}

size_t SdlRenderBackend::LiveTextureCount() const {
    size_t live = 0;
    for (auto& weak : made)
        if (auto slot = weak.lock()) {
            for (const Level& l : slot->levels) live += l.texture ? 1 : 0;
            for (const Variant& v : slot->variants) live += v.texture ? 1 : 0;
        }
    return live;
}

size_t SdlRenderBackend::SpriteBytes() const {
    size_t bytes = 0;
    for (auto& weak : made)
        if (auto slot = weak.lock()) {
            for (const Level& l : slot->levels)
                bytes += TextureBytes(l.texture) + (l.number == FixedPixels ? 0 : l.image.Bytes());
            for (const Variant& v : slot->variants) bytes += TextureBytes(v.texture);
        }
    return bytes;
}

int SdlRenderBackend::Width() const {
    if (inLayer) return layerWidth;
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    if (inLayer) return layerHeight;
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

SdlRenderBackend::TextureSlot* SdlRenderBackend::SlotFor(const Sprite& sprite) {
    if (!renderer) return nullptr;
    if (sprite.texture) {
        auto* slot = static_cast<TextureSlot*>(sprite.texture.get());
        if (slot->owner == generation) return slot;
    }
    if (!sprite.surface && !sprite.source) return nullptr;
    auto slot = std::make_shared<TextureSlot>();
    slot->owner = generation;
    sprite.texture = slot;
    // Forget slots whose sprites are gone, now and then, so the list stays short.
    if (made.size() >= 64 && made.size() % 64 == 0)
        std::erase_if(made, [](const std::weak_ptr<TextureSlot>& w) { return w.expired(); });
    made.push_back(slot);
    return slot.get();
}

int SdlRenderBackend::LevelNumberFor(const Sprite& sprite, Vector2 pixels) const {
    if (!sprite.source) return FixedPixels;
    float across = sprite.widthUnits > 0.0f ? pixels.x / sprite.widthUnits : 0.0f;
    float up = sprite.heightUnits > 0.0f ? pixels.y / sprite.heightUnits : 0.0f;
    return SpriteRaster::LevelFor(std::max(across, up));
}

SdlRenderBackend::Level* SdlRenderBackend::LevelFor(const Sprite& sprite, TextureSlot& slot, Vector2 pixels) {
    int number = LevelNumberFor(sprite, pixels);
    Level* level = nullptr;
    for (Level& l : slot.levels)
        if (l.number == number) level = &l;
    if (!level) {
        Level made;
        made.number = number;
        if (number == FixedPixels) {
            if (!sprite.surface) return nullptr;
            made.image.frameWidth = sprite.surface->w;
            made.image.frameHeight = sprite.surface->h;
            made.image.pixels = sprite.surface;
        } else {
            made.image = SpriteRaster::Get(sprite, number);
        }
        made.trimWidth = made.image.TrimWidth();
        made.trimHeight = made.image.TrimHeight();
        level = AddLevel(slot, std::move(made));
    }
    level->lastUse = frameNumber;
    // A drawing that could not be rasterised stays empty rather than being tried each frame.
    return level->image.Valid() ? level : nullptr;
}

SdlRenderBackend::Level* SdlRenderBackend::AddLevel(TextureSlot& slot, Level&& level) {
    // Without a GPU a raster only serves to make the sized copies: those of this frame are
    // kept, older ones are read back from the cache if the zoom returns.
    if (software)
        std::erase_if(slot.levels, [this](const Level& l) {
            return !l.texture && l.number != FixedPixels && l.lastUse != frameNumber;
        });
    slot.levels.push_back(std::move(level));
    return &slot.levels.back();
}

SDL_Texture* SdlRenderBackend::LevelTexture(Level& level) {
    if (level.texture || !level.image.pixels) return level.texture;
    level.texture = SDL_CreateTextureFromSurface(renderer, level.image.pixels.get());
    if (!level.texture) {
        Log::Error(std::string("Texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(level.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(level.texture, SDL_ScaleModeLinear);
    // On a GPU the texture is the one copy; the software renderer still makes its sized
    // copies from the raster.
    if (!software) level.image.pixels.reset();
    return level.texture;
}

namespace {
// A raster scaled to a drawn pixel size and mirrored, cut to its visible pixels; false
// when SDL could not make it. Touches only its own surfaces, so copies can be made on
// several threads at once.
bool SizedCopy(const RasterImage& image, bool fixed, int width, int height, bool flipX, bool flipY, RasterImage& cut) {
    cut = {};
    cut.frameWidth = width;
    cut.frameHeight = height;
    if (!image.pixels) return true;  // nothing shows
    std::shared_ptr<SDL_Surface> full = fixed ? image.pixels : SpriteRaster::Untrimmed(image);
    if (!full || full->format->BytesPerPixel != 4) return false;
    std::shared_ptr<SDL_Surface> sized = full;
    if (full->w != width || full->h != height) {
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, full->format->format);
        if (!copy) return false;
        sized.reset(copy, SDL_FreeSurface);
        if (SDL_SoftStretchLinear(full.get(), nullptr, copy, nullptr) != 0) return false;
    }
    if (flipX || flipY) sized = Mirrored(*sized, flipX, flipY);
    if (!sized) return false;
    cut = SpriteRaster::Trim(*sized, 0);
    return true;
}
}  // namespace

const SdlRenderBackend::Variant* SdlRenderBackend::AddVariant(TextureSlot& slot, int width, int height, bool flipX,
                                                              bool flipY, const RasterImage& cut) {
    Variant variant{width, height, flipX, flipY};
    variant.lastUse = frameNumber;
    if (cut.pixels) {
        variant.texture = SDL_CreateTextureFromSurface(renderer, cut.pixels.get());
        if (!variant.texture) return nullptr;
        SDL_SetTextureBlendMode(variant.texture, SDL_BLENDMODE_BLEND);
        variant.trimX = cut.trimX;
        variant.trimY = cut.trimY;
        variant.trimWidth = cut.TrimWidth();
        variant.trimHeight = cut.TrimHeight();
    }
    ++copiesMade;
    if (slot.variants.size() >= MaxVariants) {
        auto oldest = std::min_element(slot.variants.begin(), slot.variants.end(),
                                       [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        slot.variants.erase(oldest);
    }
    slot.variants.push_back(variant);
    return &slot.variants.back();
}

const SdlRenderBackend::Variant* SdlRenderBackend::VariantFor(const Sprite& sprite, int width, int height, bool flipX,
                                                              bool flipY) {
    TextureSlot* slot = SlotFor(sprite);
    if (!slot) return nullptr;
    for (Variant& v : slot->variants)
        if (v.width == width && v.height == height && v.flipX == flipX && v.flipY == flipY) {
            v.lastUse = frameNumber;
            return &v;
        }
    // Far too big a copy would cost more than it saves; draw those scaled.
    if (static_cast<int64_t>(width) * height > MaxCopyPixels) return nullptr;
    Level* level = LevelFor(sprite, *slot, {static_cast<float>(width), static_cast<float>(height)});
    if (!level) return nullptr;
    RasterImage cut;
    if (!SizedCopy(level->image, level->number == FixedPixels, width, height, flipX, flipY, cut)) return nullptr;
    return AddVariant(*slot, width, height, flipX, flipY, cut);
}

void SdlRenderBackend::DropUnused() {
    auto stale = [this](uint64_t lastUse) { return frameNumber - lastUse >= VariantLifetime; };
    for (auto& weak : made)
        if (auto slot = weak.lock()) {
            std::erase_if(slot->variants, [&](const Variant& v) {
                if (!stale(v.lastUse)) return false;
                if (v.texture) SDL_DestroyTexture(v.texture);
                return true;
            });
            std::erase_if(slot->levels, [&](const Level& l) {
                if (!stale(l.lastUse)) return false;
                if (l.texture) SDL_DestroyTexture(l.texture);
                return true;
            });
        }
}

void SdlRenderBackend::PrepareSprites(const std::vector<SpriteUse>& uses) {
    if (!renderer) return;
    std::vector<SpriteRaster::Request> requests;
    std::vector<TextureSlot*> slots;
    std::set<std::pair<const TextureSlot*, int>> asked;
    // Without a GPU, the sized copies too: made on several threads once the rasters are in.
    struct Copy {
        TextureSlot* slot = nullptr;
        int level = 0;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        RasterImage cut;
        bool made = false;
    };
    std::vector<Copy> copies;
    std::set<std::tuple<const TextureSlot*, int, int, int>> copyAsked;
    float height = static_cast<float>(Height());
    const SpriteUse* previous = nullptr;
    for (const SpriteUse& use : uses) {
        if (!use.sprite || !use.sprite->source || !(use.size.x > 0.0f) || !(use.size.y > 0.0f)) continue;
        // Runs of one picture drawn alike (a layer of the map) need one look.
        bool same = previous && previous->sprite == use.sprite && previous->size.x == use.size.x &&
                    previous->size.y == use.size.y && previous->rotationDegrees == use.rotationDegrees &&
                    previous->flipX == use.flipX && previous->flipY == use.flipY;
        previous = &use;
        if (same) continue;
        TextureSlot* slot = SlotFor(*use.sprite);
        if (!slot) continue;
        bool flipX = use.flipX, flipY = use.flipY;
        Vector2 pixels = use.size;
        bool copy = false;
        SDL_Rect rect{};
        if (software && NormalisedTurn(use.rotationDegrees, flipX, flipY) == 0.0f) {
            SDL_FRect dest{use.centre.x - use.size.x * 0.5f, height - use.centre.y - use.size.y * 0.5f, use.size.x,
                           use.size.y};
            rect = PixelRect(dest);
            if (rect.w <= 0 || rect.h <= 0) continue;
            bool have = std::any_of(slot->variants.begin(), slot->variants.end(), [&](const Variant& v) {
                return v.width == rect.w && v.height == rect.h && v.flipX == flipX && v.flipY == flipY;
            });
            if (have) continue;
            pixels = {static_cast<float>(rect.w), static_cast<float>(rect.h)};
            copy = static_cast<int64_t>(rect.w) * rect.h <= MaxCopyPixels;
        }
        int number = LevelNumberFor(*use.sprite, pixels);
        if (copy && copyAsked.emplace(slot, rect.w, rect.h, (flipX ? 1 : 0) | (flipY ? 2 : 0)).second)
            copies.push_back({slot, number, rect.w, rect.h, flipX, flipY, {}, false});
        bool have =
            std::any_of(slot->levels.begin(), slot->levels.end(), [&](const Level& l) { return l.number == number; });
        if (have || !asked.emplace(slot, number).second) continue;
        requests.push_back({use.sprite, number});
        slots.push_back(slot);
    }
    if (!requests.empty()) {
        std::vector<RasterImage> images = SpriteRaster::GetMany(requests);
        for (size_t i = 0; i < images.size(); ++i) {
            Level level;
            level.number = requests[i].level;
            level.image = std::move(images[i]);
            level.trimWidth = level.image.TrimWidth();
            level.trimHeight = level.image.TrimHeight();
            level.lastUse = frameNumber;
            AddLevel(*slots[i], std::move(level));
        }
    }
    if (copies.empty()) return;
    // The rasters the copies come from, looked up before the threads start.
    std::vector<RasterImage> sources(copies.size());
    for (size_t i = 0; i < copies.size(); ++i)
        for (Level& l : copies[i].slot->levels)
            if (l.number == copies[i].level && l.image.Valid()) {
                l.lastUse = frameNumber;
                sources[i] = l.image;
            }
    SpriteRaster::ParallelFor(copies.size(), [&](size_t i) {
        Copy& c = copies[i];
        if (sources[i].Valid()) c.made = SizedCopy(sources[i], false, c.width, c.height, c.flipX, c.flipY, c.cut);
    });
    for (Copy& c : copies)
        if (c.made) AddVariant(*c.slot, c.width, c.height, c.flipX, c.flipY, c.cut);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    if (!renderer) return;
    clipStack.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer);
}

void SdlRenderBackend::DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, bool flipX,
                                  bool flipY, Color colour) {
    unsigned char alpha = ToByte(colour.a);
    if (!renderer || alpha == 0 || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    float turn = NormalisedTurn(rotationDegrees, flipX, flipY);
    float height = static_cast<float>(Height());
    SDL_FRect dest{centre.x - size.x * 0.5f, height - centre.y - size.y * 0.5f, size.x, size.y};

    if (software && turn == 0.0f) {
        // Without a GPU, scaling and mirroring every frame costs far more than blending:
        // draw a copy made at this size, pixel for pixel.
        SDL_Rect pixels = PixelRect(dest);
        if (pixels.w <= 0 || pixels.h <= 0) return;
        if (const Variant* v = VariantFor(sprite, pixels.w, pixels.h, flipX, flipY)) {
            if (!v->texture) return;
            SDL_SetTextureColorMod(v->texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
            SDL_SetTextureAlphaMod(v->texture, alpha);
            SDL_Rect visible{pixels.x + v->trimX, pixels.y + v->trimY, v->trimWidth, v->trimHeight};
            SDL_RenderCopy(renderer, v->texture, nullptr, &visible);
            return;
        }
    }
    TextureSlot* slot = SlotFor(sprite);
    Level* level = slot ? LevelFor(sprite, *slot, size) : nullptr;
    SDL_Texture* texture = level ? LevelTexture(*level) : nullptr;
    if (!texture) return;
    SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    // Only the visible part is drawn, where it lies in the whole (mirrored) picture.
    const RasterImage& image = level->image;
    float across = dest.w / static_cast<float>(image.frameWidth), down = dest.h / static_cast<float>(image.frameHeight);
    int left = flipX ? image.frameWidth - image.trimX - level->trimWidth : image.trimX;
    int top = flipY ? image.frameHeight - image.trimY - level->trimHeight : image.trimY;
    SDL_FRect visible{dest.x + static_cast<float>(left) * across, dest.y + static_cast<float>(top) * down,
                      static_cast<float>(level->trimWidth) * across, static_cast<float>(level->trimHeight) * down};
    if (turn == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(renderer, texture, nullptr, &visible);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint pivot{dest.x + dest.w * 0.5f - visible.x, dest.y + dest.h * 0.5f - visible.y};
    // SDL turns clockwise on a y-down screen; ours is counter-clockwise with y up.
    SDL_RenderCopyExF(renderer, texture, nullptr, &visible, -turn, &pivot, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::DrawSpriteCut(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees,
                                     bool flipX, bool flipY, Color colour, const std::vector<Vector2>& corners) {
    unsigned char alpha = ToByte(colour.a);
    if (!renderer || !(size.x > 0.0f) || !(size.y > 0.0f) || corners.size() < 3) return;
    // Nothing drawn leaves nothing in a transparent layer either: it starts clear.
    if (alpha == 0) return;
    float turn = NormalisedTurn(rotationDegrees, flipX, flipY);
    if (turn != 0.0f) {
        // Covers are placed whole or half turned; a turned cut is not needed.
        DrawSprite(sprite, centre, size, rotationDegrees, flipX, flipY, colour);
        return;
    }
    float height = static_cast<float>(Height());
    SDL_FRect dest{centre.x - size.x * 0.5f, height - centre.y - size.y * 0.5f, size.x, size.y};
    // The picture's pixel (tu, tv) in 0..1 of texture for a screen point: from the frame
    // it is drawn in (left, top, width, height of the texture's pixels on screen), with
    // the texture mirrored or not.
    SDL_Texture* texture = nullptr;
    float left = 0, top = 0, across = 1, down = 1;
    bool mirrorX = false, mirrorY = false;
    bool pixelForPixel = false;  // the texture's pixels are the screen's
    if (software) {
        // The copy made at this size, as DrawSprite draws it, so cut and whole agree.
        SDL_Rect pixels = PixelRect(dest);
        if (pixels.w <= 0 || pixels.h <= 0) return;
        if (const Variant* v = VariantFor(sprite, pixels.w, pixels.h, flipX, flipY)) {
            if (!v->texture) return;
            texture = v->texture;
            left = static_cast<float>(pixels.x + v->trimX);
            top = static_cast<float>(pixels.y + v->trimY);
            across = static_cast<float>(v->trimWidth);
            down = static_cast<float>(v->trimHeight);
            pixelForPixel = true;
        }
    }
    if (!texture) {
        TextureSlot* slot = SlotFor(sprite);
        Level* level = slot ? LevelFor(sprite, *slot, size) : nullptr;
        texture = level ? LevelTexture(*level) : nullptr;
        if (!texture) return;
        const RasterImage& image = level->image;
        float sx = dest.w / static_cast<float>(image.frameWidth), sy = dest.h / static_cast<float>(image.frameHeight);
        int l = flipX ? image.frameWidth - image.trimX - level->trimWidth : image.trimX;
        int t = flipY ? image.frameHeight - image.trimY - level->trimHeight : image.trimY;
        left = dest.x + static_cast<float>(l) * sx;
        top = dest.y + static_cast<float>(t) * sy;
        across = static_cast<float>(level->trimWidth) * sx;
        down = static_cast<float>(level->trimHeight) * sy;
        mirrorX = flipX;
        mirrorY = flipY;
    }
    if (!(across > 0.0f) || !(down > 0.0f)) return;
    SDL_Color tint{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), alpha};
    const int n = static_cast<int>(corners.size());
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(corners.size());
    for (const Vector2& c : corners) {
        float x = c.x, y = height - c.y;
        // SDL's software renderer places triangle corners on whole pixels itself; rounded
        // here, the corners are where a plain copy can meet them exactly.
        if (software) {
            x = std::floor(x + 0.5f);
            y = std::floor(y + 0.5f);
        }
        float u = (x - left) / across, v = (y - top) / down;
        vertices.push_back({{x, y}, tint, {mirrorX ? 1.0f - u : u, mirrorY ? 1.0f - v : v}});
    }
    std::vector<int> indices;
    // Without a GPU, filling triangles costs several times a plain copy: a hexagon with two
    // upright sides (a cell of the map) is drawn as a copy of its middle and two triangles.
    // Their shared edges run along whole pixel rows, so no pixel falls in two of them.
    SDL_Rect middle{0, 0, 0, 0};
    if (pixelForPixel && n == 6) {
        auto at = [&](int i) -> const SDL_FPoint& { return vertices[static_cast<size_t>(i % n)].position; };
        for (int k = 0; k < 3 && middle.w == 0; ++k) {
            // k is the top corner: k+1, k+2 the right side, k+4, k+5 the left side.
            const SDL_FPoint &apex = at(k), &rt = at(k + 1), &rb = at(k + 2), &foot = at(k + 3), &lb = at(k + 4),
                             &lt = at(k + 5);
            if (rt.x == rb.x && lt.x == lb.x && rt.y == lt.y && rb.y == lb.y && rt.x > lt.x && rb.y > rt.y &&
                apex.y <= rt.y && foot.y >= rb.y && lt.x >= left && rt.x <= left + across && rt.y >= top &&
                rb.y <= top + down) {
                middle = {static_cast<int>(lt.x), static_cast<int>(rt.y), static_cast<int>(rt.x - lt.x),
                          static_cast<int>(rb.y - rt.y)};
                indices = {k % n, (k + 1) % n, (k + 5) % n, (k + 3) % n, (k + 4) % n, (k + 2) % n};
            }
        }
    }
    if (middle.w == 0) {
        indices.reserve((corners.size() - 2) * 3);
        for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
    }
    // In a transparent layer each pixel keeps one cover's own colour and alpha.
    if (inTransparentLayer) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    if (middle.w > 0) {
        SDL_Rect from{middle.x - static_cast<int>(left), middle.y - static_cast<int>(top), middle.w, middle.h};
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(renderer, texture, &from, &middle);
    }
    if (inTransparentLayer) {
        // The mode is read when the batch runs.
        SDL_RenderFlush(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderBackend::DrawSpriteRegion(const Sprite& sprite, Rect source, Rect dest, Color colour) {
    unsigned char alpha = ToByte(colour.a);
    if (!renderer || alpha == 0 || dest.width <= 0 || dest.height <= 0 || !(source.width > 0) || !(source.height > 0))
        return;
    TextureSlot* slot = SlotFor(sprite);
    // The whole picture at the scale this part is drawn at.
    Vector2 whole{dest.width / source.width, dest.height / source.height};
    Level* level = slot ? LevelFor(sprite, *slot, whole) : nullptr;
    SDL_Texture* texture = level ? LevelTexture(*level) : nullptr;
    if (!texture) return;
    const RasterImage& image = level->image;
    int tw = image.frameWidth, th = image.frameHeight;
    SDL_Rect src{static_cast<int>(std::lround(source.x * tw)),
                 static_cast<int>(std::lround((1.0f - source.y - source.height) * th)),
                 static_cast<int>(std::lround(source.width * tw)), static_cast<int>(std::lround(source.height * th))};
    if (src.w <= 0 || src.h <= 0) return;
    // The part of it that has visible pixels, and where that lands.
    int left = std::max(src.x, image.trimX), right = std::min(src.x + src.w, image.trimX + level->trimWidth);
    int top = std::max(src.y, image.trimY), bottom = std::min(src.y + src.h, image.trimY + level->trimHeight);
    if (right <= left || bottom <= top) return;
    float height = static_cast<float>(Height());
    float across = dest.width / static_cast<float>(src.w), down = dest.height / static_cast<float>(src.h);
    SDL_FRect d{dest.x + static_cast<float>(left - src.x) * across,
                height - dest.y - dest.height + static_cast<float>(top - src.y) * down,
                static_cast<float>(right - left) * across, static_cast<float>(bottom - top) * down};
    SDL_Rect cut{left - image.trimX, top - image.trimY, right - left, bottom - top};
    SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopyF(renderer, texture, &cut, &d);
}

void SdlRenderBackend::FillRect(Rect rect, Color colour) {
    if (!renderer || rect.width <= 0 || rect.height <= 0) return;
    unsigned char alpha = ToByte(colour.a);
    if (alpha == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), alpha);
    float height = static_cast<float>(Height());
    SDL_FRect d{rect.x, height - rect.y - rect.height, rect.width, rect.height};
    SDL_RenderFillRectF(renderer, &d);
}

void SdlRenderBackend::PushClipRect(Rect rect) {
    float height = static_cast<float>(Height());
    Rect sdl{rect.x, height - rect.y - rect.height, rect.width, rect.height};
    if (!clipStack.empty()) {
        const Rect& top = clipStack.back();
        float left = std::max(sdl.x, top.x), right = std::min(sdl.x + sdl.width, top.x + top.width);
        float upper = std::max(sdl.y, top.y), lower = std::min(sdl.y + sdl.height, top.y + top.height);
        sdl = {left, upper, std::max(0.0f, right - left), std::max(0.0f, lower - upper)};
    }
    clipStack.push_back(sdl);
    ApplyClip();
}

void SdlRenderBackend::PopClipRect() {
    if (clipStack.empty()) {
        Log::Error("Clip rectangle popped without a push");
        return;
    }
    clipStack.pop_back();
    ApplyClip();
}

void SdlRenderBackend::ApplyClip() {
    if (!renderer) return;
    // In a layer nothing may reach out of its slot into the page's other layers.
    const SDL_Rect layer{0, 0, layerWidth, layerHeight};
    if (clipStack.empty()) {
        SDL_RenderSetClipRect(renderer, inLayer ? &layer : nullptr);
        return;
    }
    const Rect& r = clipStack.back();
    int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    int right = static_cast<int>(std::ceil(r.x + r.width)), bottom = static_cast<int>(std::ceil(r.y + r.height));
    if (inLayer) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, layerWidth);
        bottom = std::min(bottom, layerHeight);
    }
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel clip far off the
    // surface keeps an empty scroll view empty.
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (clip.w == 0 || clip.h == 0) clip = {-10 - layerLeft, -10 - layerTop, 1, 1};
    SDL_RenderSetClipRect(renderer, &clip);
}

void SdlRenderBackend::EndFrame() {
    if (!renderer) return;
    if (!clipStack.empty()) {
        Log::Error("Clip rectangles left pushed at the end of a frame");
        clipStack.clear();
        ApplyClip();
    }
    Present();
    if (++frameNumber % VariantLifetime == 0) DropUnused();
}

void SdlRenderBackend::FreeLayers() {
    if (inLayer && renderer) SDL_SetRenderTarget(renderer, nullptr);
    inLayer = false;
    layerLeft = layerTop = 0;
    inTransparentLayer = false;
    for (auto& [id, page] : pages) SDL_DestroyTexture(page.texture);
    pages.clear();
    layers.clear();
}

bool SdlRenderBackend::HasLayers() const { return renderer && SDL_RenderTargetSupported(renderer); }

SDL_Rect SdlRenderBackend::LayerRect(const Layer& layer) const {
    const Page& page = pages.at(layer.page);
    return {(layer.slot % page.columns) * page.slot, (layer.slot / page.columns) * page.slot, layer.width,
            layer.height};
}

uint32_t SdlRenderBackend::CreateLayer(int width, int height, bool transparent) {
    if (!renderer || width <= 0 || height <= 0) return 0;
    if (!SDL_RenderTargetSupported(renderer)) return 0;
    // Slots in steps of 8 pixels, so that pictures a pixel apart in size share pages.
    const int slot = (std::max(width, height) + 7) / 8 * 8;
    uint32_t pageId = 0;
    for (auto& [id, page] : pages)
        if (page.transparent == transparent && page.slot == slot &&
            page.usedCount < static_cast<int>(page.used.size()) && (pageId == 0 || id < pageId))
            pageId = id;
    if (pageId == 0) {
        // The screen's own format, so that copying a layer is a plain copy of rows; a
        // transparent one needs its alpha.
        SDL_RendererInfo info{};
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (!transparent && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
            format = info.texture_formats[0];
        Page page;
        page.transparent = transparent;
        page.slot = slot;
        page.columns = std::max(1, std::min(MaxPageSide / slot, std::max(PageColumns, PageSide / slot)));
        const int side = slot * page.columns;
        page.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, side, side);
        if (!page.texture) {
            Log::Error(std::string("A map layer could not be made: ") + SDL_GetError());
            return 0;
        }
        SDL_SetTextureBlendMode(page.texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeNearest);
        page.used.assign(static_cast<size_t>(page.columns) * page.columns, false);
        pageId = ++lastPage;
        pages[pageId] = std::move(page);
    }
    Page& page = pages[pageId];
    const int free = static_cast<int>(std::find(page.used.begin(), page.used.end(), false) - page.used.begin());
    page.used[static_cast<size_t>(free)] = true;
    ++page.usedCount;
    layers[++lastLayer] = {pageId, free, width, height};
    return lastLayer;
}

void SdlRenderBackend::FreeLayer(uint32_t layer) {
    auto it = layers.find(layer);
    if (it == layers.end()) return;
    auto page = pages.find(it->second.page);
    if (page != pages.end()) {
        page->second.used[static_cast<size_t>(it->second.slot)] = false;
        // An empty page goes with its last layer.
        if (--page->second.usedCount == 0) {
            SDL_DestroyTexture(page->second.texture);
            pages.erase(page);
        }
    }
    layers.erase(it);
}

bool SdlRenderBackend::BeginLayer(uint32_t layer, Color clear) {
    auto it = layers.find(layer);
    if (!renderer || it == layers.end() || inLayer) return false;
    const Page& page = pages.at(it->second.page);
    if (SDL_SetRenderTarget(renderer, page.texture) != 0) return false;
    // Drawing lands in the layer's own slot: the viewport places it, the clip keeps
    // whatever reaches past its edges out of the neighbouring slots.
    const SDL_Rect place = LayerRect(it->second);
    SDL_RenderSetViewport(renderer, &place);
    inLayer = true;
    inTransparentLayer = page.transparent;
    layerWidth = it->second.width;
    layerHeight = it->second.height;
    layerLeft = place.x;
    layerTop = place.y;
    if (inTransparentLayer) clear = {0.0f, 0.0f, 0.0f, 0.0f};
    const SDL_Rect whole{0, 0, layerWidth, layerHeight};
    SDL_RenderSetClipRect(renderer, &whole);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    // A clear would take the whole page; the slot is filled instead.
    SDL_RenderFillRect(renderer, &whole);
    return true;
}

void SdlRenderBackend::EndLayer() {
    if (!inLayer || !renderer) return;
    SDL_SetRenderTarget(renderer, nullptr);
    inLayer = false;
    inTransparentLayer = false;
    layerLeft = layerTop = 0;
    ApplyClip();
}

bool SdlRenderBackend::DrawLayer(uint32_t layer, Rect dest) {
    auto it = layers.find(layer);
    if (!renderer || it == layers.end() || dest.width <= 0 || dest.height <= 0) return false;
    SDL_Texture* texture = pages.at(it->second.page).texture;
    const SDL_Rect from = LayerRect(it->second);
    const int w = from.w, h = from.h;
    float height = static_cast<float>(Height());
    if (std::fabs(dest.width - static_cast<float>(w)) < 0.01f &&
        std::fabs(dest.height - static_cast<float>(h)) < 0.01f) {
        // Pixel for pixel: whole pixels, so the copy is a row copy.
        SDL_Rect d{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(height - dest.y - dest.height)),
                   w, h};
        return SDL_RenderCopy(renderer, texture, &from, &d) == 0;
    }
    SDL_FRect d{dest.x, height - dest.y - dest.height, dest.width, dest.height};
    return SDL_RenderCopyF(renderer, texture, &from, &d) == 0;
}

void SdlRenderBackend::Present() { SDL_RenderPresent(renderer); }

bool SdlRenderBackend::SaveScreenshot(const std::string& file) {
    if (!renderer) {
        Log::Error("No screenshot without a renderer: " + file);
        return false;
    }
    int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) Log::Error("Screenshot could not be written to " + file + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
