#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/backend/OffscreenRenderBackend.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Plain(uint8_t r, uint8_t g, uint8_t b) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "test/plain";
    sprite->widthUnits = 8.0f;
    sprite->heightUnits = 8.0f;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    return sprite;
}

using Pixel = OffscreenRenderBackend::Pixel;

// Layer number i's own clear colour: no two of them alike, none white or red.
Color ClearOf(int i) { return {(40 + 3 * i) / 255.0f, (200 - 2 * i) / 255.0f, (10 + i) / 255.0f, 1.0f}; }
Pixel PixelOf(Color c) {
    return {RenderBackend::ToByte(c.r), RenderBackend::ToByte(c.g), RenderBackend::ToByte(c.b), 255};
}

}  // namespace

// Many layers at once, more than one texture holds, each 260 by 20 pixels: a white
// rectangle over its lower left quarter and a red one over its upper right, both reaching
// 20 pixels past the layer's edges. Copied to the screen side by side, every layer shows its
// own quarters and, elsewhere, its own clear colour (an opaque layer) or the screen's
// grey under it (a transparent one): nothing drawn into one layer lands in another.
// The same after half of them are freed and made again with new colours, and when one
// is stretched to twice its size.
TEST(LayerPageTest, EveryLayerKeepsItsOwnPixels) {
    struct Case {
        const char* name;
        bool transparent;
    };
    const Case cases[] = {{"opaque", false}, {"transparent", true}};
    const Pixel white{255, 255, 255, 255}, red{255, 0, 0, 255}, grey{90, 90, 90, 255};
    const Color screen{90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1.0f};
    const std::shared_ptr<Sprite> whiteSprite = Plain(255, 255, 255);
    const std::shared_ptr<Sprite> redSprite = Plain(255, 0, 0);
    constexpr int W = 260, H = 20, across = 4, count = 24;  // four across, six up
    OffscreenRenderBackend backend(W * across, H * count / across);
    ASSERT_TRUE(backend.IsReady());
    ASSERT_TRUE(backend.HasLayers());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> ids(count, 0);
        std::vector<int> colour(count, 0);  // which clear colour each layer was made with
        auto make = [&](int i, int colourNumber) {
            ids[static_cast<size_t>(i)] = backend.CreateLayer(W, H, c.transparent);
            ASSERT_NE(ids[static_cast<size_t>(i)], 0u);
            colour[static_cast<size_t>(i)] = colourNumber;
            ASSERT_TRUE(backend.BeginLayer(ids[static_cast<size_t>(i)], ClearOf(colourNumber)));
            EXPECT_EQ(backend.Width(), W);
            EXPECT_EQ(backend.Height(), H);
            // From 20 pixels outside the layer to its middle, and from the middle on.
            backend.DrawSprite(*whiteSprite, {(W / 2 - 20) / 2.0f, (H / 2 - 20) / 2.0f}, {W / 2 + 20, H / 2 + 20}, 0.0f,
                               false, false, Color::White());
            backend.DrawSprite(*redSprite, {(W / 2 + W + 20) / 2.0f, (H / 2 + H + 20) / 2.0f}, {W / 2 + 20, H / 2 + 20},
                               0.0f, false, false, Color::White());
            backend.EndLayer();
        };
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            backend.BeginFrame(screen);
            for (int i = 0; i < count; ++i)
                ASSERT_TRUE(backend.DrawLayer(ids[static_cast<size_t>(i)], {static_cast<float>(i % across * W),
                                                                            static_cast<float>(i / across * H), W, H}));
            backend.EndFrame();
            for (int i = 0; i < count; ++i) {
                const Pixel elsewhere = c.transparent ? grey : PixelOf(ClearOf(colour[static_cast<size_t>(i)]));
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const Pixel want = x < W / 2 && y < H / 2 ? white : x >= W / 2 && y >= H / 2 ? red : elsewhere;
                        const Pixel got = backend.At(i % across * W + x, i / across * H + y);
                        ASSERT_EQ(got, want) << "layer " << i << " at " << x << ", " << y << ": " << int(got.r) << " "
                                             << int(got.g) << " " << int(got.b);
                    }
            }
        };
        for (int i = 0; i < count; ++i) make(i, i);
        check("all made");
        for (int i = 0; i < count; i += 2) backend.FreeLayer(ids[static_cast<size_t>(i)]);
        for (int i = 0; i < count; i += 2) make(i, count - 1 - i);
        check("half made again");

        // Stretched: every pixel twice as wide and high, still only its own.
        backend.BeginFrame(screen);
        ASSERT_TRUE(backend.DrawLayer(ids[7], {0, 0, 2 * W, 2 * H}));
        backend.EndFrame();
        const Pixel elsewhere = c.transparent ? grey : PixelOf(ClearOf(colour[7]));
        for (int y = 0; y < 2 * H; ++y)
            for (int x = 0; x < 2 * W; ++x) {
                const Pixel want = x < W && y < H ? white : x >= W && y >= H ? red : elsewhere;
                ASSERT_EQ(backend.At(x, y), want) << "stretched, at " << x << ", " << y;
            }
        EXPECT_EQ(backend.At(2 * W + 1, 10), grey);
        EXPECT_GT(backend.LayerPageCount(), 1u);

        // The textures go with the last of their layers.
        for (uint32_t id : ids) backend.FreeLayer(id);
        EXPECT_EQ(backend.LayerPageCount(), 0u);
    }
}
