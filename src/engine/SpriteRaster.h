#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Sprite;

// The drawing a sprite is rasterised from: the SVG file's bytes and a hash of them, so
// that a kept raster is found again only while the drawing is the same.
struct SpriteSource {
    std::string svg;
    uint64_t contentHash = 0;
};

// A picture at one pixel size, cut down to its visible pixels: the frame is the whole
// picture, `pixels` (RGBA32, may be null when nothing shows) the part of it from
// (trimX, trimY), counted from the top left.
struct RasterImage {
    int frameWidth = 0, frameHeight = 0;
    int trimX = 0, trimY = 0;
    std::shared_ptr<SDL_Surface> pixels;

    bool Valid() const { return frameWidth > 0 && frameHeight > 0; }
    int TrimWidth() const;
    int TrimHeight() const;
    size_t Bytes() const;
};

// Rasterising drawings for the sizes they are drawn at, once: every raster is kept in the
// user's cache folder under a name made from the drawing's hash and the pixel size, so a
// later process reads it back instead of rasterising again. A damaged or foreign file
// there is ignored and written anew.
class SpriteRaster {
public:
    // Pixel sizes come in steps of a quarter octave of scale (pixels per drawing unit), so
    // a picture is never drawn more than 19 % smaller than its raster: sharp when the
    // scale grows, never jagged when it shrinks, and a handful of sizes over all zooms.
    static int LevelFor(float pixelsPerUnit);
    static float LevelScale(int level);
    // The frame size of a sprite's raster at this level (at least one pixel each way).
    static void LevelSize(const Sprite& sprite, int level, int& width, int& height);

    // The sprite's picture at this level: from the kept file, or rasterised and kept.
    // A sprite without a drawing gives an invalid image.
    static RasterImage Get(const Sprite& sprite, int level);
    struct Request {
        const Sprite* sprite = nullptr;
        int level = 0;
    };
    // The same for many at once, on several threads; results in the requests' order.
    static std::vector<RasterImage> GetMany(const std::vector<Request>& requests);
    // Runs work(0) .. work(count - 1) on up to eight threads, this one among them.
    static void ParallelFor(size_t count, const std::function<void(size_t)>& work);

    // The smallest rectangle holding every pixel that is not fully transparent, grown by
    // `pad` transparent pixels each way (within the picture) so smooth scaling keeps its
    // soft edge. The copy owns its pixels; the source is not kept.
    static RasterImage Trim(const SDL_Surface& full, int pad);
    // The whole frame again, margins transparent (for scaling to another size).
    static std::shared_ptr<SDL_Surface> Untrimmed(const RasterImage& image);

    // Where kept rasters go: TARNHOLLOW_SPRITE_CACHE, else $XDG_CACHE_HOME/tarnhollow/sprites,
    // else ~/.cache/tarnhollow/sprites; empty (nothing kept) without any of them.
    static std::string CacheFolder();
    static void SetCacheFolder(std::string folder);
    // The kept file for a drawing at a frame size.
    static std::string CacheFile(uint64_t contentHash, int width, int height);

    static uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);

    // How many rasters this process has made from drawings and read from kept files.
    struct Counts {
        uint64_t rasterised = 0;
        uint64_t readFromCache = 0;
    };
    static Counts GetCounts();
};

}  // namespace engine
