#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "engine/Camera.h"
#include "engine/Platform.h"
#include "map/MapTexts.h"
#include "units/EnemyTestSupport.h"

namespace {

using Pixel = engine::OffscreenRenderBackend::Pixel;

constexpr int ScreenW = 1280, ScreenH = 720;
// The camera's zoom limits and its starting size.
constexpr float Closest = 2.0f, Default = 6.0f, Farthest = 10.0f;

// Small maps with camps, nests and borders, drawn by the offscreen renderer.
class NestLookTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOffscreenMapCamera(ScreenW, ScreenH, Default, camera));
    }
    void TearDown() override {
        Game::IsWinter = false;
        engine::Platform::Shutdown();
        EnemyFixture::TearDown();
    }

    // Every cell discovered and in sight.
    static void Reveal() {
        SeeEverything();
        for (auto& hex : Game::myMapOfHexes) {
            hex->discoverPercentage = 1.0f;
            hex->UpdateVisibleMask();
        }
    }
    void LookAt(engine::Vector3 world, float size) {
        camera->Owner()->SetPosition({world.x, world.y, -10.0f});
        camera->SetOrthographicSize(size);
    }
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreen(world);
        return {s.x, s.y};
    }
    static Pixel PixelOf(int x, int y) { return OffscreenImage()->At(x, y); }

    engine::Camera* camera = nullptr;
};

// The territory border's gold line and the shade inside it read as one line: along rows
// crossing the edge, every pixel the border piece changes lies in one unbroken run (no
// strip of bare ground between the line and its shade, which showed as a second line).
TEST_F(NestLookTest, ABorderAndItsShadeMeetWithoutAGap) {
    // The largest screen, where the closest zoom shows the most of a drawing.
    engine::Platform::Shutdown();
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    options.width = 2560;
    options.height = 1440;
    ASSERT_TRUE(engine::Platform::Start(options)) << engine::Platform::Error();
    ASSERT_NO_FATAL_FAILURE(BuildMap(5, 5, std::vector<int>(25, MapTileFactory::Grass)));
    Reveal();
    const int owned = At(2, 2);
    Cell(owned).MakeSelectPieces();
    struct Edge {
        const char* name;
        int k;       // UL, UR, R, DR, DL, L
        float x, y;  // a point on the edge from the cell centre, world units
    };
    // A slanted edge and an upright one.
    const Edge edges[] = {{"UR", 1, 0.685f, 1.0275f}, {"L", 5, -1.37f, 0.0f}};
    for (bool winter : {false, true}) {
        SetSeasonLook(winter);
        for (const Edge& edge : edges) {
            engine::Object* piece = Cell(owned).SelectPiece(edge.k).Get();
            ASSERT_NE(piece, nullptr);
            for (float zoom : {Closest, Default, Farthest}) {
                const std::string tag =
                    std::string("border-") + edge.name + (winter ? "-winter-" : "-summer-") + std::to_string(int(zoom));
                SCOPED_TRACE(tag);
                const engine::Vector3 c = Cell(owned).Position();
                const engine::Vector3 on{c.x + edge.x, c.y + edge.y, 0.0f};
                LookAt(on, zoom);
                const engine::Vector2 at = Screen(on);
                const int reach = int(1440.0f / zoom * 0.15f) + 4;
                auto rows = [&](bool shown, const std::string& name) {
                    piece->SetActive(shown);
                    EXPECT_NO_FATAL_FAILURE(DrawAndSave(name));
                    std::vector<std::vector<Pixel>> lines;
                    for (int dy = -6; dy <= 6; dy += 3) {
                        std::vector<Pixel> line;
                        for (int dx = -reach; dx <= reach; ++dx)
                            line.push_back(PixelOf(int(at.x) + dx, int(at.y) + dy));
                        lines.push_back(line);
                    }
                    return lines;
                };
                // A first frame settles the cached map pictures at this view.
                ASSERT_NO_FATAL_FAILURE(DrawAndSave(tag + "-first.png"));
                const auto with = rows(true, tag + ".png");
                const auto without = rows(false, tag + "-without.png");
                piece->SetActive(false);
                for (size_t r = 0; r < with.size(); ++r) {
                    int first = -1, last = -1, gaps = 0;
                    for (size_t i = 0; i < with[r].size(); ++i)
                        if (ColourDistance(with[r][i], without[r][i]) > 12) {
                            if (first < 0) first = int(i);
                            last = int(i);
                        }
                    ASSERT_GE(first, 0) << "row " << r << ": the border is not drawn";
                    for (int i = first; i <= last; ++i)
                        gaps += ColourDistance(with[r][size_t(i)], without[r][size_t(i)]) <= 12 ? 1 : 0;
                    EXPECT_EQ(gaps, 0) << "row " << r << ": bare ground between the line and its shade";
                }
            }
        }
    }
}

// Two floating texts started together, at every zoom: the letters of the second stand clear
// of the first (no screen row holds letter pixels of both). Two yields of one cell, and a
// city's long shortage line with the wood of the lumber camp beside it.
TEST_F(NestLookTest, FloatingTextsStartedTogetherStandApart) {
    ASSERT_NO_FATAL_FAILURE(BuildMap(5, 5, std::vector<int>(25, MapTileFactory::Desert)));
    Reveal();
    struct Pair {
        const char* name;
        std::string first;
        MapTexts::TextType firstType;
        std::string second;
        MapTexts::TextType secondType;
        int secondColumn;  // the second text's cell, in the row of the first
    };
    const std::vector<Pair> pairs = {
        {"one cell", "+12.50", MapTexts::TextType::Gold, "+100000.00", MapTexts::TextType::Materials, 2},
        {"the next cell", "Za ma\u0142o \u017cywno\u015bci!", MapTexts::TextType::CityMsg, "+4.1",
         MapTexts::TextType::Materials, 3},
    };
    for (const Pair& pair : pairs)
        for (float zoom : {Closest, Default, Farthest}) {
            SCOPED_TRACE(std::string(pair.name) + " " + std::to_string(zoom));
            const engine::Vector3 at = Cell(At(2, 2)).Position();
            const engine::Vector3 next = Cell(At(pair.secondColumn, 2)).Position();
            MapTexts::KillAll();
            MapTexts::AddTextOnMap(pair.first, at, pair.firstType);
            MapTexts::AddTextOnMap(pair.second, next, pair.secondType);
            ASSERT_EQ(MapTexts::ActiveTexts.size(), 2u);
            engine::Object* first = MapTexts::ActiveTexts[0].obj.Get();
            engine::Object* second = MapTexts::ActiveTexts[1].obj.Get();
            LookAt(at, zoom);
            const engine::Vector2 a = Screen({at.x - 3.0f, at.y - 1.5f, 0.0f});
            const engine::Vector2 b = Screen({next.x + 2.0f, at.y + 1.5f, 0.0f});
            const int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
            const int y0 = std::max(0, int(std::min(a.y, b.y))), y1 = std::min(ScreenH - 1, int(std::max(a.y, b.y)));
            auto frame = [&](bool one, bool two, const std::string& name) {
                first->SetActive(one);
                second->SetActive(two);
                std::vector<Pixel> pixels;
                EXPECT_NO_FATAL_FAILURE(DrawAndSave(name));
                for (int y = y0; y <= y1; ++y)
                    for (int x = std::max(0, x0); x <= std::min(ScreenW - 1, x1); ++x) pixels.push_back(PixelOf(x, y));
                return pixels;
            };
            const std::string tag =
                "floating-texts-" + std::to_string(pair.secondColumn) + "-" + std::to_string(int(zoom));
            // After a zoom change the ground's pictures are made again a few a frame, and
            // frames differ while they are: let them settle before frames are compared.
            for (int settle = 0; settle < 12; ++settle) engine::Renderer::DrawFrame();
            ASSERT_NO_FATAL_FAILURE(DrawAndSave(tag + "-first.png"));
            const std::vector<Pixel> both = frame(true, true, tag + ".png");
            const std::vector<Pixel> none = frame(false, false, tag + "-none.png");
            const std::vector<Pixel> onlyFirst = frame(true, false, tag + "-one.png");
            const std::vector<Pixel> onlySecond = frame(false, true, tag + "-two.png");
            (void)both;
            const int width = std::min(ScreenW - 1, x1) - std::max(0, x0) + 1;
            std::vector<int> rowsOfFirst, rowsOfSecond;
            for (size_t i = 0; i < none.size(); ++i) {
                const int row = int(i) / width;
                if (ColourDistance(onlyFirst[i], none[i]) > 30) rowsOfFirst.push_back(row);
                if (ColourDistance(onlySecond[i], none[i]) > 30) rowsOfSecond.push_back(row);
            }
            ASSERT_FALSE(rowsOfFirst.empty());
            ASSERT_FALSE(rowsOfSecond.empty());
            const auto [lo1, hi1] = std::minmax_element(rowsOfFirst.begin(), rowsOfFirst.end());
            const auto [lo2, hi2] = std::minmax_element(rowsOfSecond.begin(), rowsOfSecond.end());
            EXPECT_TRUE(*hi1 < *lo2 || *hi2 < *lo1)
                << "rows " << *lo1 << ".." << *hi1 << " and " << *lo2 << ".." << *hi2 << " overlap";
        }
    MapTexts::KillAll();
}

enum class PlaceKind { Camp, ForestNest, RuinsNest };
struct PlaceCase {
    const char* name;
    PlaceKind kind;
    int terrain;
};
class PlaceUnderGarrison : public NestLookTest, public ::testing::WithParamInterface<PlaceCase> {};

// A camp or a nest with its garrison at home, in both seasons and at every zoom: the
// place's picture stays in sight around the figures standing on it. Measured from four
// frames of one moment: the picture's own pixels (without the figures), and those of them
// that still show with the figures drawn over them. At least three fifths of the picture
// stay in sight, and a fifth stands above the figures' heads, where nothing covers it.
// (Before the nest ruins stood in the upper half of their cell, none of them did.)
TEST_P(PlaceUnderGarrison, StaysInSight) {
    const PlaceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildMap(5, 5, std::vector<int>(25, c.terrain)));
    Reveal();
    const int home = At(2, 2);
    CityBase* place = nullptr;
    engine::Object* picture = nullptr;
    if (c.kind == PlaceKind::Camp) {
        EnemyCamp* camp = Camp(home);
        ASSERT_NE(camp, nullptr);
        camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
        place = camp;
        picture = camp->Owner()->FindChild("Town");
    } else {
        // A generated map has a forest on every grass cell, so a forest nest's picture
        // joins its neighbours' on all sides.
        if (c.kind == PlaceKind::ForestNest) {
            for (int i = 0; i < 25; ++i)
                if (i != home) Cell(i).AddForest(0.5f);
            for (auto& cell : Game::myMapOfHexes) cell->UpdateFeatures();
        }
        SpiderNest* nest = Nest(home);
        ASSERT_NE(nest, nullptr);
        // The first spawn of a nest is its queen, the widest figures.
        nest->AddUnit(spiders.get(), UnitID::ENEMY_SPIDER2);
        place = nest;
        HexTile* tile = Cell(home).hexTile.Get();
        HexAdditionalFeature* feature = tile->GetAdditionalFeature(
            c.kind == PlaceKind::ForestNest ? CommonAssets::MapFeatures::Tree : CommonAssets::MapFeatures::Ruins2);
        ASSERT_NE(feature, nullptr);
        picture = feature->GameObj.Get();
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(place->mUnits.size(), 1u);
    MapEnemy::UpdateAllEnemyVisibility();
    engine::Object* garrison = place->mUnits.front()->visibleUnit.Get();
    ASSERT_NE(garrison, nullptr);
    ASSERT_TRUE(garrison->ActiveInHierarchy());

    for (bool winter : {false, true}) {
        SetSeasonLook(winter);
        for (float zoom : {Closest, Default, Farthest}) {
            const std::string tag =
                std::string(c.name) + "-" + (winter ? "winter" : "summer") + "-" + std::to_string(int(zoom));
            SCOPED_TRACE(tag);
            // The season's look still reaches the lifted nest picture.
            if (c.kind == PlaceKind::RuinsNest) {
                EXPECT_EQ(SpritePath(picture),
                          winter ? "Map/buildings/nest/SpiderNestWinter" : "Map/buildings/nest/N1NestSummer2");
            }
            const engine::Vector3 centre = Cell(home).Position();
            LookAt(centre, zoom);
            // The screen box the place and its figures can reach.
            const engine::Vector2 a = Screen({centre.x - 1.6f, centre.y - 1.0f, 0.0f});
            const engine::Vector2 b = Screen({centre.x + 1.6f, centre.y + 2.0f, 0.0f});
            const int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
            const int y0 = int(std::min(a.y, b.y)), y1 = int(std::max(a.y, b.y));
            // Screen rows grow upward when a point higher in the world has a larger y.
            const bool upIsLarger = b.y > a.y;
            auto frame = [&](bool withPicture, bool withGarrison, const char* what) {
                picture->SetActive(withPicture);
                garrison->SetActive(withGarrison);
                std::vector<Pixel> pixels;
                EXPECT_NO_FATAL_FAILURE(DrawAndSave("place-" + tag + "-" + what + ".png"));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) pixels.push_back(PixelOf(x, y));
                return pixels;
            };
            const std::vector<Pixel> ground = frame(false, false, "ground");
            const std::vector<Pixel> alone = frame(true, false, "alone");
            const std::vector<Pixel> figures = frame(false, true, "figures");
            const std::vector<Pixel> both = frame(true, true, "both");
            picture->SetActive(true);
            garrison->SetActive(true);
            const int width = x1 - x0 + 1;
            int footprint = 0, inSight = 0, aboveHeads = 0;
            // The figures' highest screen row.
            int top = upIsLarger ? y0 - 1 : y1 + 1;
            for (size_t i = 0; i < ground.size(); ++i)
                if (ColourDistance(figures[i], ground[i]) > 30) {
                    const int y = y0 + int(i) / width;
                    top = upIsLarger ? std::max(top, y) : std::min(top, y);
                }
            for (size_t i = 0; i < ground.size(); ++i) {
                if (ColourDistance(alone[i], ground[i]) <= 30) continue;
                ++footprint;
                if (ColourDistance(both[i], figures[i]) <= 30) continue;
                ++inSight;
                const int y = y0 + int(i) / width;
                aboveHeads += (upIsLarger ? y > top : y < top) ? 1 : 0;
            }
            ASSERT_GT(footprint, 100) << "the picture is not drawn";
            EXPECT_GE(inSight * 5, footprint * 3) << inSight << " of " << footprint << " pixels in sight";
            EXPECT_GE(aboveHeads * 5, footprint) << aboveHeads << " of " << footprint << " above the figures";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceUnderGarrison,
                         ::testing::Values(PlaceCase{"camp", PlaceKind::Camp, MapTileFactory::Grass},
                                           PlaceCase{"forest_nest", PlaceKind::ForestNest, MapTileFactory::Grass},
                                           PlaceCase{"ruins_nest", PlaceKind::RuinsNest, MapTileFactory::Desert},
                                           PlaceCase{"mountain_nest", PlaceKind::RuinsNest, MapTileFactory::Mountain}),
                         [](const ::testing::TestParamInfo<PlaceCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
