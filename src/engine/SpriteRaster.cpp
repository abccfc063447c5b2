/*
 * Turns SVG drawings into pixels at stepped sizes and keeps the results on disk between runs. A
 * request is turned into a pixel size, looked for among the kept files, and otherwise rasterised,
 * trimmed of its transparent border and written for next time. Requests may run on several threads
 * at once, so the counters are atomic and the cache folder sits behind a mutex. A kept file that
 * fails a check counts as absent, and a failed write only means that the raster is made again
 * later.
 */
#include "engine/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// Four levels make a doubling: level 4 is twice the drawing's size, level -4 half of it.
constexpr int MinLevel = -40;  // a thousandth of the drawing's size
constexpr int MaxLevel = 24;   // 64 pixels a drawing unit
constexpr int MaxSide = 4096;  // a raster stays under 64 MB however large it is drawn
// Goes into both the header and the hashed file name, so a new number leaves older files unused.
constexpr uint32_t FileVersion = 2;
constexpr char Magic[4] = {'T', 'H', 'R', 'S'};

// Written and read as raw bytes, in the machine's own byte order. A change to the fields, the
// packing or the hash needs a new FileVersion, or old files would be misread.
struct FileHeader {
    char magic[4];
    uint32_t version;
    uint64_t contentHash;
    int32_t frameWidth, frameHeight, trimX, trimY, trimWidth, trimHeight;
    uint64_t pixelHash;
};

std::atomic<uint64_t> rasterised{0};
std::atomic<uint64_t> readFromCache{0};
std::atomic<uint64_t> tempCounter{0};

// chosen means the folder is settled, even when it is empty, which turns keeping off; made means
// it has been created on disk.
struct FolderState {
    std::mutex mutex;
    bool chosen = false;
    std::string folder;
    bool made = false;
};
FolderState& Folder() {
    static FolderState state;
    return state;
}

// The first variable is taken as it stands; the other two count only when they hold an absolute
// path. An empty answer means that rasters are not kept.
std::string DefaultFolder() {
    if (const char* own = std::getenv("TARNHOLLOW_SPRITE_CACHE"); own && *own) return own;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/tarnhollow/sprites";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/tarnhollow/sprites";
    return {};
}

// Cleared to transparent when asked; left as made when every pixel is written anyway.
std::shared_ptr<SDL_Surface> NewSurface(int width, int height, bool clear) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Cleared row by row because the pitch may be larger than four bytes a pixel.
    for (int y = 0; clear && y < height; ++y)
        std::memset(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, 0,
                    static_cast<size_t>(width) * 4);
    return std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
}

uint64_t PixelHash(const SDL_Surface* s) {
    // Hashing no bytes gives back the default seed, which starts the chain over the rows and is
    // also the hash of a picture without pixels. The padding after each row stays out, so the
    // pitch does not affect the result.
    uint64_t hash = SpriteRaster::HashBytes(nullptr, 0);
    if (!s) return hash;
    for (int y = 0; y < s->h; ++y)
        hash = SpriteRaster::HashBytes(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                                       static_cast<size_t>(s->w) * 4, hash);
    return hash;
}

// Flat drawings are mostly runs of one colour: kept files hold runs and literal stretches
// of whole pixels. A byte below 128 starts that many plus one literal pixels; one from 128
// repeats the pixel after it (byte - 126) times.
std::string Pack(const SDL_Surface* s) {
    std::string out;
    if (!s) return out;
    // The rows are joined without padding first, so a run may cross from one row into the next.
    std::vector<uint32_t> px;
    px.reserve(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        px.insert(px.end(), row, row + s->w);
    }
    auto put = [&out](const uint32_t* p, size_t count) { out.append(reinterpret_cast<const char*>(p), count * 4); };
    for (size_t i = 0, n = px.size(); i < n;) {
        size_t run = 1;
        while (i + run < n && run < 129 && px[i + run] == px[i]) ++run;
        if (run >= 2) {
            // Runs of 2 to 129 pixels map to the codes 128 to 255: five equal pixels become the
            // byte 131 and one pixel, 5 bytes instead of 20.
            out.push_back(static_cast<char>(126 + run));
            put(&px[i], 1);
            i += run;
            continue;
        }
        // A literal stretch ends before a pixel that equals its successor, since a run starts
        // there. For A B C C it writes the byte 1, A and B, then the byte 128 and C. The first
        // pixel is known not to start a run, so the loop moves on by at least one.
        size_t start = i;
        while (i < n && i - start < 128 && !(i + 1 < n && px[i + 1] == px[i])) ++i;
        out.push_back(static_cast<char>(i - start - 1));
        put(&px[start], i - start);
    }
    return out;
}

// False when the bytes are not exactly the surface's pixels.
bool Unpack(const std::string& in, SDL_Surface* s) {
    size_t n = static_cast<size_t>(s->w) * s->h, done = 0, at = 0;
    std::vector<uint32_t> px(n);
    while (at < in.size()) {
        auto code = static_cast<uint8_t>(in[at++]);
        if (code >= 128) {
            size_t run = code - 126u;
            // Both the room left in the picture and the bytes left in the input are checked before
            // anything is copied, so damaged data cannot write or read out of bounds.
            if (done + run > n || at + 4 > in.size()) return false;
            uint32_t value;
            std::memcpy(&value, in.data() + at, 4);
            at += 4;
            std::fill_n(px.begin() + static_cast<std::ptrdiff_t>(done), run, value);
            done += run;
        } else {
            size_t count = code + 1u;
            if (done + count > n || at + count * 4 > in.size()) return false;
            std::memcpy(px.data() + done, in.data() + at, count * 4);
            at += count * 4;
            done += count;
        }
    }
    // Too many pixels were refused above; this refuses too few.
    if (done != n) return false;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    px.data() + static_cast<size_t>(y) * s->w, static_cast<size_t>(s->w) * 4);
    return true;
}

// A kept raster, or an invalid image when there is none or it is not sound.
RasterImage ReadKept(const std::string& file, uint64_t contentHash, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    // No warning here: a missing file is the ordinary case for a size drawn for the first time.
    if (!in) return {};
    FileHeader h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) {
        Log::Warning("Kept sprite raster ignored (cut short): " + file);
        return {};
    }
    // The content hash and size are compared again because the file name is only a hash of them.
    // The trim box is tested by subtraction, as adding two large stored numbers could overflow.
    // Passing also bounds the allocation below by the frame size.
    bool sound = std::memcmp(h.magic, Magic, 4) == 0 && h.version == FileVersion && h.contentHash == contentHash &&
                 h.frameWidth == width && h.frameHeight == height && h.trimWidth >= 0 && h.trimHeight >= 0 &&
                 h.trimX >= 0 && h.trimY >= 0 && h.trimX <= width - h.trimWidth && h.trimY <= height - h.trimHeight;
    if (!sound) {
        Log::Warning("Kept sprite raster ignored (not ours or another size): " + file);
        return {};
    }
    RasterImage image;
    image.frameWidth = width;
    image.frameHeight = height;
    image.trimX = h.trimX;
    image.trimY = h.trimY;
    // Packed, the pixels take at most a byte more for every 128 of them.
    size_t pixelCount = static_cast<size_t>(h.trimWidth) * static_cast<size_t>(h.trimHeight);
    std::string packed(pixelCount * 4 + pixelCount / 128 + 2, '\0');
    // The read usually asks for more than the file holds, and gcount tells how much came. A short
    // read leaves the stream failed, so the peek further down answers end of file; it finds more
    // only when the file is longer than the buffer.
    in.read(packed.data(), static_cast<std::streamsize>(packed.size()));
    packed.resize(static_cast<size_t>(in.gcount()));
    // A fully transparent picture is kept as a header with an empty trim box and no pixel bytes,
    // and its pixels stay null.
    if (h.trimWidth > 0 && h.trimHeight > 0) {
        image.pixels = NewSurface(h.trimWidth, h.trimHeight, false);
        if (!image.pixels) return {};
        if (!Unpack(packed, image.pixels.get())) {
            Log::Warning("Kept sprite raster ignored (damaged): " + file);
            return {};
        }
    } else if (!packed.empty()) {
        Log::Warning("Kept sprite raster ignored (damaged): " + file);
        return {};
    }
    // The hash catches damage that still unpacks to the right number of pixels, such as a changed
    // colour byte.
    if (in.peek() != std::ifstream::traits_type::eof() || PixelHash(image.pixels.get()) != h.pixelHash) {
        Log::Warning("Kept sprite raster ignored (damaged): " + file);
        return {};
    }
    return image;
}

// Written under a passing name and renamed, so a reader never sees half a file.
void Keep(const std::string& file, uint64_t contentHash, const RasterImage& image) {
    FolderState& f = Folder();
    std::string folder = SpriteRaster::CacheFolder();
    if (folder.empty()) return;
    {
        // The lock covers only the making of the folder, so several threads can write their files
        // at the same time.
        std::lock_guard lock(f.mutex);
        if (!f.made) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec) {
                Log::Warning("Sprite rasters are not kept: " + folder + " cannot be made (" + ec.message() + ")");
                // chosen stays true, so CacheFolder answers empty from here on and later calls
                // return early until another folder is set.
                f.folder.clear();
                return;
            }
            f.made = true;
        }
    }
    FileHeader h{};
    std::memcpy(h.magic, Magic, 4);
    h.version = FileVersion;
    h.contentHash = contentHash;
    h.frameWidth = image.frameWidth;
    h.frameHeight = image.frameHeight;
    h.trimX = image.trimX;
    h.trimY = image.trimY;
    h.trimWidth = image.TrimWidth();
    h.trimHeight = image.TrimHeight();
    h.pixelHash = PixelHash(image.pixels.get());
    // The process id and the counter keep the names apart when several processes or threads write
    // the same raster at once.
    std::string temp = file + ".part" + std::to_string(::getpid()) + "_" + std::to_string(++tempCounter);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        std::string packed = Pack(image.pixels.get());
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
        // Closed before the test, because buffered bytes may only fail to reach the disk at this
        // point.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

RasterImage Rasterise(const Sprite& sprite, int width, int height) {
    // The sprite must have a source; Get checks this before calling.
    const SpriteSource& source = *sprite.source;
    // The stream reads the drawing's text in place without copying it, so the source has to
    // outlive the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
    if (!rw) return {};
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!drawn) {
        Log::Warning("Sprite could not be rasterised: " + sprite.path + " (" + SDL_GetError() + ")");
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    std::shared_ptr<SDL_Surface> held(rgba, SDL_FreeSurface);
    if (rgba->w != width || rgba->h != height) {
        // The rasteriser keeps the drawing's proportions and may round a side the other
        // way; the frame is the size asked for.
        auto framed = NewSurface(width, height, true);
        if (!framed) return {};
        // Without blending the pixels are copied with their own alpha instead of being mixed into
        // the cleared frame.
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        // A side that came out too long is cut and one too short leaves a transparent strip: asked
        // for 100 by 50 and given 100 by 49, the last row stays clear.
        SDL_Rect area{0, 0, std::min(width, rgba->w), std::min(height, rgba->h)};
        SDL_BlitSurface(rgba, &area, framed.get(), &area);
        held = framed;
    }
    ++rasterised;
    return SpriteRaster::Trim(*held, 1);
}
}  // namespace

int RasterImage::TrimWidth() const { return pixels ? pixels->w : 0; }
int RasterImage::TrimHeight() const { return pixels ? pixels->h : 0; }
size_t RasterImage::Bytes() const { return pixels ? static_cast<size_t>(pixels->pitch) * pixels->h : 0; }

// Rounds up, so a raster is normally shrunk rather than enlarged when drawn: 1.5 pixels a unit
// gives 2.34 steps, so level 3, with a scale of about 1.68.
int SpriteRaster::LevelFor(float pixelsPerUnit) {
    // Written as a negation so that NaN ends here too.
    if (!(pixelsPerUnit > 0.0f)) return MinLevel;
    // The small allowance keeps an exact step (a scale of 1, 2, 0.5) on its own level.
    float steps = std::ceil(4.0f * std::log2(pixelsPerUnit) - 0.001f);
    // Clamped while still a float, since converting an out-of-range float to int is undefined.
    return static_cast<int>(std::clamp(steps, static_cast<float>(MinLevel), static_cast<float>(MaxLevel)));
}

float SpriteRaster::LevelScale(int level) { return std::exp2(static_cast<float>(level) / 4.0f); }

void SpriteRaster::LevelSize(const Sprite& sprite, int level, int& width, int& height) {
    float scale = LevelScale(level);
    auto side = [scale](float units) {
        // A drawing of 30 by 10 units at level 2, scale 1.414, becomes 42 by 14 pixels. The lower
        // bound of 1 keeps a very thin side from vanishing.
        float pixels = std::round(units * scale);
        return static_cast<int>(std::clamp(pixels, 1.0f, static_cast<float>(MaxSide)));
    };
    width = side(sprite.widthUnits);
    height = side(sprite.heightUnits);
}

RasterImage SpriteRaster::Get(const Sprite& sprite, int level) {
    if (!sprite.source) return {};
    int width = 0, height = 0;
    LevelSize(sprite, level, width, height);
    // The name is empty when rasters are not kept, which skips both the reading and the writing
    // below.
    std::string file = CacheFile(sprite.source->contentHash, width, height);
    if (!file.empty()) {
        RasterImage kept = ReadKept(file, sprite.source->contentHash, width, height);
        if (kept.Valid()) {
            ++readFromCache;
            return kept;
        }
    }
    RasterImage made = Rasterise(sprite, width, height);
    // A failed rasterisation is not kept, so the next call tries again.
    if (made.Valid() && !file.empty()) Keep(file, sprite.source->contentHash, made);
    return made;
}

std::vector<RasterImage> SpriteRaster::GetMany(const std::vector<Request>& requests) {
    // Sized in advance so that each task writes only its own slot and needs no lock. Results keep
    // the order of the requests, and a null sprite leaves a default image.
    std::vector<RasterImage> results(requests.size());
    CacheFolder();  // chosen once, before the threads look
    ParallelFor(requests.size(), [&](size_t i) {
        if (requests[i].sprite) results[i] = Get(*requests[i].sprite, requests[i].level);
    });
    return results;
}

// The work runs on several threads at once and must not throw: an exception that leaves a pool
// thread ends the program.
void SpriteRaster::ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    size_t threads = std::min<size_t>({count, hardware, 8});
    std::atomic<size_t> next{0};
    auto run = [&] {
        // Each index is handed out once, to whichever thread is free, so slow items do not hold up
        // a fixed share of the others.
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    if (threads <= 1) {
        run();
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    // The calling thread works too, which is why the pool has one thread fewer.
    run();
    // The threads use this function's locals by reference, so they have to finish before it
    // returns.
    for (std::thread& t : pool) t.join();
}

RasterImage SpriteRaster::Trim(const SDL_Surface& full, int pad) {
    RasterImage image;
    image.frameWidth = full.w;
    image.frameHeight = full.h;
    // The box starts inside out, so the first visible pixel sets all four sides and a right side
    // still at -1 means that none was found.
    int left = full.w, right = -1, top = full.h, bottom = -1;
    for (int y = 0; y < full.h; ++y) {
        // The surface must be RGBA32: the alpha is read as the fourth byte of each pixel.
        const uint8_t* row = static_cast<const uint8_t*>(full.pixels) + static_cast<size_t>(y) * full.pitch;
        int first = -1, last = -1;
        for (int x = 0; x < full.w; ++x)
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    // A set frame size with null pixels stands for a fully transparent picture; Untrimmed turns it
    // back into a cleared surface.
    if (right < 0) return image;  // nothing shows
    // With visible columns 3 to 5 of 10 and a pad of 1, the kept columns are 2 to 6: trimX is 2
    // and the width 5. At the frame's edge the pad is cut off.
    left = std::max(0, left - pad);
    top = std::max(0, top - pad);
    right = std::min(full.w - 1, right + pad);
    bottom = std::min(full.h - 1, bottom + pad);
    image.trimX = left;
    image.trimY = top;
    image.pixels = NewSurface(right - left + 1, bottom - top + 1, false);
    if (!image.pixels) return {};
    SDL_Surface* out = image.pixels.get();
    for (int y = 0; y < out->h; ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch,
                    static_cast<const uint8_t*>(full.pixels) + static_cast<size_t>(y + top) * full.pitch + left * 4,
                    static_cast<size_t>(out->w) * 4);
    return image;
}

// Undoes Trim by copying the kept pixels to their offset in a cleared surface of the full frame
// size.
std::shared_ptr<SDL_Surface> SpriteRaster::Untrimmed(const RasterImage& image) {
    if (!image.Valid()) return nullptr;
    auto full = NewSurface(image.frameWidth, image.frameHeight, true);
    if (!full || !image.pixels) return full;
    const SDL_Surface* in = image.pixels.get();
    for (int y = 0; y < in->h; ++y)
        std::memcpy(
            static_cast<uint8_t*>(full->pixels) + static_cast<size_t>(y + image.trimY) * full->pitch + image.trimX * 4,
            static_cast<const uint8_t*>(in->pixels) + static_cast<size_t>(y) * in->pitch,
            static_cast<size_t>(in->w) * 4);
    return full;
}

std::string SpriteRaster::CacheFolder() {
    FolderState& f = Folder();
    std::lock_guard lock(f.mutex);
    if (!f.chosen) {
        f.folder = DefaultFolder();
        f.chosen = true;
    }
    // Returned as a copy made under the lock, so another thread may change the folder meanwhile.
    return f.folder;
}

void SpriteRaster::SetCacheFolder(std::string folder) {
    FolderState& f = Folder();
    std::lock_guard lock(f.mutex);
    f.folder = std::move(folder);
    f.chosen = true;
    // The new folder has not been created yet, so the next Keep must do it.
    f.made = false;
}

std::string SpriteRaster::CacheFile(uint64_t contentHash, int width, int height) {
    std::string folder = CacheFolder();
    if (folder.empty()) return {};
    // Width takes the upper half of the word and height the lower, so 2 by 3 and 3 by 2 give
    // different keys.
    uint64_t key[3] = {contentHash, static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height), FileVersion};
    char name[32];
    // Sixteen hex digits, the extension and the end mark take 24 of the 32 characters.
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(HashBytes(key, sizeof key)));
    return folder + "/" + name;
}

// Passing an earlier result as the seed continues a hash over several pieces. Where the pieces are
// cut matters, because eight-byte words are counted from the start of each one: 4 bytes and then 8
// hash differently from 12 at once.
uint64_t SpriteRaster::HashBytes(const void* data, size_t size, uint64_t seed) {
    // FNV-1a over eight bytes at a time, with a shift to spread the high bits: enough to
    // tell drawings apart and to see damage; the kept file repeats the full key.
    uint64_t hash = seed;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copying allows a word to be read from an address that is not aligned to eight bytes.
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

SpriteRaster::Counts SpriteRaster::GetCounts() { return {rasterised.load(), readFromCache.load()}; }

}  // namespace engine
