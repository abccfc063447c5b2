#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
struct RasterImage;
}

namespace engine {

// Drawing through an SDL renderer, shared by the window and the offscreen back-ends.
// A sprite's pictures are kept in its Sprite::texture slot, tagged with the renderer
// that made them; when this back-end goes, its textures go with it and the slots read
// empty, so a later renderer makes its own. Drawings are rasterised for the size they
// are drawn at (SpriteRaster's levels) and cut to their visible pixels, so transparent
// margins cost no blending. Without a GPU, sprites are drawn from copies made at their
// drawn pixel size and mirroring, because SDL's software scaling per draw is several
// times slower; those copies are the only picture kept while the zoom stays.
class SdlRenderBackend : public RenderBackend {
public:
    // Takes ownership of the renderer (may be null until SetRenderer).
    explicit SdlRenderBackend(SDL_Renderer* renderer = nullptr);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clearColour) override;
    void PrepareSprites(const std::vector<SpriteUse>& uses) override;
    void DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, bool flipX, bool flipY,
                    Color colour) override;
    void DrawSpriteCut(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, bool flipX,
                       bool flipY, Color colour, const std::vector<Vector2>& corners) override;
    void DrawSpriteRegion(const Sprite& sprite, Rect source, Rect dest, Color colour) override;
    void FillRect(Rect rect, Color colour) override;
    void PushClipRect(Rect rect) override;
    void PopClipRect() override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& file) override;
    bool HasLayers() const override;
    uint32_t CreateLayer(int width, int height, bool transparent) override;
    void FreeLayer(uint32_t layer) override;
    bool BeginLayer(uint32_t layer, Color clearColour) override;
    void EndLayer() override;
    bool DrawLayer(uint32_t layer, Rect dest) override;

    SDL_Renderer* NativeRenderer() const { return renderer; }
    // Number of textures this back-end has made and that still live.
    size_t LiveTextureCount() const;
    // Textures holding the layers (several layers share one).
    size_t LayerPageCount() const { return pages.size(); }
    // Bytes of sprite pixels this back-end keeps (textures and rasters).
    size_t SpriteBytes() const;
    // Sized copies made so far (without a GPU): a still frame should make none.
    uint64_t CopiesMade() const { return copiesMade; }

protected:
    // Replaces (and owns) the renderer; every texture of the old one is freed first.
    void SetRenderer(SDL_Renderer* newRenderer);
    virtual void Present();

private:
    struct TextureSlot;
    struct Level;
    struct Variant;
    TextureSlot* SlotFor(const Sprite& sprite);
    // The level whose raster suits drawing at this many pixels; null when the sprite has
    // nothing to draw. Made (rasterised or read back) when missing.
    Level* LevelFor(const Sprite& sprite, TextureSlot& slot, Vector2 pixels);
    int LevelNumberFor(const Sprite& sprite, Vector2 pixels) const;
    Level* AddLevel(TextureSlot& slot, Level&& level);
    SDL_Texture* LevelTexture(Level& level);
    const Variant* VariantFor(const Sprite& sprite, int width, int height, bool flipX, bool flipY);
    const Variant* AddVariant(TextureSlot& slot, int width, int height, bool flipX, bool flipY, const RasterImage& cut);
    void DropUnused();
    void FreeTextures();
    void FreeLayers();
    void ApplyClip();

    // Copies per sprite (a map border piece alone is drawn in four mirrorings at two pixel
    // widths), and frames a copy may go unused before it is freed.
    static constexpr size_t MaxVariants = 16;
    static constexpr uint64_t VariantLifetime = 120;
    // Far larger copies would cost more than drawing scaled saves.
    static constexpr int64_t MaxCopyPixels = 4096 * 4096;

    SDL_Renderer* renderer = nullptr;
    uint64_t generation = 0;
    bool software = false;
    uint64_t frameNumber = 0;
    uint64_t copiesMade = 0;
    std::vector<std::weak_ptr<TextureSlot>> made;
    std::vector<Rect> clipStack;  // top-left SDL pixels
    // Layers are places on shared pages, square slots in a grid on one texture, so that
    // copying the map's chunks one after another seldom changes texture: a software
    // OpenGL pays far more for a change of texture than for a draw.
    struct Page {
        SDL_Texture* texture = nullptr;
        bool transparent = false;
        int slot = 0;     // side of a slot, pixels
        int columns = 1;  // slots across and down
        std::vector<bool> used;
        int usedCount = 0;
    };
    struct Layer {
        uint32_t page = 0;
        int slot = 0;
        int width = 0, height = 0;
    };
    // A page has at least this many slots across and down, or as many as fill this side,
    // whichever is more (the small chunks of a far view are many), and no side beyond
    // the largest.
    static constexpr int PageColumns = 4;
    static constexpr int PageSide = 1024;
    static constexpr int MaxPageSide = 2048;
    SDL_Rect LayerRect(const Layer& layer) const;
    std::unordered_map<uint32_t, Page> pages;
    std::unordered_map<uint32_t, Layer> layers;
    uint32_t lastPage = 0;
    uint32_t lastLayer = 0;
    bool inLayer = false;
    bool inTransparentLayer = false;
    int layerWidth = 0, layerHeight = 0;  // the size of the layer drawn into
    int layerLeft = 0, layerTop = 0;      // and where its slot lies on the page
};

}  // namespace engine
