#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/backend/OffscreenRenderBackend.h"

using namespace engine;

namespace {

// An opaque white picture as big as the screen, so the cut alone decides what is drawn.
std::shared_ptr<Sprite> White() {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "test/white";
    sprite->widthUnits = 200.0f;
    sprite->heightUnits = 120.0f;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    return sprite;
}

// A pointy-top hexagon around (x, y): half width w, half height 2q, corners from the top.
std::vector<Vector2> Hexagon(float x, float y, float w, float q) {
    return {{x, y + 2 * q}, {x + w, y + q}, {x + w, y - q}, {x, y - 2 * q}, {x - w, y - q}, {x - w, y + q}};
}

// Inside the convex polygon, away from its edges by more than a pixel.
bool WellInside(const std::vector<Vector2>& p, float x, float y) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        const float ex = b.x - a.x, ey = b.y - a.y;
        // Corners go clockwise on a y-up screen: inside is to the right of each edge.
        const float side = (ex * (a.y - y) - ey * (a.x - x)) / std::sqrt(ex * ex + ey * ey);
        if (side < 1.5f) return false;
    }
    return true;
}

}  // namespace

// Pictures cut to neighbouring cells meet edge to edge: a half-strength red wash over
// black, cut to cells that share their corners, leaves every pixel of the cells washed
// once (half red: 128 of 255, give or take SDL's rounding), none twice (191) and none
// left bare (0), whether drawn on the screen or into a transparent layer blended once.
// Cases: hexagons side by side and one above the other at corners off the pixel grid,
// and two quadrilaterals sharing a slanted edge.
TEST(SpriteCutTest, NeighbouringCutsNeitherOverlapNorLeaveAGap) {
    struct Case {
        const char* name;
        std::vector<std::vector<Vector2>> shapes;
    };
    const float w = 27.4f, q = 13.7f;  // a cell of 54.8 pixels across
    const Case cases[] = {
        {"side by side", {Hexagon(60.3f, 60.2f, w, q), Hexagon(60.3f + 2 * w, 60.2f, w, q)}},
        {"rows", {Hexagon(60.3f, 40.6f, w, q), Hexagon(60.3f + w, 40.6f + 3 * q, w, q),
                  Hexagon(60.3f + 2 * w, 40.6f, w, q)}},
        {"slanted", {{{20.2f, 10.4f}, {20.2f, 110.7f}, {90.6f, 110.7f}, {120.3f, 10.4f}},
                     {{120.3f, 10.4f}, {90.6f, 110.7f}, {180.1f, 110.7f}, {180.1f, 10.4f}}}},
    };
    OffscreenRenderBackend backend(200, 120);
    ASSERT_TRUE(backend.IsReady());
    const std::shared_ptr<Sprite> white = White();
    const Color halfRed{1.0f, 0.0f, 0.0f, 0.5f};
    for (const Case& c : cases)
        for (bool layer : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (layer ? ", in a layer" : ", on the screen"));
            backend.BeginFrame(Color::Black());
            uint32_t id = 0;
            if (layer) {
                id = backend.CreateLayer(200, 120, true);
                ASSERT_NE(id, 0u);
                ASSERT_TRUE(backend.BeginLayer(id, Color::Black()));
            }
            for (const auto& shape : c.shapes)
                backend.DrawSpriteCut(*white, {100, 60}, {200, 120}, 0.0f, false, false, halfRed, shape);
            if (layer) {
                backend.EndLayer();
                ASSERT_TRUE(backend.DrawLayer(id, {0, 0, 200, 120}));
            }
            backend.EndFrame();
            // Every pixel well inside one of the shapes.
            int washed = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 200; ++x) {
                    const float cx = x + 0.5f, cy = y + 0.5f;
                    bool inside = false;
                    for (const auto& shape : c.shapes) inside = inside || WellInside(shape, cx, cy);
                    if (!inside) continue;
                    ++washed;
                    const int r = backend.At(x, y).r;
                    ASSERT_NEAR(r, 128, 1) << "at " << x << ", " << y;
                }
            EXPECT_GT(washed, 2000);
            // Across every shared edge: the pixels on a line from one shape's centre to the
            // next one's are all washed once.
            for (size_t i = 0; i + 1 < c.shapes.size(); ++i) {
                auto centre = [](const std::vector<Vector2>& s) {
                    Vector2 m{0, 0};
                    for (const Vector2& p : s) m = {m.x + p.x / s.size(), m.y + p.y / s.size()};
                    return m;
                };
                const Vector2 a = centre(c.shapes[i]), b = centre(c.shapes[i + 1]);
                for (int k = 0; k <= 200; ++k) {
                    const float t = k / 200.0f;
                    const int x = static_cast<int>(a.x + (b.x - a.x) * t), y = static_cast<int>(a.y + (b.y - a.y) * t);
                    ASSERT_NEAR(backend.At(x, y).r, 128, 1) << "between shapes " << i << " and " << i + 1 << " at " << x
                                                           << ", " << y;
                }
            }
            if (layer) backend.FreeLayer(id);
        }
}
