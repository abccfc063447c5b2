#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "OffscreenGameScene.h"
#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/backend/OffscreenRenderBackend.h"
#include "map/HexTileParent.h"

// The map's still layers drawn through cached chunk pictures must show what drawing
// every sprite one by one shows. Each case draws the game scene (so the chunks hold
// the old look), changes what the player sees, then draws the same frame both ways and
// compares the screens. A pixel matches when one of the other screen's pixels within
// one pixel of it is close: a chunk picture may place a sprite a pixel off.

namespace {

using Pixel = engine::OffscreenRenderBackend::Pixel;

struct Screen {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Screen Capture() {
    auto* backend = dynamic_cast<engine::OffscreenRenderBackend*>(engine::Renderer::Backend());
    Screen s;
    if (!backend) return s;
    s.width = backend->Width();
    s.height = backend->Height();
    s.pixels.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = backend->At(x, y);
    return s;
}

int Distance(const Pixel& a, const Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of a with no pixel of b within one pixel and within tolerance, plus the same
// the other way round.
size_t Mismatches(const Screen& a, const Screen& b, int tolerance) {
    auto oneWay = [tolerance](const Screen& p, const Screen& q) {
        size_t bad = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        int qx = x + dx, qy = y + dy;
                        if (qx < 0 || qy < 0 || qx >= q.width || qy >= q.height) continue;
                        near = Distance(p.At(x, y), q.At(qx, qy)) <= tolerance;
                    }
                if (!near) ++bad;
            }
        return bad;
    };
    return oneWay(a, b) + oneWay(b, a);
}

size_t Differing(const Screen& a, const Screen& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        if (Distance(a.pixels[i], b.pixels[i]) > 24) ++n;
    return n;
}

// Draws until every chunk in sight is made at the current scale.
void DrawUntilSettled() {
    for (int i = 0; i < 200; ++i) {
        engine::Renderer::DrawFrame();
        if (engine::Renderer::LastFrameStats().chunks.chunksWaiting == 0) return;
    }
}

HexTileParent* CellAtScreenCentre() {
    engine::Camera* camera = engine::Camera::Main();
    engine::Vector3 centre = camera->Owner()->Position();
    HexTileParent* best = nullptr;
    float bestDistance = 1e9f;
    for (auto& cell : Game::myMapOfHexes) {
        if (!cell) continue;
        engine::Vector3 p = cell->Position();
        float d = std::hypot(p.x - centre.x, p.y - centre.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = cell.get();
        }
    }
    return best;
}

class MapChunkPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());
        TapWelcomeButton();
        ASSERT_FALSE(Game::isAnyPanelVisible);
        engine::Renderer::SetMapChunks(true);
    }
    void TearDown() override {
        engine::Renderer::SetMapChunks(true);
        engine::SceneManager::UnloadEverything();
        engine::Platform::Shutdown();
        engine::App::ResetForTests();
    }
};

TEST_F(MapChunkPictureTest, CachedLayersDrawWhatSpritesDrawAfterAChange) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"season",
         [] {
             Game::IsWinter = !Game::IsWinter;
             for (auto& cell : Game::myMapOfHexes)
                 if (cell) cell->SetWinter(Game::IsWinter);
         }},
        {"fog",
         [] {
             HexTileParent* centre = CellAtScreenCentre();
             ASSERT_NE(centre, nullptr);
             // Fog goes from the cells round the middle, and covers the middle itself.
             for (HexTileParent* cell : centre->GetRoundHexes()) {
                 for (HexTileParent* outer : cell->GetRoundHexes()) outer->UncoverAllAround(1.0f);
             }
             if (engine::Object* cover = centre->MapCoveredTile.Get()) cover->SetActive(!cover->ActiveSelf());
         }},
        {"map building",
         [] {
             PlayerCity* city = Game::myPlayer ? Game::myPlayer->GetPlayerCity(0) : nullptr;
             ASSERT_NE(city, nullptr);
             HexTileParent* home = Game::GetHex(city->HexId);
             ASSERT_NE(home, nullptr);
             int site = HexTileParent::GetRightTile(city->HexId);
             ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, site));
             engine::Camera::Main()->Owner()->SetPosition(
                 {home->Position().x, home->Position().y, engine::Camera::Main()->Owner()->Position().z});
         }},
        {"zoom in", [] { engine::Camera::Main()->SetOrthographicSize(3.0f); }},
        {"zoom out", [] { engine::Camera::Main()->SetOrthographicSize(11.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawUntilSettled();
        Screen before = Capture();
        ASSERT_GT(engine::Renderer::LastFrameStats().chunks.chunksDrawn, 0u) << "the map is not drawn through chunks";
        c.change();
        DrawUntilSettled();
        Screen cached = Capture();
        engine::Renderer::SetMapChunks(false);
        engine::Renderer::DrawFrame();
        Screen sprites = Capture();
        engine::Renderer::SetMapChunks(true);

        // The change shows, and the two ways agree on nearly every pixel. Covers are cut
        // exactly to their cells both ways, so where two of one band meet nothing differs;
        // what may is a stray pixel where a chunk's picture, placed on whole pixels, puts a
        // corner of two different covers half a pixel from where the screen does.
        EXPECT_GT(Differing(before, sprites), 500u);
        size_t bad = Mismatches(cached, sprites, 24);
        EXPECT_LE(bad, sprites.pixels.size() / 1000) << bad << " pixels differ";
    }
}

}  // namespace
