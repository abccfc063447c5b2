#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "core/Game.h"
#include "engine/Camera.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "map/Clouds.h"
#include "map/HexTileParent.h"
#include "map/MapTextPlate.h"
#include "map/MapTexts.h"
#include "map/UncoverTileStrategy.h"

namespace {

using Pixel = engine::OffscreenRenderBackend::Pixel;

constexpr int ScreenW = 1280, ScreenH = 720;
// The camera's zoom limits and its starting size.
constexpr float Closest = 2.0f, Default = 6.0f, Farthest = 10.0f;

// The fog colour every band washes the cell with.
constexpr float FogR = 0x38, FogG = 0x41, FogB = 0x4c;

float Linear(float c) {
    c /= 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Pixel p) { return 0.2126f * Linear(p.r) + 0.7152f * Linear(p.g) + 0.0722f * Linear(p.b); }
float Contrast(Pixel a, Pixel b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Real maps drawn by the offscreen renderer at 1280x720, built from terrain codes.
class MapLookTest : public MapFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        ASSERT_NO_FATAL_FAILURE(StartOffscreenMapCamera(ScreenW, ScreenH, Default, camera));
        creator = engine::CreateObject("GameScene")->AddComponent<WorldCreator>();
    }
    void TearDown() override {
        Game::IsWinter = false;
        engine::Platform::Shutdown();
        MapFixture::TearDown();
    }

    void Build(int width, int height, const std::function<int(int col, int row)>& terrain) {
        std::vector<int> codes;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) codes.push_back(terrain(col, row));
        ASSERT_NO_FATAL_FAILURE(BuildMap(width, height, codes));
        for (int i = 0; i < width * height; ++i) Fog(i, 1.0f, true);
    }
    static void Fog(int index, float discovery, bool visible) {
        HexTileParent& cell = Cell(index);
        cell.discoverPercentage = discovery;
        cell.Visible = visible;
        cell.UpdateVisibleMask();
    }
    void LookAt(engine::Vector3 world, float size) {
        camera->Owner()->SetPosition({world.x, world.y, -10.0f});
        camera->SetOrthographicSize(size);
    }
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreen(world);
        return {s.x, s.y};
    }
    static Pixel At(float x, float y) { return OffscreenImage()->At(int(std::lround(x)), int(std::lround(y))); }

    // Draws until every chunk picture in sight is made at the current zoom, so that none
    // is a stretched picture of another zoom, then saves the frame.
    static void DrawSettled(const std::string& name) {
        for (int i = 0; i < 100; ++i) {
            engine::Renderer::DrawFrame();
            if (engine::Renderer::LastFrameStats().chunks.chunksWaiting == 0) break;
        }
        ASSERT_NO_FATAL_FAILURE(DrawAndSave(name));
    }

    // How much of the fog colour lies over each pixel of a line of pixels through a world
    // point (a row, or a column when down): from the frame with the covers and the same frame
    // without them, on the channel where ground and fog differ most. Pixels where ground
    // and fog are too alike to tell are NAN.
    std::vector<float> VeilThrough(engine::Vector3 world, bool down, const std::string& name) {
        const engine::Vector2 mid = Screen(world);
        const int reach = 14;
        auto line = [&] {
            std::vector<Pixel> pixels;
            for (int d = -reach; d <= reach; ++d) pixels.push_back(down ? At(mid.x, mid.y + d) : At(mid.x + d, mid.y));
            return pixels;
        };
        EXPECT_NO_FATAL_FAILURE(DrawSettled(name + "-fog.png"));
        const std::vector<Pixel> fogged = line();
        std::vector<std::pair<engine::Object*, bool>> covers;
        for (const auto& hex : Game::myMapOfHexes)
            for (engine::Object* cover : {hex->MapCoveredTile.Get(), hex->MapCoveredTileNotVisible.Get()})
                if (cover) {
                    covers.emplace_back(cover, cover->ActiveSelf());
                    cover->SetActive(false);
                }
        EXPECT_NO_FATAL_FAILURE(DrawSettled(name + "-clear.png"));
        const std::vector<Pixel> clear = line();
        for (auto& [cover, active] : covers) cover->SetActive(active);
        std::vector<float> veil;
        for (size_t i = 0; i < fogged.size(); ++i) {
            const float dr = clear[i].r - FogR, dg = clear[i].g - FogG, db = clear[i].b - FogB;
            const float best = std::max({std::fabs(dr), std::fabs(dg), std::fabs(db)});
            float v = 0.0f;
            if (best == std::fabs(dr))
                v = (clear[i].r - fogged[i].r) / dr;
            else if (best == std::fabs(dg))
                v = (clear[i].g - fogged[i].g) / dg;
            else
                v = (clear[i].b - fogged[i].b) / db;
            veil.push_back(best > 40.0f ? v : NAN);
        }
        return veil;
    }

    engine::Camera* camera = nullptr;
};

// Every band, over grass, sea and snow, at every zoom: along a row crossing the slanted
// edge and the vertical edge between two cells of one band, and across the edges of the
// chunk pictures inside a cell, the veil stays even (no darker or lighter line where two
// covers or two pictures meet). The bands of land in sight differ in strength and none
// hides the ground; land never discovered stays hidden under an opaque cover.
TEST_F(MapLookTest, FogBandsMeetWithoutASeam) {
    struct Ground {
        const char* name;
        int terrain;
        bool winter;
    };
    const Ground grounds[] = {{"grass", MapTileFactory::Grass, false},
                              {"sea", MapTileFactory::Water, false},
                              {"snow", MapTileFactory::Grass, true}};
    struct Band {
        const char* name;
        float discovery;
        bool visible;
        bool hides = false;
    };
    const Band bands[] = {{"undiscovered", 0.0f, true, true},
                          {"band1", 0.1f, true},
                          {"band2", 0.3f, true},
                          {"band3", 0.5f, true},
                          {"band4", 0.7f, true},
                          {"dimmed", 1.0f, false}};
    // The chunk pictures are 4 world units square from the origin: x = 4 and y = 4 run
    // through cell 12 (centre 4.11, 4.11), away from its edges.
    struct Line {
        const char* name;
        std::function<engine::Vector3()> at;
        bool down;
        bool inside = false;  // inside the cell, where the covers' puffs lie
    };
    const Line lines[] = {
        {"slanted-edge",
         [] {
             const engine::Vector3 a = Cell(12).Position(), b = Cell(HexTileParent::GetUpRightTile(12)).Position();
             return engine::Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f};
         },
         false},
        {"vertical-edge",
         [] {
             const engine::Vector3 a = Cell(12).Position(), b = Cell(HexTileParent::GetRightTile(12)).Position();
             return engine::Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f};
         },
         false},
        {"chunk-column",
         [] {
             return engine::Vector3{4.0f, Cell(12).Position().y + 0.3f, 0.0f};
         },
         false, true},
        {"chunk-row",
         [] {
             return engine::Vector3{Cell(12).Position().x + 0.3f, 4.0f, 0.0f};
         },
         true, true},
    };
    for (const Ground& ground : grounds) {
        ASSERT_NO_FATAL_FAILURE(Build(5, 5, [&](int, int) { return ground.terrain; }));
        SetSeasonLook(ground.winter);
        ASSERT_NEAR(Cell(12).Position().x, 4.11f, 0.01f);
        if (ground.winter) {
            // Winter clouds drift under the fog: one in each of the four chunks the lines
            // cross, away from the lines, so the covers there are blended from their own
            // pictures over the clouds.
            for (engine::Vector3 at : {engine::Vector3{2, 2, Clouds::CloudDepth},
                                       {6, 2, Clouds::CloudDepth},
                                       {2, 6, Clouds::CloudDepth},
                                       {6, 6, Clouds::CloudDepth}}) {
                engine::Object* cloud = engine::Resources::Instantiate("Prefabs/map/Clouds1", at);
                ASSERT_NE(cloud, nullptr);
                auto* renderer = cloud->GetComponent<engine::SpriteRenderer>();
                engine::Color colour = renderer->GetColour();
                colour.a = 0.2f;
                renderer->SetColour(colour);
            }
        }
        for (const Band& band : bands) {
            for (int i = 0; i < 25; ++i) Fog(i, band.discovery, band.visible);
            for (float zoom : {Closest, Default, Farthest}) {
                LookAt(Cell(12).Position(), zoom);
                for (const Line& line : lines) {
                    const std::string name = std::string("seam-") + ground.name + "-" + band.name + "-" +
                                             std::to_string(int(zoom)) + "-" + line.name;
                    SCOPED_TRACE(name);
                    const std::vector<float> veil = VeilThrough(line.at(), line.down, name);
                    std::vector<float> known;
                    for (float v : veil)
                        if (!std::isnan(v)) known.push_back(v);
                    ASSERT_GT(known.size(), veil.size() / 2);
                    std::vector<float> sorted = known;
                    std::sort(sorted.begin(), sorted.end());
                    const float median = sorted[sorted.size() / 2];
                    if (band.hides) {
                        // Inside the cell the opaque cover's own puffs, lighter than the fog
                        // colour, read as a little less veil.
                        EXPECT_GT(median, line.inside ? 0.9f : 0.97f) << "the undiscovered ground shows through";
                    } else {
                        EXPECT_GT(median, 0.1f);
                        EXPECT_LT(median, 0.85f) << "the ground no longer shows through";
                    }
                    // Each pixel lies under exactly one cover, so the veil is the same on both
                    // sides and on the edge. What remains is rounding to whole colour steps:
                    // two roundings over a ground-to-fog difference of more than 40 steps,
                    // at most 2/40 = 0.05 off. The opaque cover's own puffs shade it smoothly
                    // instead; there a line (a pixel off from both its neighbours) would show
                    // as more than the two roundings of 0.05 each.
                    float worst = 0.0f, spike = 0.0f;
                    for (size_t i = 0; i < veil.size(); ++i) {
                        if (std::isnan(veil[i])) continue;
                        worst = std::max(worst, std::fabs(veil[i] - median));
                        if (i > 0 && i + 1 < veil.size() && !std::isnan(veil[i - 1]) && !std::isnan(veil[i + 1]))
                            spike = std::max(spike, std::fabs(veil[i] - (veil[i - 1] + veil[i + 1]) * 0.5f));
                    }
                    if (band.hides) {
                        EXPECT_LE(spike, 0.1f) << "a line where two covers or two pictures meet";
                    } else {
                        EXPECT_LE(worst, 0.05f) << "a line where two covers or two pictures meet";
                    }
                }
            }
        }
    }
}

// Under the dimmed cover (land out of sight) the terrains stay apart: two neighbouring
// grounds keep at least two thirds of the colour difference they show in sight, in summer
// and in winter (where snow on grass and on sand is alike enough already).
TEST_F(MapLookTest, TerrainsStayApartUnderTheVeil) {
    struct Pair {
        const char* name;
        int left, right;
        bool winter;
    };
    const Pair pairs[] = {{"grass-sand", MapTileFactory::Grass, MapTileFactory::Desert, false},
                          {"snow-sand", MapTileFactory::Grass, MapTileFactory::Desert, true},
                          {"grass-sea", MapTileFactory::Grass, MapTileFactory::Water, false},
                          {"mountain-grass", MapTileFactory::Mountain, MapTileFactory::Grass, true}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        ASSERT_NO_FATAL_FAILURE(Build(6, 3, [&](int col, int) { return col < 3 ? pair.left : pair.right; }));
        SetSeasonLook(pair.winter);
        LookAt(Cell(8).Position(), Default);
        auto mean = [&](int cell) {
            const engine::Vector2 c = Screen(Cell(cell).Position());
            float r = 0, g = 0, b = 0;
            int n = 0;
            for (int dy = -40; dy <= 40; dy += 4)
                for (int dx = -40; dx <= 40; dx += 4) {
                    const Pixel p = At(c.x + dx, c.y + dy);
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            return Pixel{uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255};
        };
        ASSERT_NO_FATAL_FAILURE(DrawAndSave(std::string("veil-") + pair.name + "-seen.png"));
        const int seen = ColourDistance(mean(7), mean(10));
        for (int i = 0; i < 18; ++i) Fog(i, 1.0f, false);
        ASSERT_NO_FATAL_FAILURE(DrawAndSave(std::string("veil-") + pair.name + "-dimmed.png"));
        const int dimmed = ColourDistance(mean(7), mean(10));
        EXPECT_GT(seen, 30);
        EXPECT_GE(dimmed * 3, seen * 2) << "seen " << seen << ", under the veil " << dimmed;
    }
}

// Two cells of one ground side by side, or one above the other, meet without a line: the
// pixels on the shared edge look like the ground a few pixels to either side.
TEST_F(MapLookTest, GroundsMeetWithoutALine) {
    struct Ground {
        const char* name;
        int terrain;
        bool winter;
    };
    const Ground grounds[] = {{"sea", MapTileFactory::Water, false},
                              {"snow", MapTileFactory::Grass, true},
                              {"sand", MapTileFactory::Desert, false}};
    for (const Ground& ground : grounds) {
        ASSERT_NO_FATAL_FAILURE(Build(5, 5, [&](int, int) { return ground.terrain; }));
        SetSeasonLook(ground.winter);
        // 7.2: the starting zoom's pixel size on a 1024x600 screen.
        for (float zoom : {Closest, Default, 7.2f, Farthest}) {
            const std::string name = std::string("ground-") + ground.name + "-" + std::to_string(int(zoom)) + ".png";
            SCOPED_TRACE(name);
            // Off the cell's centre by a fraction of a pixel, as the camera mostly stands.
            engine::Vector3 look = Cell(12).Position();
            look.x += 0.37f * 2.0f * zoom / float(ScreenH);
            look.y += 0.61f * 2.0f * zoom / float(ScreenH);
            LookAt(look, zoom);
            ASSERT_NO_FATAL_FAILURE(DrawAndSave(name));
            for (int other : {HexTileParent::GetRightTile(12), HexTileParent::GetUpRightTile(12)}) {
                const engine::Vector2 a = Screen(Cell(12).Position()), b = Screen(Cell(other).Position());
                const engine::Vector2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
                auto around = [&](int from, int to) {
                    float r = 0, g = 0, bl = 0;
                    int n = 0;
                    for (int side : {-1, 1})
                        for (int d = from; d <= to; ++d) {
                            const Pixel p = At(mid.x + side * d, mid.y);
                            r += p.r, g += p.g, bl += p.b, ++n;
                        }
                    return Pixel{uint8_t(r / n), uint8_t(g / n), uint8_t(bl / n), 255};
                };
                const Pixel aside = around(4, 8);
                for (int d = -2; d <= 2; ++d)
                    EXPECT_LT(ColourDistance(At(mid.x + d, mid.y), aside), 45)
                        << "toward cell " << other << " at " << d;
            }
        }
    }
}

// Every map text reads on sand and on snow: its letters stand at least 4.5 : 1 against what
// is drawn right under them, at every zoom. The letters are found as the pixels the text
// changes most, against the same frame with the letters drawn clear.
TEST_F(MapLookTest, MapTextsReadOnSandAndSnow) {
    struct Ground {
        const char* name;
        int terrain;
        bool winter;
    };
    const Ground grounds[] = {{"sand", MapTileFactory::Desert, false},
                              {"snow", MapTileFactory::Grass, true},
                              {"winter-sand", MapTileFactory::Desert, true}};
    using TextType = MapTexts::TextType;
    struct Text {
        const char* name;
        std::function<engine::TextLabel*(engine::Vector3)> make;
    };
    const Text texts[] = {
        {"camp-name",
         [](engine::Vector3 at) {
             engine::Object* camp = engine::Resources::Instantiate("Prefabs/Miasta/EnemyCamp1", at);
             auto* label = camp ? camp->FindChild("CityName")->GetComponent<engine::TextLabel>() : nullptr;
             if (label) label->SetText("Hollow Camp");
             return label;
         }},
        {"step-number",
         [](engine::Vector3 at) {
             engine::Object* marker = engine::Resources::Instantiate("Prefabs/UnitCanMove", at);
             engine::Object* steps = marker ? marker->FindChild("Steps") : nullptr;
             if (!steps) return static_cast<engine::TextLabel*>(nullptr);
             steps->SetActive(true);
             auto* label = steps->GetComponent<engine::TextLabel>();
             label->SetText("3");
             return label;
         }},
    };
    std::vector<Text> all(std::begin(texts), std::end(texts));
    for (TextType type : {TextType::Default, TextType::Materials, TextType::CityMsg, TextType::Gold,
                          TextType::TechPoints, TextType::Alloys})
        all.push_back({"floating", [type](engine::Vector3 at) {
                           MapTexts::KillAll();
                           MapTexts::AddTextOnMap("+12.5", at, type);
                           engine::Object* obj = MapTexts::ActiveTexts.back().obj.Get();
                           return obj->FindChild(MapTexts::LabelPath)->GetComponent<engine::TextLabel>();
                       }});
    for (const Ground& ground : grounds) {
        ASSERT_NO_FATAL_FAILURE(Build(5, 5, [&](int, int) { return ground.terrain; }));
        SetSeasonLook(ground.winter);
        for (size_t t = 0; t < all.size(); ++t) {
            engine::TextLabel* label = all[t].make(Cell(12).Position());
            ASSERT_NE(label, nullptr) << all[t].name;
            engine::Object* labelObject = label->Owner();
            const engine::Color colour = label->GetColour();
            for (float zoom : {Closest, Default, Farthest}) {
                const std::string name = std::string("text-") + all[t].name + std::to_string(t) + "-" + ground.name +
                                         "-" + std::to_string(int(zoom)) + ".png";
                SCOPED_TRACE(name);
                LookAt(labelObject->Position(), zoom);
                label->SetColour(colour);
                ASSERT_NO_FATAL_FAILURE(DrawAndSave(name));
                const engine::Vector2 centre = Screen(labelObject->Position());
                const engine::Vector2 size = label->WorldSize();
                const float ppu = float(ScreenH) / (2.0f * zoom);
                const int halfW = int(size.x * ppu * 0.5f), halfH = int(size.y * ppu * 0.5f);
                std::vector<Pixel> withText, without;
                for (int dy = -halfH; dy <= halfH; ++dy)
                    for (int dx = -halfW; dx <= halfW; ++dx) withText.push_back(At(centre.x + dx, centre.y + dy));
                label->SetColour({colour.r, colour.g, colour.b, 0.0f});
                ASSERT_NO_FATAL_FAILURE(DrawAndSave("text-without-letters.png"));
                for (int dy = -halfH; dy <= halfH; ++dy)
                    for (int dx = -halfW; dx <= halfW; ++dx) without.push_back(At(centre.x + dx, centre.y + dy));
                std::vector<std::pair<int, size_t>> changed;
                for (size_t i = 0; i < withText.size(); ++i)
                    changed.emplace_back(ColourDistance(withText[i], without[i]), i);
                std::sort(changed.rbegin(), changed.rend());
                ASSERT_GT(changed.size(), 20u);
                ASSERT_GT(changed[0].first, 60) << "no letters drawn";
                const size_t letters = std::max<size_t>(3, changed.size() / 20);
                for (size_t k = 0; k < letters; ++k) {
                    const size_t i = changed[k].second;
                    EXPECT_GE(Contrast(withText[i], without[i]), 4.5f) << "letter pixel " << k;
                }
            }
            label->SetColour(colour);
            labelObject->SetActive(false);
        }
        MapTexts::KillAll();
    }
}

// A winter cloud at its full strength (0.2) reads as a passing shade on white snow.
TEST_F(MapLookTest, AWinterCloudShowsOnSnow) {
    ASSERT_NO_FATAL_FAILURE(Build(5, 5, [](int, int) { return MapTileFactory::Grass; }));
    SetSeasonLook(true);
    engine::Vector3 at = Cell(12).Position();
    at.z = -0.5f;
    engine::Object* cloud = engine::Resources::Instantiate("Prefabs/map/Clouds1", at);
    ASSERT_NE(cloud, nullptr);
    auto* renderer = cloud->GetComponent<engine::SpriteRenderer>();
    engine::Color colour = renderer->GetColour();
    colour.a = 0.2f;
    renderer->SetColour(colour);
    LookAt(Cell(12).Position(), Default);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("cloud-on-snow.png"));
    const engine::Vector2 centre = Screen(at);
    std::vector<Pixel> shaded;
    for (int dx = -20; dx <= 20; dx += 10) shaded.push_back(At(centre.x + dx, centre.y));
    cloud->SetActive(false);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("cloud-on-snow-without.png"));
    int darker = 0;
    for (size_t i = 0; i < shaded.size(); ++i) {
        const Pixel snow = At(centre.x - 20 + 10 * int(i), centre.y);
        darker += ColourDistance(shaded[i], snow) >= 45 ? 1 : 0;
    }
    EXPECT_GE(darker, 4) << "the cloud hardly shows on the snow";
}

// Pictures to look at, summer and winter, at the closest, starting and farthest zoom: a
// fogged coast (every band and the dimmed cover), a mountain range, a town with its border
// and a move area reaching onto land out of sight. Checked here: the move area shows over
// the veil, and the border runs unbroken through the corner where it passes to the next cell.
TEST_F(MapLookTest, CoastMountainsTownAndMoveAreaInBothSeasons) {
    constexpr int W = 12, H = 9;
    ASSERT_NO_FATAL_FAILURE(Build(W, H, [](int col, int row) {
        if (col <= 1 || (col == 2 && row % 3 == 0)) return MapTileFactory::Water;
        if (row >= 6 && col >= 6 && col <= 10) return MapTileFactory::Mountain;
        if (col == 3 && row >= 3) return MapTileFactory::Desert;
        return MapTileFactory::Grass;
    }));
    // Fog over the coast: a band a column, the dimmed cover nearest the land in sight.
    const float bandByColumn[] = {0.0f, 0.1f, 0.3f, 0.5f, 0.7f};
    for (int row = 0; row < H; ++row) {
        for (int col = 0; col < 5; ++col) Fog(row * W + col, bandByColumn[col], true);
        Fog(row * W + 5, 1.0f, false);
    }
    // A town at column 8, row 3, owning its first ring; the border runs around the ring.
    const int town = 3 * W + 8;
    engine::Object* townObject = engine::Resources::Instantiate("Prefabs/Miasta/Town1", Cell(town).Position());
    ASSERT_NE(townObject, nullptr);
    std::vector<int> owned = {town};
    for (int n : Cell(town).GetAllAroundIndexes()) owned.push_back(n);
    auto isOwned = [&](int i) { return std::find(owned.begin(), owned.end(), i) != owned.end(); };
    for (int i : owned) {
        Cell(i).MakeSelectPieces();  // made on first need
        for (int k = 0; k < 6; ++k) {
            const int n = HexTileParent::GetNeighbour(i, static_cast<HexDirection>(k));
            if (engine::Object* piece = Cell(i).SelectPiece(k).Get()) piece->SetActive(n >= 0 && !isOwned(n));
        }
    }
    // A move area around column 6, row 1, reaching into the dimmed column.
    const int standing = 1 * W + 6;
    std::vector<int> area = {standing};
    for (int n : Cell(standing).GetAllAroundIndexes()) area.push_back(n);
    for (int i : area) Cell(i).ShowUnitCanMove(true, false);
    const int dimmedInArea = 1 * W + 5;
    ASSERT_TRUE(std::find(area.begin(), area.end(), dimmedInArea) != area.end());

    for (bool winter : {false, true}) {
        SetSeasonLook(winter);
        for (float zoom : {Closest, Default, Farthest}) {
            const std::string tag = std::string(winter ? "winter" : "summer") + "-" + std::to_string(int(zoom));
            SCOPED_TRACE(tag);
            struct View {
                const char* name;
                int cell;
            };
            const View views[] = {
                {"coast", 2 * W + 3}, {"mountains", 7 * W + 8}, {"town", town}, {"move-area", standing}};
            for (const View& view : views) {
                LookAt(Cell(view.cell).Position(), zoom);
                ASSERT_NO_FATAL_FAILURE(DrawSettled(std::string("map-") + view.name + "-" + tag + ".png"));
            }
            // The move area over the dimmed cell: the cell's centre changes when it is hidden.
            LookAt(Cell(standing).Position(), zoom);
            const engine::Vector2 inArea = Screen(Cell(dimmedInArea).Position());
            ASSERT_NO_FATAL_FAILURE(DrawSettled("map-move-area-" + tag + ".png"));
            const Pixel marked = At(inArea.x + 3, inArea.y - 3);
            Cell(dimmedInArea).UnitMoveOkTile.Get()->SetActive(false);
            ASSERT_NO_FATAL_FAILURE(DrawSettled("map-move-area-without-one-" + tag + ".png"));
            EXPECT_GT(ColourDistance(marked, At(inArea.x + 3, inArea.y - 3)), 20) << "the move area is under the veil";
            Cell(dimmedInArea).UnitMoveOkTile.Get()->SetActive(true);
            // Where the border passes from the town's right neighbour to its upper right one,
            // the corner they share is gold.
            LookAt(Cell(town).Position(), zoom);
            ASSERT_NO_FATAL_FAILURE(DrawSettled("map-town-" + tag + ".png"));
            const int right = HexTileParent::GetRightTile(town), upRight = HexTileParent::GetUpRightTile(town);
            const engine::Vector3 r = Cell(right).Position(), u = Cell(upRight).Position();
            // The outer corner of the two: above the right neighbour's upper right vertex.
            const engine::Vector3 corner{r.x, r.y + 1.37f, 0.0f};
            (void)u;
            const engine::Vector2 at = Screen(corner);
            int gold = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Pixel p = At(at.x + dx, at.y + dy);
                    gold += (p.r > 170 && p.g > 140 && p.b < 140) ? 1 : 0;
                }
            EXPECT_GE(gold, 5) << "the border breaks at the corner";
        }
    }
}

}  // namespace
