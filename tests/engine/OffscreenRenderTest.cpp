/*
 * Renders small scenes through Renderer into an off-screen SDL back-end and reads single pixels
 * back, so colour, flip, alpha, clipping, text and PNG saving are judged by the finished picture.
 * The fixture owns the back-end and lends Renderer a plain pointer to it, next to a main camera
 * placed in front of the sprites. A test builds its objects, draws a frame and then samples points
 * whose colour follows from the scale of 18 pixels a world unit. Because the pointers are only
 * lent, TearDown detaches them before it frees the back-end.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "EngineTest.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/backend/OffscreenRenderBackend.h"
#include "engine/backend/SdlTextRenderer.h"
#include "engine/backend/TextRenderer.h"

using namespace engine;
using Pixel = OffscreenRenderBackend::Pixel;

// Real pixels from SDL's software renderer: 320×180, orthographic size 5, so 18 pixels a
// world unit and the world origin at pixel (160, 90). The background is black.
class OffscreenRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_unique<OffscreenRenderBackend>(320, 180);
        // A fatal failure here makes gtest skip the test body, so no test draws through a back-end
        // that failed to start.
        ASSERT_TRUE(backend->IsReady());
        Renderer::SetBackend(backend.get());
        Object* cameraObject = CreateObject("Main Camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetBackgroundColour(Color::Black());
    }
    void TearDown() override {
        // Renderer holds a plain pointer, so it is detached first; the back-end itself is freed
        // last, after the base class has cleaned up.
        Renderer::SetBackend(nullptr);
        TextRenderer::SetCurrent(nullptr);
        EngineTest::TearDown();
        backend.reset();
    }

    // Two world units square: the left half red, the right half blue.
    static std::shared_ptr<Sprite> HalfAndHalf() {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = "test/halves";
        // 100 drawing units make one world unit, so 200 is two world units, or 36 pixels on this
        // screen. The 40×40 surface below sets only the detail of the picture, not its size in the
        // world.
        sprite->widthUnits = 200;
        sprite->heightUnits = 200;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 20, 40}, right{20, 0, 20, 40};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        // SDL_FreeSurface is the deleter, so the surface goes when its last holder lets go of it.
        sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
        return sprite;
    }
    SpriteRenderer* AddHalves() {
        Object* o = CreateObject("Halves");
        return o->AddComponent<SpriteRenderer>(HalfAndHalf());
    }

    std::unique_ptr<OffscreenRenderBackend> backend;
    Camera* camera = nullptr;
};

// The sprite covers x from 142 to 178, so the samples at 151 and 169 lie in the middle of each
// half, clear of scaled edges, and 130 lies outside it on the background. The tint multiplies
// channel by channel: red stays red under (1, 0, 0), while blue turns black.
TEST_F(OffscreenRenderTest, ColourFlipAndAlphaReachThePixels) {
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        const char* name;
        bool flip;
        Color colour;
        Pixel left, right;
    };
    const Case cases[] = {
        {"plain", false, Color::White(), red, blue},
        {"flipped", true, Color::White(), blue, red},
        {"alpha above one draws opaque", false, {1, 1, 1, 1.5f}, red, blue},
        {"tint", false, {1, 0, 0, 1}, red, {0, 0, 0, 255}},
    };
    SpriteRenderer* r = AddHalves();
    for (const Case& c : cases) {
        // One renderer serves every case, so both flip and colour are set each time and nothing
        // carries over from the case before.
        r->SetFlipX(c.flip);
        r->SetColour(c.colour);
        Renderer::DrawFrame();
        EXPECT_EQ(backend->At(160 - 9, 90), c.left) << c.name;
        EXPECT_EQ(backend->At(160 + 9, 90), c.right) << c.name;
        EXPECT_EQ(backend->At(160 - 30, 90), (Pixel{0, 0, 0, 255})) << c.name;
    }
    r->SetColour({1, 1, 1, 0.5f});
    Renderer::DrawFrame();
    Pixel half = backend->At(160 - 9, 90);
    // Half of 255 over black is 127.5; the tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.b, 0);
}

TEST_F(OffscreenRenderTest, ClipRectanglesNestAndPop) {
    Renderer::SetOverlayDraw([](RenderBackend& b) {
        b.PushClipRect({10, 10, 100, 100});
        b.PushClipRect({50, 50, 100, 100});  // meets the first in (50..110, 50..110)
        // The fill covers the whole screen, so the green that remains shows exactly where the clip
        // lets it through.
        b.FillRect({0, 0, 320, 180}, {0, 1, 0, 1});
        b.PopClipRect();
        b.PopClipRect();
        // This square lies outside both clips and can appear only if the two pops restored the
        // unclipped screen.
        b.FillRect({300, 0, 20, 20}, {1, 1, 1, 1});
    });
    Renderer::DrawFrame();
    // The overlay hook lives in Renderer, not in the test, so it is emptied before the test ends.
    Renderer::SetOverlayDraw({});
    const Pixel green{0, 255, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(backend->At(60, 60), green);
    EXPECT_EQ(backend->At(105, 105), green);
    EXPECT_EQ(backend->At(30, 30), black);    // inside the first clip only
    EXPECT_EQ(backend->At(120, 120), black);  // inside the second only
    EXPECT_EQ(backend->At(310, 10), (Pixel{255, 255, 255, 255}));
}

TEST_F(OffscreenRenderTest, TexturesAreMadeAgainForANewRenderer) {
    SpriteRenderer* r = AddHalves();
    Renderer::DrawFrame();
    EXPECT_EQ(backend->LiveTextureCount(), 1u);
    // The old renderer goes with its textures; the sprite's slot must not be reused.
    backend = std::make_unique<OffscreenRenderBackend>(320, 180);
    Renderer::SetBackend(backend.get());
    r->SetFlipX(false);
    Renderer::DrawFrame();
    EXPECT_EQ(backend->At(160 - 9, 90), (Pixel{255, 0, 0, 255}));
}

// Counts clearly yellow pixels in a band around the screen's centre instead of comparing glyph
// shapes. The thresholds leave out dim edge pixels, and the corner sample shows that the text did
// not fill the screen.
TEST_F(OffscreenRenderTest, WorldTextIsDrawnInItsColour) {
    SdlTextRenderer text;
    ASSERT_TRUE(text.IsReady());
    TextRenderer::SetCurrent(&text);
    Object* o = CreateObject("Label");
    o->AddComponent<TextLabel>("HHHH", 2.0f, Color{1, 1, 0, 1});
    Renderer::DrawFrame();
    int yellow = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 60; x < 260; ++x) {
            Pixel p = backend->At(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(backend->At(5, 5), (Pixel{0, 0, 0, 255}));
}

TEST_F(OffscreenRenderTest, ScreenshotIsAPng) {
    AddHalves();
    // The process id keeps test runs going on at the same time from sharing a file.
    std::string file = (std::filesystem::temp_directory_path() / ("tarnhollow_offscreen_test_" + std::to_string(::getpid()) + ".png")).string();
    // A file left from an earlier run would let the existence check pass without a save.
    std::filesystem::remove(file);
    ASSERT_TRUE(Renderer::DrawFrameAndSave(file));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
    LogCapture log;
    // The folder does not exist, so the save has to return false and also log why.
    EXPECT_FALSE(Renderer::DrawFrameAndSave("/nonexistent-folder/x.png"));
    EXPECT_TRUE(log.Contains("Screenshot could not be written"));
}
