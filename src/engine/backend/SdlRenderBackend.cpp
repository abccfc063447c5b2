#include "engine/backend/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

struct SdlRenderBackend::TextureSlot {
    // A copy made at one drawn size and mirroring, for renderers without a GPU.
    struct Variant {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        uint64_t lastUse = 0;
    };
    SDL_Texture* texture = nullptr;
    uint64_t owner = 0;
    int width = 0;
    int height = 0;
    std::vector<Variant> variants;

    TextureSlot() = default;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;
    ~TextureSlot() { Free(); }
    void Free() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        for (Variant& v : variants) SDL_DestroyTexture(v.texture);
        variants.clear();
        owner = 0;
    }
};

namespace {
uint64_t NextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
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
        if (auto slot = weak.lock())
            if (slot->texture) ++live;
    return live;
}

int SdlRenderBackend::Width() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

SDL_Texture* SdlRenderBackend::TextureFor(const Sprite& sprite) {
    TextureSlot* slot = SlotFor(sprite);
    return slot ? slot->texture : nullptr;
}

SdlRenderBackend::TextureSlot* SdlRenderBackend::SlotFor(const Sprite& sprite) {
    if (!renderer) return nullptr;
    if (sprite.texture) {
        auto* slot = static_cast<TextureSlot*>(sprite.texture.get());
        if (slot->owner == generation && slot->texture) return slot;
    }
    if (!sprite.surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sprite.surface.get());
    if (!texture) {
        Log::Error("Texture could not be made for " + sprite.path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto slot = std::make_shared<TextureSlot>();
    slot->texture = texture;
    slot->owner = generation;
    slot->width = sprite.surface->w;
    slot->height = sprite.surface->h;
    sprite.texture = slot;
    // Forget slots whose sprites are gone, now and then, so the list stays short.
    if (made.size() >= 64 && made.size() % 64 == 0)
        std::erase_if(made, [](const std::weak_ptr<TextureSlot>& w) { return w.expired(); });
    made.push_back(slot);
    return slot.get();
}

SDL_Texture* SdlRenderBackend::VariantFor(const Sprite& sprite, int width, int height, bool flipX, bool flipY) {
    TextureSlot* slot = SlotFor(sprite);
    if (!slot) return nullptr;
    if (width == slot->width && height == slot->height && !flipX && !flipY) return slot->texture;
    for (TextureSlot::Variant& v : slot->variants)
        if (v.width == width && v.height == height && v.flipX == flipX && v.flipY == flipY) {
            v.lastUse = frameNumber;
            return v.texture;
        }
    // Far too big a copy would cost more than it saves; draw those scaled.
    if (static_cast<int64_t>(width) * height > 4096 * 4096 || !sprite.surface) return nullptr;
    SDL_Surface* source = sprite.surface.get();
    if (source->format->BytesPerPixel != 4) return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format);
    if (!copy) return nullptr;
    if (SDL_SoftStretchLinear(source, nullptr, copy, nullptr) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    if (flipX || flipY) {
        auto* pixels = static_cast<uint8_t*>(copy->pixels);
        std::vector<uint32_t> row(static_cast<size_t>(width));
        std::vector<uint32_t> flipped(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            std::memcpy(row.data(), pixels + y * copy->pitch, static_cast<size_t>(width) * 4);
            int targetY = flipY ? height - 1 - y : y;
            for (int x = 0; x < width; ++x)
                flipped[static_cast<size_t>(targetY) * width + (flipX ? width - 1 - x : x)] = row[x];
        }
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels + y * copy->pitch, flipped.data() + static_cast<size_t>(y) * width,
                        static_cast<size_t>(width) * 4);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, copy);
    SDL_FreeSurface(copy);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (slot->variants.size() >= MaxVariants) {
        auto oldest = std::min_element(slot->variants.begin(), slot->variants.end(),
                                       [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        slot->variants.erase(oldest);
    }
    slot->variants.push_back({texture, width, height, flipX, flipY, frameNumber});
    return texture;
}

void SdlRenderBackend::DropUnusedVariants() {
    for (auto& weak : made)
        if (auto slot = weak.lock())
            std::erase_if(slot->variants, [this](const TextureSlot::Variant& v) {
                if (frameNumber - v.lastUse < VariantLifetime) return false;
                SDL_DestroyTexture(v.texture);
                return true;
            });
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
    if (alpha == 0 || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    // A half turn is a mirror in both directions, which is much cheaper to draw.
    float turn = std::fmod(rotationDegrees, 360.0f);
    if (turn < 0.0f) turn += 360.0f;
    if (std::fabs(turn - 180.0f) < 0.001f) {
        flipX = !flipX;
        flipY = !flipY;
        turn = 0.0f;
    } else if (turn < 0.001f || turn > 359.999f) {
        turn = 0.0f;
    }
    float height = static_cast<float>(Height());
    SDL_FRect dest{centre.x - size.x * 0.5f, height - centre.y - size.y * 0.5f, size.x, size.y};

    SDL_Texture* texture = nullptr;
    if (software && turn == 0.0f) {
        // Without a GPU, scaling and mirroring every frame costs far more than blending:
        // draw a copy made at this size, pixel for pixel.
        SDL_Rect pixels{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)),
                        static_cast<int>(std::lround(dest.x + dest.w)) - static_cast<int>(std::lround(dest.x)),
                        static_cast<int>(std::lround(dest.y + dest.h)) - static_cast<int>(std::lround(dest.y))};
        if (pixels.w <= 0 || pixels.h <= 0) return;
        texture = VariantFor(sprite, pixels.w, pixels.h, flipX, flipY);
        if (texture) {
            SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_RenderCopy(renderer, texture, nullptr, &pixels);
            return;
        }
    }
    texture = TextureFor(sprite);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    if (turn == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(renderer, texture, nullptr, &dest);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen; ours is counter-clockwise with y up.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dest, -turn, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::DrawSpriteRegion(const Sprite& sprite, Rect source, Rect dest, Color colour) {
    SDL_Texture* texture = TextureFor(sprite);
    if (!texture) return;
    unsigned char alpha = ToByte(colour.a);
    if (alpha == 0 || dest.width <= 0 || dest.height <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(source.x * tw)),
                 static_cast<int>(std::lround((1.0f - source.y - source.height) * th)),
                 static_cast<int>(std::lround(source.width * tw)), static_cast<int>(std::lround(source.height * th))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    float height = static_cast<float>(Height());
    SDL_FRect d{dest.x, height - dest.y - dest.height, dest.width, dest.height};
    SDL_RenderCopyF(renderer, texture, &src, &d);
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
    if (clipStack.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const Rect& r = clipStack.back();
    int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    int right = static_cast<int>(std::ceil(r.x + r.width)), bottom = static_cast<int>(std::ceil(r.y + r.height));
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel clip far off the
    // surface keeps an empty scroll view empty.
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (clip.w == 0 || clip.h == 0) clip = {-10, -10, 1, 1};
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
    if (++frameNumber % VariantLifetime == 0) DropUnusedVariants();
}

void SdlRenderBackend::FreeLayers() {
    if (inLayer && renderer) SDL_SetRenderTarget(renderer, nullptr);
    inLayer = false;
    for (auto& [id, texture] : layers) SDL_DestroyTexture(texture);
    layers.clear();
}

bool SdlRenderBackend::HasLayers() const { return renderer && SDL_RenderTargetSupported(renderer); }

uint32_t SdlRenderBackend::CreateLayer(int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return 0;
    if (!SDL_RenderTargetSupported(renderer)) return 0;
    // The screen's own format, so that copying a layer is a plain copy of rows.
    SDL_RendererInfo info{};
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::Error(std::string("A map layer could not be made: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    layers[++lastLayer] = texture;
    return lastLayer;
}

void SdlRenderBackend::FreeLayer(uint32_t layer) {
    auto it = layers.find(layer);
    if (it == layers.end()) return;
    SDL_DestroyTexture(it->second);
    layers.erase(it);
}

bool SdlRenderBackend::BeginLayer(uint32_t layer, Color clear) {
    auto it = layers.find(layer);
    if (!renderer || it == layers.end() || inLayer) return false;
    if (SDL_SetRenderTarget(renderer, it->second) != 0) return false;
    inLayer = true;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer);
    return true;
}

void SdlRenderBackend::EndLayer() {
    if (!inLayer || !renderer) return;
    SDL_SetRenderTarget(renderer, nullptr);
    inLayer = false;
    ApplyClip();
}

bool SdlRenderBackend::DrawLayer(uint32_t layer, Rect dest) {
    auto it = layers.find(layer);
    if (!renderer || it == layers.end() || dest.width <= 0 || dest.height <= 0) return false;
    float height = static_cast<float>(Height());
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (std::fabs(dest.width - static_cast<float>(w)) < 0.01f &&
        std::fabs(dest.height - static_cast<float>(h)) < 0.01f) {
        // Pixel for pixel: whole pixels, so the copy is a row copy.
        SDL_Rect d{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(height - dest.y - dest.height)),
                   w, h};
        return SDL_RenderCopy(renderer, it->second, nullptr, &d) == 0;
    }
    SDL_FRect d{dest.x, height - dest.y - dest.height, dest.width, dest.height};
    return SDL_RenderCopyF(renderer, it->second, nullptr, &d) == 0;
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
