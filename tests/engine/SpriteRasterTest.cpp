#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRaster.h"
#include "engine/SpriteRenderer.h"
#include "engine/backend/OffscreenRenderBackend.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// 400 × 200 drawing units, mostly transparent: a disc and a half-clear bar at the right,
// so the visible part is a small box away from every edge and no mirror of it is itself.
std::string MarginDrawing(const char* discColour = "#d02020") {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 400 200">)") +
           R"(<circle cx="300" cy="80" r="40" fill=")" + discColour + R"("/>)" +
           R"(<rect x="230" y="140" width="120" height="30" fill="#2040d0" fill-opacity="0.5"/></svg>)";
}

std::shared_ptr<Sprite> SvgSprite(const std::string& svg) {
    auto source = std::make_shared<SpriteSource>();
    source->svg = svg;
    source->contentHash = SpriteRaster::HashBytes(svg.data(), svg.size());
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "test/margins";
    sprite->widthUnits = 400;
    sprite->heightUnits = 200;
    sprite->source = source;
    return sprite;
}

std::vector<uint8_t> Bytes(const RasterImage& image) {
    std::vector<uint8_t> out;
    if (!image.pixels) return out;
    const SDL_Surface* s = image.pixels.get();
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}

// The level of scale one half: 200 × 100 pixels.
constexpr float HalfScale = 0.5f;

class SpriteCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previous = SpriteRaster::CacheFolder();
        folder = fs::temp_directory_path() / ("tarnhollow_raster_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        SpriteRaster::SetCacheFolder(folder.string());
    }
    void TearDown() override {
        SpriteRaster::SetCacheFolder(previous);
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    static std::string FileOf(const Sprite& sprite, int level) {
        int w = 0, h = 0;
        SpriteRaster::LevelSize(sprite, level, w, h);
        return SpriteRaster::CacheFile(sprite.source->contentHash, w, h);
    }

    std::string previous;
    fs::path folder;
};

TEST_F(SpriteCacheTest, AKeptRasterIsReadBackInsteadOfRasterisedAgain) {
    auto sprite = SvgSprite(MarginDrawing());
    int level = SpriteRaster::LevelFor(HalfScale);
    auto before = SpriteRaster::GetCounts();
    RasterImage made = SpriteRaster::Get(*sprite, level);
    auto afterMade = SpriteRaster::GetCounts();
    EXPECT_EQ(afterMade.rasterised, before.rasterised + 1);
    EXPECT_EQ(afterMade.readFromCache, before.readFromCache);
    ASSERT_TRUE(made.Valid());
    EXPECT_EQ(made.frameWidth, 200);
    EXPECT_EQ(made.frameHeight, 100);
    // The visible box at half scale: x 115..175 and y 20..85 (disc and bar), a pixel of
    // soft edge and the pixel of padding around it; the rest is not kept.
    EXPECT_GE(made.trimX, 112);
    EXPECT_LE(made.trimX, 115);
    EXPECT_GE(made.trimY, 17);
    EXPECT_LE(made.trimY, 20);
    EXPECT_GE(made.trimX + made.TrimWidth(), 175);
    EXPECT_LE(made.trimX + made.TrimWidth(), 178);
    EXPECT_GE(made.trimY + made.TrimHeight(), 85);
    EXPECT_LE(made.trimY + made.TrimHeight(), 88);
    std::string file = FileOf(*sprite, level);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::path(file).parent_path(), folder);

    RasterImage read = SpriteRaster::Get(*sprite, level);
    auto afterRead = SpriteRaster::GetCounts();
    EXPECT_EQ(afterRead.rasterised, afterMade.rasterised);
    EXPECT_EQ(afterRead.readFromCache, afterMade.readFromCache + 1);
    EXPECT_EQ(read.trimX, made.trimX);
    EXPECT_EQ(read.trimY, made.trimY);
    EXPECT_EQ(Bytes(read), Bytes(made));
}

TEST_F(SpriteCacheTest, EveryKindOfPictureComesBackTheSame) {
    // Runs and literal stretches of every length the kept file can hold, and the edges.
    struct Case {
        const char* name;
        std::string svg;
        float scale;
    };
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 400 200">)";
    const Case cases[] = {
        {"a gradient: no two pixels alike along a row",
         head + R"(<defs><linearGradient id="g"><stop offset="0" stop-color="#000"/>)" +
             R"(<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient></defs>)" +
             R"svg(<rect width="400" height="200" fill="url(#g)"/></svg>)svg",
         0.5f},  // 200 pixels across 255 steps of grey
        {"nothing visible", head + R"(<rect width="400" height="200" fill="#fff" fill-opacity="0"/></svg>)", 0.5f},
        {"a solid frame: one long run", head + R"(<rect width="400" height="200" fill="#357"/></svg>)", 1.0f},
        {"a picture of one pixel", head + R"(<rect width="400" height="200" fill="#357"/></svg>)", 0.001f},
    };
    for (const Case& c : cases) {
        auto sprite = SvgSprite(c.svg);
        int level = SpriteRaster::LevelFor(c.scale);
        RasterImage made = SpriteRaster::Get(*sprite, level);
        auto before = SpriteRaster::GetCounts();
        RasterImage read = SpriteRaster::Get(*sprite, level);
        EXPECT_EQ(SpriteRaster::GetCounts().readFromCache, before.readFromCache + 1) << c.name;
        ASSERT_TRUE(read.Valid()) << c.name;
        EXPECT_EQ(read.frameWidth, made.frameWidth) << c.name;
        EXPECT_EQ(read.trimX, made.trimX) << c.name;
        EXPECT_EQ(read.trimY, made.trimY) << c.name;
        EXPECT_EQ(read.TrimWidth(), made.TrimWidth()) << c.name;
        EXPECT_EQ(Bytes(read), Bytes(made)) << c.name;
    }
}

TEST_F(SpriteCacheTest, AChangedDrawingOrSizeIsRasterisedAgain) {
    auto red = SvgSprite(MarginDrawing("#d02020"));
    auto green = SvgSprite(MarginDrawing("#20d020"));
    int level = SpriteRaster::LevelFor(HalfScale);
    RasterImage first = SpriteRaster::Get(*red, level);
    auto before = SpriteRaster::GetCounts();
    RasterImage changed = SpriteRaster::Get(*green, level);
    RasterImage larger = SpriteRaster::Get(*red, level + 4);
    auto after = SpriteRaster::GetCounts();
    EXPECT_EQ(after.rasterised, before.rasterised + 2);
    EXPECT_EQ(after.readFromCache, before.readFromCache);
    EXPECT_NE(FileOf(*red, level), FileOf(*green, level));
    EXPECT_NE(FileOf(*red, level), FileOf(*red, level + 4));
    EXPECT_EQ(larger.frameWidth, 400);  // four steps: twice the scale
    // The disc's centre (150, 40 at half scale) has the new colour.
    auto at = [](const RasterImage& image, int x, int y) {
        const SDL_Surface* s = image.pixels.get();
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y - image.trimY) * s->pitch +
                           (x - image.trimX) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(first, 150, 40), (std::vector<int>{0xd0, 0x20, 0x20, 255}));
    EXPECT_EQ(at(changed, 150, 40), (std::vector<int>{0x20, 0xd0, 0x20, 255}));
}

TEST_F(SpriteCacheTest, ADamagedKeptFileIsIgnoredAndWrittenAgain) {
    // Offsets in the kept file's header: magic 0, version 4, drawing hash 8, frame 16 and
    // 20, trim box 24..39, pixel hash 40; the pixels follow from 48.
    auto patch = [](size_t offset, std::vector<uint8_t> bytes) {
        return [offset, bytes](std::vector<uint8_t>& file) {
            std::memcpy(file.data() + offset, bytes.data(), bytes.size());
        };
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }},
        {"header cut short", [](std::vector<uint8_t>& f) { f.resize(30); }},
        {"pixels cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() - 10); }},
        {"a pixel changed", [](std::vector<uint8_t>& f) { f[f.size() - 200] ^= 0x40; }},
        {"bytes after the pixels", [](std::vector<uint8_t>& f) { f.insert(f.end(), 16, 0); }},
        {"not our magic", patch(0, {'P', 'N', 'G', 0})},
        {"another version", patch(4, {9, 0, 0, 0})},
        {"another drawing", patch(8, {1, 2, 3, 4})},
        {"another frame size", patch(16, {201, 0, 0, 0})},
        {"trim box outside the frame", patch(24, {0x10, 0x27, 0, 0})},
        {"negative trim size", patch(32, {0xff, 0xff, 0xff, 0xff})},
        {"huge trim size", patch(36, {0xff, 0xff, 0xff, 0x7f})},
    };
    auto sprite = SvgSprite(MarginDrawing());
    int level = SpriteRaster::LevelFor(HalfScale);
    std::vector<uint8_t> reference = Bytes(SpriteRaster::Get(*sprite, level));
    std::string file = FileOf(*sprite, level);
    std::vector<uint8_t> sound;
    {
        std::ifstream in(file, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(sound.size(), 48u + 200u);
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = sound;
        c.damage(damaged);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
        }
        LogCapture log;
        auto before = SpriteRaster::GetCounts();
        RasterImage image = SpriteRaster::Get(*sprite, level);
        auto after = SpriteRaster::GetCounts();
        EXPECT_EQ(after.rasterised, before.rasterised + 1) << c.name;
        EXPECT_EQ(after.readFromCache, before.readFromCache) << c.name;
        EXPECT_EQ(Bytes(image), reference) << c.name;
        EXPECT_TRUE(log.Contains("Kept sprite raster ignored")) << c.name;
        // Written anew: the next process reads it.
        RasterImage again = SpriteRaster::Get(*sprite, level);
        EXPECT_EQ(SpriteRaster::GetCounts().readFromCache, after.readFromCache + 1) << c.name;
        EXPECT_EQ(Bytes(again), reference) << c.name;
    }
}

TEST_F(SpriteCacheTest, WithoutAUsableFolderDrawingsAreStillRasterised) {
    // A folder where a file already is cannot be made.
    fs::create_directories(folder);
    std::ofstream(folder / "taken") << "x";
    SpriteRaster::SetCacheFolder((folder / "taken" / "sprites").string());
    LogCapture log;
    auto sprite = SvgSprite(MarginDrawing());
    RasterImage image = SpriteRaster::Get(*sprite, SpriteRaster::LevelFor(HalfScale));
    EXPECT_TRUE(image.Valid());
    EXPECT_NE(image.pixels, nullptr);
    EXPECT_TRUE(log.Contains("Sprite rasters are not kept"));
}

TEST_F(SpriteCacheTest, ManyAtOnceGiveWhatOneAtATimeGives) {
    auto red = SvgSprite(MarginDrawing("#d02020"));
    auto green = SvgSprite(MarginDrawing("#20d020"));
    std::vector<SpriteRaster::Request> requests;
    for (int level = -8; level <= 2; ++level) {
        requests.push_back({red.get(), level});
        requests.push_back({green.get(), level});
    }
    std::vector<RasterImage> many = SpriteRaster::GetMany(requests);
    ASSERT_EQ(many.size(), requests.size());
    SpriteRaster::SetCacheFolder("");  // nothing read back: rasterised one at a time
    for (size_t i = 0; i < requests.size(); ++i) {
        RasterImage one = SpriteRaster::Get(*requests[i].sprite, requests[i].level);
        EXPECT_EQ(many[i].frameWidth, one.frameWidth) << i;
        EXPECT_EQ(many[i].trimX, one.trimX) << i;
        EXPECT_EQ(Bytes(many[i]), Bytes(one)) << i;
    }
}

// Every zoom of the game (orthographic size 2 to 10) on windows from 600 to 1440 pixels
// high: the raster is never smaller than the drawn picture (soft) and never more than a
// quarter octave larger (jagged when shrunk).
TEST(SpriteRasterLevels, EveryZoomHasARasterAtMostAQuarterOctaveLarger) {
    const float step = std::exp2(0.25f);
    for (int height : {600, 720, 1080, 1440})
        for (float ortho = 2.0f; ortho <= 10.0f; ortho += 0.25f)
            for (float objectScale : {0.5f, 1.0f, 1.3f}) {
                float scale = height / (2.0f * ortho) / 100.0f * objectScale;
                float raster = SpriteRaster::LevelScale(SpriteRaster::LevelFor(scale));
                EXPECT_GE(raster, scale * 0.9999f) << height << " " << ortho;
                EXPECT_LT(raster, scale * step * 1.0001f) << height << " " << ortho;
            }
    // The exact steps are their own levels.
    for (float exact : {0.25f, 0.5f, 1.0f, 2.0f})
        EXPECT_FLOAT_EQ(SpriteRaster::LevelScale(SpriteRaster::LevelFor(exact)), exact);
}

// The offscreen renderer draws a sprite cut to its visible pixels; SDL drawing the whole
// picture (margins and all) at the same place must give the same image.
class TrimmedDrawingTest : public EngineTest {
protected:
    static constexpr int Width = 320, Height = 180;
    void SetUp() override {
        EngineTest::SetUp();
        SpriteRaster::SetCacheFolder("");
        backend = std::make_unique<OffscreenRenderBackend>(Width, Height);
        ASSERT_TRUE(backend->IsReady());
        Renderer::SetBackend(backend.get());
        Object* cameraObject = CreateObject("Main Camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
        // 50 pixels a world unit: the 4 × 2 unit picture is 200 × 100 pixels, its raster
        // level exactly.
        camera->SetOrthographicSize(1.8f);
        camera->SetBackgroundColour({0.3f, 0.35f, 0.4f, 1.0f});
    }
    void TearDown() override {
        Renderer::SetBackend(nullptr);
        backend.reset();
        SpriteRaster::SetCacheFolder(previous);
        EngineTest::TearDown();
    }

    // The whole picture rasterised by SDL_image and drawn by SDL's software renderer.
    std::shared_ptr<SDL_Surface> Untrimmed(const std::string& svg, SDL_FRect dest, double angle, int flip,
                                           SDL_Color mod) {
        SDL_Rect whole{0, 0, 200, 100};
        return Untrimmed(svg, whole, dest, angle, flip, mod);
    }
    std::shared_ptr<SDL_Surface> Untrimmed(const std::string& svg, SDL_Rect part, SDL_FRect dest, double angle,
                                           int flip, SDL_Color mod) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        std::shared_ptr<SDL_Surface> held(target, SDL_FreeSurface);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawColor(r, 77, 89, 102, 255);
        SDL_RenderClear(r);
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* picture = IMG_LoadSizedSVG_RW(rw, 200, 100);
        SDL_RWclose(rw);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(picture);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(r, rgba);
        SDL_FreeSurface(rgba);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
        SDL_RenderCopyExF(r, texture, &part, &dest, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_RenderPresent(r);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(r);
        return held;
    }

    // Pixels of the drawn frame unlike the expected image; `changed` counts the expected
    // pixels that are not the background.
    int Differing(const SDL_Surface& expected, int* changed = nullptr) const {
        int differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const uint8_t* e = static_cast<const uint8_t*>(expected.pixels) + y * expected.pitch + x * 4;
                OffscreenRenderBackend::Pixel got = backend->At(x, Height - 1 - y);
                // ARGB8888 in memory on a little-endian machine: B, G, R, A.
                if (got.r != e[2] || got.g != e[1] || got.b != e[0]) ++differing;
                if (changed && (e[2] != 77 || e[1] != 89 || e[0] != 102)) ++*changed;
            }
        return differing;
    }

    std::unique_ptr<OffscreenRenderBackend> backend;
    std::string previous = SpriteRaster::CacheFolder();
};

TEST_F(TrimmedDrawingTest, DrawsTheSamePixelsAsTheWholePicture) {
    struct Case {
        const char* name;
        float rotation;
        Vector3 scale;
        bool flipX;
        Color colour;
        double sdlAngle;
        int sdlFlip;
    };
    const Color white = Color::White();
    const Case cases[] = {
        {"plain", 0, {1, 1, 1}, false, white, 0, SDL_FLIP_NONE},
        {"mirrored", 0, {1, 1, 1}, true, white, 0, SDL_FLIP_HORIZONTAL},
        {"upside down", 0, {1, -1, 1}, false, white, 0, SDL_FLIP_VERTICAL},
        {"half turn", 180, {1, 1, 1}, false, white, 0, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        {"tinted and half clear", 0, {1, 1, 1}, false, {1, 0.5f, 1, 0.5f}, 0, SDL_FLIP_NONE},
        {"quarter turn", 90, {1, 1, 1}, false, white, -90, SDL_FLIP_NONE},
    };
    std::string svg = MarginDrawing();
    Object* o = CreateObject("Margins");
    auto* renderer = o->AddComponent<SpriteRenderer>(SvgSprite(svg));
    for (const Case& c : cases) {
        o->SetLocalRotation(c.rotation);
        o->SetLocalScale(c.scale);
        renderer->SetFlipX(c.flipX);
        renderer->SetColour(c.colour);
        Renderer::DrawFrame();
        SDL_Color mod{RenderBackend::ToByte(c.colour.r), RenderBackend::ToByte(c.colour.g),
                      RenderBackend::ToByte(c.colour.b), RenderBackend::ToByte(c.colour.a)};
        auto expected = Untrimmed(svg, {60, 40, 200, 100}, c.sdlAngle, c.sdlFlip, mod);
        int changed = 0;
        EXPECT_EQ(Differing(*expected, &changed), 0) << c.name;
        EXPECT_GT(changed, 2000) << c.name;  // the disc and the bar, about 2,150 pixels
    }
}

TEST_F(TrimmedDrawingTest, APartDrawsTheSamePixelsAsThatPartOfTheWholePicture) {
    // Parts of the 200 × 100 pixel raster (source in 0..1 from the bottom left), drawn
    // pixel for pixel at (40, 30) from the top left: inside the visible box, across its
    // edge, and wholly in the transparent margin.
    struct Case {
        const char* name;
        Rect source;
        SDL_Rect pixels;  // the same part in raster pixels from the top left
    };
    const Case cases[] = {
        {"across the disc and the bar", {0.5f, 0.2f, 0.4f, 0.6f}, {100, 20, 80, 60}},
        {"the right half", {0.5f, 0.0f, 0.5f, 1.0f}, {100, 0, 100, 100}},
        {"margin only", {0.0f, 0.0f, 0.25f, 1.0f}, {0, 0, 50, 100}},
    };
    std::string svg = MarginDrawing();
    auto sprite = SvgSprite(svg);
    for (const Case& c : cases) {
        SDL_Rect at{40, 30, c.pixels.w, c.pixels.h};
        Renderer::SetOverlayDraw([&](RenderBackend& b) {
            b.DrawSpriteRegion(*sprite, c.source, {float(at.x), float(Height - at.y - at.h), float(at.w), float(at.h)},
                               Color::White());
        });
        Renderer::DrawFrame();
        auto expected = Untrimmed(svg, c.pixels, {float(at.x), float(at.y), float(at.w), float(at.h)}, 0, SDL_FLIP_NONE,
                                  {255, 255, 255, 255});
        EXPECT_EQ(Differing(*expected), 0) << c.name;
    }
    Renderer::SetOverlayDraw({});
}

// Pictures drawn in every mirroring at two sizes, as the map's border pieces are: once
// their copies are made, further frames make none.
TEST_F(TrimmedDrawingTest, AStillFrameMakesNoCopies) {
    auto sprite = SvgSprite(MarginDrawing());
    int k = 0;
    for (float size : {0.4f, 0.5f})
        for (Vector3 mirror : {Vector3{1, 1, 1}, Vector3{-1, 1, 1}, Vector3{1, -1, 1}, Vector3{-1, -1, 1}}) {
            Object* o = CreateObject("Piece");
            o->SetLocalPosition({-2.5f + 1.7f * (k % 4), -1.0f + 2.0f * (k / 4), 0});
            o->SetLocalScale({mirror.x * size, mirror.y * size, 1});
            o->AddComponent<SpriteRenderer>(sprite);
            ++k;
        }
    Renderer::DrawFrame();
    uint64_t made = backend->CopiesMade();
    EXPECT_EQ(made, 8u);
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawFrame();
    EXPECT_EQ(backend->CopiesMade(), made);
}

// At the farthest zoom of a small window a picture is shrunk more than six times from the
// old double-size raster, and fine lines came out as solid pixels beside gaps. Vertical
// lines one unit wide every ten units must come out as an even grey: a tenth of white.
TEST_F(TrimmedDrawingTest, FineLinesStayEvenAtTheFarthestZoom) {
    std::string lines = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 400 200">)";
    for (int x = 0; x < 400; x += 10)
        lines += "<rect x=\"" + std::to_string(x) + "\" y=\"0\" width=\"1\" height=\"200\" fill=\"#fff\"/>";
    lines += "</svg>";
    Object* o = CreateObject("Lines");
    o->AddComponent<SpriteRenderer>(SvgSprite(lines));
    // 30 pixels a world unit (a 600-pixel window at orthographic size 10): 0.3 pixels a
    // drawing unit, so the picture covers x 100..220.
    Camera::Main()->SetOrthographicSize(3.0f);
    Camera::Main()->SetBackgroundColour(Color::Black());
    Renderer::DrawFrame();
    double total = 0;
    int highest = 0;
    for (int x = 102; x < 218; ++x) {
        int v = backend->At(x, 90).r;
        total += v;
        highest = std::max(highest, v);
    }
    EXPECT_NEAR(total / 116.0, 25.5, 6.0);
    EXPECT_LT(highest, 128);
}

}  // namespace

namespace {
// A scene of three drawings, each drawn by several renderers at one size, seen by the
// offscreen renderer with its rasters kept in a folder of the test's own.
class KeptRasterSceneTest : public SpriteCacheTest {
protected:
    void BuildScene() {
        Object* cameraObject = CreateObject("Main Camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(3.0f);
        const char* colours[] = {"#d02020", "#20d020", "#2020d0"};
        for (int k = 0; k < 3; ++k) {
            auto sprite = SvgSprite(MarginDrawing(colours[k]));
            for (int i = 0; i < 4; ++i) {
                Object* o = CreateObject("Piece");
                o->SetLocalPosition({-4.0f + 2.5f * i, -2.0f + 2.0f * k, 0});
                o->AddComponent<SpriteRenderer>(sprite);
            }
        }
    }
    std::vector<OffscreenRenderBackend::Pixel> Frame(OffscreenRenderBackend& backend) {
        Renderer::SetBackend(&backend);
        Renderer::DrawFrame();
        std::vector<OffscreenRenderBackend::Pixel> pixels;
        for (int y = 0; y < 180; y += 3)
            for (int x = 0; x < 320; x += 3) pixels.push_back(backend.At(x, y));
        return pixels;
    }
    void TearDown() override {
        Renderer::SetBackend(nullptr);
        SpriteCacheTest::TearDown();
    }
    Camera* camera = nullptr;
};

TEST_F(KeptRasterSceneTest, EachDrawingIsRasterisedOnceAndALaterRendererReadsItBack) {
    BuildScene();
    auto start = SpriteRaster::GetCounts();
    OffscreenRenderBackend first(320, 180);
    std::vector<OffscreenRenderBackend::Pixel> drawn = Frame(first);
    Frame(first);  // a still frame makes nothing
    auto afterFirst = SpriteRaster::GetCounts();
    EXPECT_EQ(afterFirst.rasterised, start.rasterised + 3);
    EXPECT_EQ(afterFirst.readFromCache, start.readFromCache);

    // A new renderer has none of the first one's pictures, as in a new process.
    OffscreenRenderBackend second(320, 180);
    EXPECT_EQ(Frame(second), drawn);
    auto afterSecond = SpriteRaster::GetCounts();
    EXPECT_EQ(afterSecond.rasterised, afterFirst.rasterised);
    EXPECT_EQ(afterSecond.readFromCache, afterFirst.readFromCache + 3);

    // Twice as close: another size, rasterised once for each drawing.
    camera->SetOrthographicSize(1.5f);
    Frame(second);
    EXPECT_EQ(SpriteRaster::GetCounts().rasterised, afterSecond.rasterised + 3);
}
}  // namespace
