/*
 * Creates worlds from controlled random draws and checks the resulting terrain, forests, ruins and
 * first city site; other tests cover loading saved cells, bad indexes, unknown terrain, release of
 * the old map and speed. Generate sets the world size and the random source and then starts a new
 * game, which fills the shared Game::myMapOfHexes that the helpers and checks read. A scripted
 * source hands out its pushed values first and then follows its fallback, so exact cells can be
 * expected. The size and the source are global state and must be set before the creator runs.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "MapFixture.h"
#include "engine/Log.h"

namespace {

using Fallback = engine::ScriptedRandom::Fallback;
using MapFeatures = CommonAssets::MapFeatures;

// A terrain that does not occur gets no entry, so the tests ask count() for absence and use at()
// for numbers; at() throws if the terrain is missing.
std::map<int, int> TerrainCounts() {
    std::map<int, int> counts;
    for (auto& cell : Game::myMapOfHexes) ++counts[cell->TerrainType];
    return counts;
}

// The map is walked from its first cell on, so the result is in map order and can be compared with
// a literal list.
std::vector<int> RuinsCells() {
    std::vector<int> cells;
    for (auto& cell : Game::myMapOfHexes)
        if (cell->hexTile.Get()->HasFeature(MapFeatures::Ruins)) cells.push_back(cell->tileIndex);
    return cells;
}

class WorldGenerationTest : public MapFixture {
protected:
    // CreateNewGame takes no arguments and depends on what is set here, so it comes last. The
    // source is moved on, so a caller that wants scripted draws has to push them before this call.
    void Generate(int mapSize, std::shared_ptr<engine::RandomSource> source) {
        CommonAssets::MapSize = mapSize;
        CommonAssets::SetWorldSizeForMapSize(mapSize);
        engine::Random::SetSource(std::move(source));
        creator->CreateNewGame();
    }

    // Every cell present, in place, with a known terrain and its scene objects.
    static void ExpectEveryCellValid() {
        const int n = CommonAssets::WorldWidth * CommonAssets::WorldHeight;
        // A failed ASSERT leaves only this helper, not the test that called it. It still keeps the
        // loop below from indexing past a map that is too short.
        ASSERT_EQ(static_cast<int>(Game::myMapOfHexes.size()), n);
        for (int i = 0; i < n; ++i) {
            HexTileParent* cell = Game::myMapOfHexes[static_cast<size_t>(i)].get();
            ASSERT_NE(cell, nullptr) << i;
            ASSERT_EQ(cell->tileIndex, i);
            const int t = cell->TerrainType;
            // The accepted values have a gap at 3, so a plain range check from 0 to 4 would let a
            // wrong terrain through.
            ASSERT_TRUE(t == 0 || t == 1 || t == 2 || t == 4) << "cell " << i << " terrain " << t;
            ASSERT_TRUE(cell->hexGameObject) << i;
            ASSERT_TRUE(cell->hexTile) << i;
            ASSERT_EQ(cell->mRoundIndexes.size(), cell->mRoundTiles.size());
            for (const auto& feature : cell->hexTile.Get()->AdditionalFeatures) {
                if (feature->FeatureID != MapFeatures::Tree) continue;
                ASSERT_TRUE(t == 1 || t == 2) << "forest on cell " << i;
                // Forests made by the generator cover between 0.1 and 0.94 of a cell, both ends
                // included. Other features were skipped above, so their percentage is not checked.
                ASSERT_GE(feature->featurePercent, 0.1f);
                ASSERT_LE(feature->featurePercent, 0.94f);
            }
        }
    }
};

TEST_F(WorldGenerationTest, LowestDrawsGiveTheBareContinent) {
    Generate(0, std::make_shared<engine::ScriptedRandom>(Fallback::Lowest));
    ExpectEveryCellValid();
    // Lower band rows of 2i-1 cells, middle rows of width+1, upper rows of 2j-1.
    const auto counts = TerrainCounts();
    EXPECT_EQ(counts.count(MapTileFactory::Mountain), 0u);
    EXPECT_EQ(counts.count(MapTileFactory::Desert), 0u);
    // Seven rows of 1, 3, 5 up to 13 cells add up to 49 at each end, and six middle rows of 16
    // give 96, so the land is 49 + 96 + 49 = 194 of the 30 * 30 = 900 cells.
    EXPECT_EQ(counts.at(MapTileFactory::Grass), 49 + 6 * 16 + 49);
    EXPECT_EQ(counts.at(MapTileFactory::Water), 900 - 194);
    EXPECT_TRUE(RuinsCells().empty());  // every ruins draw is below 11
    // Cell indexes are row * width + column, so this is row 6, column 16, which is cell 196.
    EXPECT_EQ(creator->FindPlayerCityLocation(), 6 * 30 + 16);
}

TEST_F(WorldGenerationTest, ScriptedMountainRunWaitsForAnInlandCell) {
    auto source = std::make_shared<engine::ScriptedRandom>(Fallback::Lowest);
    source->PushInt(1);    // the lowest row gets one cell, at column 17 of row 4
    source->PushInt(149);  // a mountain run opens there...
    source->PushInt(3);    // ...of three tiles, first placed on the first inland cell (7,15)
    Generate(0, source);
    ExpectEveryCellValid();
    const auto counts = TerrainCounts();
    EXPECT_EQ(counts.at(MapTileFactory::Mountain), 3);
    EXPECT_EQ(counts.count(MapTileFactory::Desert), 0u);
    // The first pushed draw adds one land cell to the 194 of the bare continent, and the three
    // mountains replace grass, which leaves 192.
    EXPECT_EQ(counts.at(MapTileFactory::Grass), 195 - 3);
    for (int col : {15, 16, 17}) EXPECT_EQ(Cell(7 * 30 + col).TerrainType, MapTileFactory::Mountain) << col;
    // The run opened at this cell but could not be placed there, so it stays grass and the run is
    // carried on to row 7.
    EXPECT_EQ(Cell(4 * 30 + 17).TerrainType, MapTileFactory::Grass);
    // The mountains take the grass around the first rows; the first cell with five
    // grass neighbours is (8,14).
    EXPECT_EQ(creator->FindPlayerCityLocation(), 8 * 30 + 14);
    // Mountains get forests like grass; a peak toward a missing mountain is hidden.
    EXPECT_TRUE(Cell(7 * 30 + 16).hexTile.Get()->HasTreefeature());
    EXPECT_TRUE(ChildActive(7 * 30 + 15, "mountain2"));
    EXPECT_FALSE(ChildActive(7 * 30 + 15, "Mt1"));
}

TEST_F(WorldGenerationTest, RuinsOnGrassMoreThanThreeApart) {
    std::vector<int> terrain(900, MapTileFactory::Grass);
    // Cell 0 comes first in the map but is water, so the first ruins must fall on cell 1.
    terrain[0] = MapTileFactory::Water;
    BuildMap(30, 30, terrain);
    CommonAssets::MapSize = 0;
    engine::Random::SetSource(std::make_shared<engine::ScriptedRandom>(Fallback::Highest));
    creator->TryToAddRuinsOnMap();
    // Eight ruins fit in row 0 at steps of four. The next are in row 4, at 4 * 30 + 3 = 123 and
    // 127, and rows 1 to 3 get none.
    EXPECT_EQ(RuinsCells(), (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29, 123, 127}));
}

TEST_F(WorldGenerationTest, RuinsStopAtTheTargetOrTheMapEnd) {
    BuildUniformMap(8, 3, MapTileFactory::Grass);
    CommonAssets::MapSize = 2;  // 37 wanted, far more than fit
    auto source = std::make_shared<engine::ScriptedRandom>(Fallback::Highest);
    // Ruins need a draw of at least 11, so 10 just misses. The later draws fall back to the
    // highest value and pass.
    source->PushInt(10);  // cell 0 is passed over
    engine::Random::SetSource(source);
    creator->TryToAddRuinsOnMap();
    // The map is eight wide, so after cell 5 the next step of four would be cell 9, which is row
    // 1, column 1 and too close to cell 1. The search then runs out of cells well short of its
    // target.
    EXPECT_EQ(RuinsCells(), (std::vector<int>{1, 5}));
}

TEST_F(WorldGenerationTest, SeededWorldsOfEverySize) {
    for (int mapSize : {0, 1, 2}) {
        // Each size has its own fixed seed, 1234 to 1236, so a failing world can be made again
        // exactly.
        auto seeded = std::make_shared<engine::ScriptedRandom>(Fallback::Seeded, 1234u + static_cast<uint32_t>(mapSize));
        Generate(mapSize, seeded);
        ExpectEveryCellValid();
        const int first = creator->FindPlayerCityLocation();
        ASSERT_GE(first, 0) << mapSize;
        EXPECT_EQ(Cell(first).TerrainType, MapTileFactory::Grass) << mapSize;
        const std::vector<int> ruins = RuinsCells();
        // The target is only an upper limit, because the spacing rule and the draws can leave
        // fewer ruins.
        EXPECT_LE(static_cast<int>(ruins.size()), CommonAssets::GetRuinsCount());
        for (size_t a = 0; a < ruins.size(); ++a) {
            EXPECT_EQ(Cell(ruins[a]).TerrainType, MapTileFactory::Grass);
            // The ruins must be the cell's only feature, so a forest on the same cell fails here.
            EXPECT_EQ(Cell(ruins[a]).hexTile.Get()->AdditionalFeatures.size(), 1u);
            for (size_t b = a + 1; b < ruins.size(); ++b)
                EXPECT_GT(HexTileParent::EstimateHexDistanceOfTwoHexes(ruins[a], ruins[b]), 3);
        }
    }
}

// Constant draws are the hard case for loops that wait for a suitable value, so simply coming back
// from Generate is part of what is tested.
TEST_F(WorldGenerationTest, ExtremeDrawsTerminateOnEverySizeAndCarryRunsOver) {
    for (Fallback fallback : {Fallback::Lowest, Fallback::Highest})
        for (int mapSize : {0, 1, 2}) {
            Generate(mapSize, std::make_shared<engine::ScriptedRandom>(fallback));
            ExpectEveryCellValid();
            const int first = creator->FindPlayerCityLocation();
            // Unlike the seeded worlds, these may have no site for a first city. A negative result
            // is accepted and must not be used as a cell index.
            if (first >= 0) {
                EXPECT_EQ(Cell(first).TerrainType, MapTileFactory::Grass);
            }
        }
}

TEST_F(WorldGenerationTest, SmallOddSizesStayOnTheMap) {
    // Sizes no menu offers, where the continent's rectangle is pushed off the map.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 9}, {9, 2}, {4, 4}, {7, 40}}) {
        // Width and height are written directly because Generate would replace them with the size
        // belonging to a menu entry.
        CommonAssets::WorldWidth = w;
        CommonAssets::WorldHeight = h;
        for (Fallback fallback : {Fallback::Lowest, Fallback::Highest}) {
            engine::Random::SetSource(std::make_shared<engine::ScriptedRandom>(fallback));
            creator->CreateNewGame();
            ExpectEveryCellValid();
        }
    }
}

TEST_F(WorldGenerationTest, RegeneratingReleasesTheOldMap) {
    Generate(0, std::make_shared<engine::ScriptedRandom>(Fallback::Seeded, 5));
    // These handles do not keep their objects alive; they turn false once the object is destroyed,
    // which makes them usable as probes for the old map.
    engine::Handle<engine::Object> oldCell = Cell(0).hexGameObject;
    engine::Handle<engine::Object> oldCover = Cell(0).MapCoveredTile;
    Generate(0, std::make_shared<engine::ScriptedRandom>(Fallback::Seeded, 6));
    // The old objects are checked only after a frame has run, so destruction put off until then
    // still counts as released.
    engine::App::Step(0.016f);
    EXPECT_FALSE(oldCell);
    EXPECT_FALSE(oldCover);
    // Searching by name catches leftovers that the two handles do not cover: a second HexMap or
    // MapTile0, or more than 30 * 30 = 900 covers, would mean that parts of the old map survived.
    EXPECT_EQ(engine::FindAllNamed("HexMap").size(), 1u);
    EXPECT_EQ(engine::FindAllNamed("MapTile0").size(), 1u);
    EXPECT_EQ(engine::FindAllNamed("MapTileCovered").size(), 900u);
}

TEST_F(WorldGenerationTest, TileLocationChecksTheIndex) {
    BuildUniformMap(4, 4, MapTileFactory::Grass);
    engine::LogCapture log;
    EXPECT_EQ(WorldCreator::GetTileLocation(5), HexTileParent::GetSpawnPosition(5));
    // Valid indexes on a 4 x 4 map run from 0 to 15, so 16 is the first one past the end. The
    // answer is a default vector and a log line, not an exception.
    EXPECT_EQ(WorldCreator::GetTileLocation(16), engine::Vector3());
    EXPECT_TRUE(log.Contains("Index 16 is out of bounds for the map."));
    EXPECT_EQ(WorldCreator::GetTileLocation(-1), engine::Vector3());
    EXPECT_TRUE(log.Contains("Index -1 is out of bounds for the map."));
    // Empties the slot but keeps the vector's size, so index 3 passes the range check and reaches
    // the separate check for a null cell.
    Game::myMapOfHexes[3].reset();
    EXPECT_EQ(WorldCreator::GetTileLocation(3), engine::Vector3());
    EXPECT_TRUE(log.Contains("HexTileParent or HexTile is null at index 3."));
}

TEST_F(WorldGenerationTest, DamagedSaveIsRefused) {
    CommonAssets::WorldWidth = 4;
    CommonAssets::WorldHeight = 4;
    engine::LogCapture log;
    // A 4 x 4 world needs 16 cells, so a list of 15 is one short. The load must be refused as a
    // whole, leaving the map empty and exactly one error in the log.
    EXPECT_FALSE(creator->LoadMap(std::vector<HexData>(15)));
    EXPECT_TRUE(Game::myMapOfHexes.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    CommonAssets::WorldWidth = -3;
    EXPECT_FALSE(creator->LoadMap(std::vector<HexData>(15)));
    CommonAssets::WorldWidth = 1 << 20;
    CommonAssets::WorldHeight = 1 << 20;
    // 2^20 * 2^20 is 2^40, which does not fit in 32 bits; cut down to 32 bits it would be 0 and
    // would match this empty list. The size therefore has to be checked without such a wrap.
    EXPECT_FALSE(creator->LoadMap({}));
    EXPECT_TRUE(Game::myMapOfHexes.empty());
}

TEST_F(WorldGenerationTest, LoadedMapHasOnlyTheSavedForests) {
    CommonAssets::WorldWidth = 4;
    CommonAssets::WorldHeight = 3;
    std::vector<HexData> hexes(12);
    for (auto& hex : hexes) hex.HexType = MapTileFactory::Grass;
    hexes[5].AdditionalFeatures = {{MapFeatures::Tree, 0.3f}};
    ASSERT_TRUE(creator->LoadMap(hexes));
    // Every other grass cell must stay bare, which shows that loading does not scatter forests of
    // its own as a new game does.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Cell(i).hexTile.Get()->HasTreefeature(), i == 5) << i;
}

TEST_F(WorldGenerationTest, UnknownTerrainIsDrawnAsGrassWithAWarning) {
    engine::LogCapture log;
    BuildMap(2, 2, {8, 1, 1, 1});
    EXPECT_TRUE(log.Contains("Tile type 8 not recognized, returning default tile."));
    // Only the drawing falls back to grass. The cell keeps the value 8, so the grass count below
    // leaves it out, though it can still be entered.
    EXPECT_EQ(Cell(0).TerrainType, 8);
    EXPECT_TRUE(Cell(0).hexGameObject);
    EXPECT_EQ(HexTileParent::GetSouroundingGrassCount(1), 2);  // 8 is not grass
    EXPECT_TRUE(Cell(0).CanGo());
}

TEST_F(WorldGenerationTest, LargeWorldIsQuick) {
    // Warm the sprite and template caches first; the figure that matters is a new game.
    Generate(0, std::make_shared<engine::ScriptedRandom>(Fallback::Seeded, 3));
    // Against the small world made in the same run, so a slow or busy machine (or a
    // sanitizer build) moves both alike: the large map has about five times the cells and
    // must cost about that, not grow with the square of the map. Medians of three.
    auto median = [this](int size) {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // The same seed is used for each run, so the three timings of one size measure the
            // same world.
            Generate(size, std::make_shared<engine::ScriptedRandom>(Fallback::Seeded, 3));
            runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(runs.begin(), runs.end());
        // After sorting, the middle of the three values is taken, so one run disturbed by other
        // work on the machine does not decide the result.
        return runs[1];
    };
    const double small = median(0);
    const double large = median(2);
    RecordProperty("LargeWorldMs", std::to_string(large));
    RecordProperty("LiveObjects", std::to_string(engine::LiveObjectCount()));
    std::printf("large world: %.1f ms, small %.1f ms, %zu objects\n", large, small, engine::LiveObjectCount());
    // With a small world of 10 ms the limit is 15 * 10 + 20 = 170 ms. The fixed 20 ms gives room
    // when the small time is so short that noise would dominate the ratio.
    EXPECT_LT(large, 15.0 * small + 20.0);  // the bench has the real figure
}

}  // namespace
