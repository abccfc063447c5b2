#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "EngineTest.h"
#include "engine/Camera.h"
#include "engine/MapChunkCache.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/backend/OffscreenRenderBackend.h"

using namespace engine;
using Pixel = OffscreenRenderBackend::Pixel;

// 320×180 pixels, orthographic size 5: 18 pixels a world unit. The camera looks at
// (2, 2), the middle of chunk (0, 0); chunk (1, 0) is to its right.
class MapChunkCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_unique<OffscreenRenderBackend>(320, 180);
        ASSERT_TRUE(backend->IsReady());
        ASSERT_TRUE(backend->HasLayers());
        Renderer::SetBackend(backend.get());
        Renderer::SetMapChunks(true);
        Object* cameraObject = CreateObject("Main Camera");
        cameraObject->SetLocalPosition({2, 2, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetBackgroundColour(Color::Black());
    }
    void TearDown() override {
        Renderer::SetBackend(nullptr);
        Renderer::SetMapChunks(true);
        EngineTest::TearDown();
        backend.reset();
    }

    // An opaque white square `units` world units wide, tinted by the renderer's colour.
    static std::shared_ptr<Sprite> Square(float units) {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = "test/square";
        sprite->widthUnits = units * 100.0f;
        sprite->heightUnits = units * 100.0f;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
        return sprite;
    }
    SpriteRenderer* Add(const char* name, Vector3 at, float units, Color colour, bool still) {
        Object* o = CreateObject(name);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>(Square(units));
        r->SetColour(colour);
        r->SetStillLayer(still);
        return r;
    }
    // The screen pixel of a world point.
    Pixel At(float x, float y) const {
        Vector3 s = camera->WorldToScreen({x, y, 0});
        return backend->At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<OffscreenRenderBackend> backend;
    Camera* camera = nullptr;
};

// Far to near: a still red ground, a moving green figure on it, a still blue piece in
// front of the figure, and a still yellow piece in the next chunk. The blue piece comes
// after something drawn one by one in its chunk, so it cannot go into the chunk's
// picture: drawn there, the figure would cover it.
TEST_F(MapChunkCacheTest, NothingCachedIsDrawnOverWhatComesBeforeItOneByOne) {
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    Add("Ground", {2, 2, 0}, 3.0f, {1, 0, 0, 1}, true);
    Add("Figure", {2, 2, -1}, 2.0f, {0, 1, 0, 1}, false);
    Add("Front", {2, 2, -2}, 1.0f, {0, 0, 1, 1}, true);
    Add("Next", {6, 2, 0}, 1.0f, {1, 1, 0, 1}, true);
    for (bool chunks : {true, false}) {
        SCOPED_TRACE(chunks ? "chunks" : "sprite by sprite");
        Renderer::SetMapChunks(chunks);
        Renderer::DrawFrame();
        EXPECT_EQ(At(2.0f, 2.0f), blue);
        EXPECT_EQ(At(2.75f, 2.0f), green);
        EXPECT_EQ(At(3.25f, 2.0f), red);
        EXPECT_EQ(At(6.0f, 2.0f), yellow);
        EXPECT_EQ(At(4.6f, 2.0f), (Pixel{0, 0, 0, 255}));
    }
    Renderer::SetMapChunks(true);
    Renderer::DrawFrame();
    const MapChunkCache::Stats& stats = Renderer::LastFrameStats().chunks;
    EXPECT_EQ(stats.cachedItems, 2u);  // the ground and the next chunk's piece
    EXPECT_EQ(stats.looseItems, 2u);   // the figure and the piece in front of it
    EXPECT_EQ(stats.chunksDrawn, 2u);
}

// A chunk's picture is made again when one of its members changes look or place, or when
// the zoom has settled at a new scale (a few a frame), and at no other time.
TEST_F(MapChunkCacheTest, OnlyChangedChunksAreMadeAgain) {
    SpriteRenderer* ground = Add("Ground", {2, 2, 0}, 3.0f, {1, 0, 0, 1}, true);
    SpriteRenderer* next = Add("Next", {6, 2, 0}, 1.0f, {1, 1, 0, 1}, true);
    Add("Figure", {-3, 2, -1}, 1.0f, {0, 1, 0, 1}, false);
    Renderer::DrawFrame();
    EXPECT_EQ(Renderer::LastFrameStats().chunks.chunksMade, 2u);

    struct Step {
        const char* name;
        void (*change)(MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer*);
        size_t made, stretched, waiting;
    };
    const Step steps[] = {
        {"nothing changes", [](MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer*) {}, 0, 0, 0},
        {"a figure moves elsewhere",
         [](MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer*) {
             Find("Figure")->SetLocalPosition({-3.5f, 2, -1});
         },
         0, 0, 0},
        {"a colour in one chunk",
         [](MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer* n) {
             n->SetColour({0, 1, 1, 1});
         },
         1, 0, 0},
        {"a piece moves",
         [](MapChunkCacheTest&, SpriteRenderer* g, SpriteRenderer*) {
             g->Owner()->SetLocalPosition({2.1f, 2, 0});
         },
         1, 0, 0},
        {"a piece hides", [](MapChunkCacheTest&, SpriteRenderer* g, SpriteRenderer*) { g->Owner()->SetActive(false); },
         0, 0, 0},
        {"the background changes: every picture starts from it",
         [](MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer*) {
             Camera::Main()->SetBackgroundColour({0, 0, 0.2f, 1});
         },
         1, 0, 0},
        {"the zoom changes: stretched",
         [](MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer*) { Camera::Main()->SetOrthographicSize(4.0f); }, 0, 1,
         1},
        {"the zoom has settled: made again", [](MapChunkCacheTest&, SpriteRenderer*, SpriteRenderer*) {}, 1, 0, 0},
    };
    for (const Step& step : steps) {
        step.change(*this, ground, next);
        Renderer::DrawFrame();
        const MapChunkCache::Stats& stats = Renderer::LastFrameStats().chunks;
        EXPECT_EQ(stats.chunksMade, step.made) << step.name;
        EXPECT_EQ(stats.chunksStretched, step.stretched) << step.name;
        EXPECT_EQ(stats.chunksWaiting, step.waiting) << step.name;
    }
    // The picture follows every change: the next piece is cyan, the ground hidden.
    EXPECT_EQ(At(6.0f, 2.0f), (Pixel{0, 255, 255, 255}));
    EXPECT_EQ(At(2.0f, 2.0f), (Pixel{0, 0, 51, 255}));
    EXPECT_EQ(At(6.0f, 3.2f), (Pixel{0, 0, 51, 255}));  // in the next chunk's picture, beside its piece
}

// A fully transparent figure (a cloud fading in starts so) draws no pixel, so what comes
// after it may still go into the chunk; once it shows, it may not.
TEST_F(MapChunkCacheTest, AFigureThatDrawsNothingKeepsNothingOut) {
    Add("Ground", {2, 2, 0}, 3.0f, {1, 0, 0, 1}, true);
    SpriteRenderer* cloud = Add("Cloud", {2, 2, -1}, 2.0f, {0, 1, 0, 0}, false);
    Add("Cover", {2, 2, -2}, 1.0f, {0, 0, 1, 1}, true);
    Renderer::DrawFrame();
    EXPECT_EQ(Renderer::LastFrameStats().chunks.cachedItems, 2u);
    EXPECT_EQ(Renderer::LastFrameStats().chunks.looseItems, 0u);
    cloud->SetColour({0, 1, 0, 0.5f});
    Renderer::DrawFrame();
    EXPECT_EQ(Renderer::LastFrameStats().chunks.cachedItems, 1u);
    EXPECT_EQ(Renderer::LastFrameStats().chunks.looseItems, 2u);
    EXPECT_EQ(At(2.0f, 2.0f), (Pixel{0, 0, 255, 255}));
    EXPECT_NEAR(At(2.75f, 2.0f).g, 128, 2);
}

// The covers lie over things drawn one by one (a cloud) and under others (a unit), yet go
// into their chunks' own pictures, blended once between the two. Far to near: a still red
// ground, a moving green cloud, a half-strength blue cover cut to a square, a moving
// yellow unit. Every pixel shows what drawing them in that order shows.
TEST_F(MapChunkCacheTest, CoversGoIntoTheirOwnPictureBetweenWhatLiesUnderAndOverThem) {
    Add("Ground", {2, 2, 0}, 3.0f, {1, 0, 0, 1}, true);
    Add("Cloud", {1.5f, 2, -1}, 1.0f, {0, 1, 0, 1}, false);
    SpriteRenderer* cover = Add("Cover", {2, 2, -2}, 3.0f, {0, 0, 1, 0.5f}, true);
    cover->SetCut({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, {});
    cover->SetCoverLayer(true);
    Add("Unit", {2.5f, 2, -3}, 0.5f, {1, 1, 0, 1}, false);
    struct Spot {
        const char* name;
        float x, y;
        Pixel expected;
    };
    // Half blue over red: (128, 0, 128); over green: (0, 128, 128); outside the cut the
    // cover draws nothing. SDL rounds each 8-bit blend, twice through a picture: within 2.
    const Spot spots[] = {{"ground under the cover", 2.9f, 2.6f, {128, 0, 128, 255}},
                          {"cloud under the cover", 1.5f, 2.0f, {0, 128, 128, 255}},
                          {"unit over the cover", 2.5f, 2.0f, {255, 255, 0, 255}},
                          {"ground beside the cut", 3.3f, 2.0f, {255, 0, 0, 255}}};
    for (bool chunks : {true, false}) {
        SCOPED_TRACE(chunks ? "chunks" : "sprite by sprite");
        Renderer::SetMapChunks(chunks);
        Renderer::DrawFrame();
        for (const Spot& spot : spots) {
            const Pixel p = At(spot.x, spot.y);
            EXPECT_NEAR(p.r, spot.expected.r, 2) << spot.name;
            EXPECT_NEAR(p.g, spot.expected.g, 2) << spot.name;
            EXPECT_NEAR(p.b, spot.expected.b, 2) << spot.name;
        }
    }
    Renderer::SetMapChunks(true);
    Renderer::DrawFrame();
    const MapChunkCache::Stats& stats = Renderer::LastFrameStats().chunks;
    EXPECT_EQ(stats.cachedItems, 2u);  // the ground and the cover
    EXPECT_EQ(stats.looseItems, 2u);   // the cloud and the unit
    EXPECT_EQ(stats.chunksDrawn, 2u);  // chunk (0, 0): its ground and its covers
}

// The frame after a zoom change draws the pictures of the old scale stretched until they
// are made again. Side by side they must still fill the screen: a gap between two would
// show the background (or, between two covers' pictures, the unveiled ground) as a line
// along the chunk edge.
TEST_F(MapChunkCacheTest, StretchedPicturesMeetWithoutAGap) {
    // Ground over chunks -1..1 each way; a veil cut to the same square, kept in the covers'
    // own picture by a cloud under it far from the edges looked at.
    Add("Ground", {2, 2, 0}, 12.0f, {1, 1, 1, 1}, true);
    Add("Cloud", {-2.5f, -2.5f, -1}, 0.5f, {0, 1, 0, 1}, false);
    SpriteRenderer* cover = Add("Veil", {2, 2, -2}, 12.0f, {0, 0, 0, 0.5f}, true);
    cover->SetCut({{-6, -6}, {-6, 6}, {6, 6}, {6, -6}}, {});
    cover->SetCoverLayer(true);
    // Half black over white, rounded in 8 bits, twice through a picture.
    const int veiled = 128;
    for (float zoom : {6.85f, 4.3f, 9.9f, 3.1f}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        camera->SetOrthographicSize(5.0f);
        Renderer::DrawFrame();
        Renderer::DrawFrame();  // settled at the first scale
        camera->SetOrthographicSize(zoom);
        Renderer::DrawFrame();
        ASSERT_GT(Renderer::LastFrameStats().chunks.chunksStretched, 0u);
        // Every pixel of the veiled square away from its border and the cloud.
        Vector3 low = camera->WorldToScreen({-3.5f, -3.5f, 0}), high = camera->WorldToScreen({7.5f, 7.5f, 0});
        int x0 = std::max(0, static_cast<int>(std::min(low.x, high.x)) + 1);
        int x1 = std::min(319, static_cast<int>(std::max(low.x, high.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::min(low.y, high.y)) + 1);
        int y1 = std::min(179, static_cast<int>(std::max(low.y, high.y)) - 1);
        Vector3 cloud = camera->WorldToScreen({-2.5f, -2.5f, 0});
        int wrong = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (std::abs(x - cloud.x) < 12 && std::abs(y - cloud.y) < 12) continue;
                const Pixel p = backend->At(x, y);
                if (std::abs(p.r - veiled) > 3 || std::abs(p.g - veiled) > 3 || std::abs(p.b - veiled) > 3) {
                    if (wrong < 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g) << ","
                                      << int(p.b);
                    ++wrong;
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}
