/*
 * Checks how a cell's discovery fraction and current sight decide its fog, first as a pure choice
 * of look and then on real cells with their two cover objects. The later tests drive the methods
 * that raise discovery, and check its limits, the Visited mark and the spread to neighbours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MapFixture.h"
#include "map/UncoverTileStrategy.h"

namespace {

using Look = UncoverTileStrategy::Look;

// A limit belongs to the band above it: 0.39 is still Band2, 0.4 is Band3. Out of sight, any
// discovery above 0 in these cases gives Dimmed, so 0.005 is Band0 when visible but Dimmed when
// not.
TEST(UncoverTileStrategyTest, LookByDiscoveryAndSight) {
    struct Case {
        float discovery;
        bool visible;
        Look look;
    };
    const std::vector<Case> cases = {
        {0.0f, false, Look::Band0},   {0.0f, true, Look::Band0},    {0.005f, true, Look::Band0},
        {0.01f, true, Look::Band1},   {0.15f, true, Look::Band1},   {0.2f, true, Look::Band2},
        {0.39f, true, Look::Band2},   {0.4f, true, Look::Band3},    {0.6f, true, Look::Band4},
        {0.89f, true, Look::Band4},   {0.9f, true, Look::Clear},    {1.0f, true, Look::Clear},
        {0.005f, false, Look::Dimmed}, {0.5f, false, Look::Dimmed}, {1.0f, false, Look::Dimmed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UncoverTileStrategy::ChooseLook(c.discovery, c.visible), c.look) << c.discovery << " " << c.visible;
}

class FogTest : public MapFixture {};

TEST_F(FogTest, CoverSpriteByBand) {
    BuildUniformMap(3, 3, MapTileFactory::Grass);
    HexTileParent& cell = Cell(4);
    struct Case {
        float discovery;
        bool visible;
        bool coverShown;
        bool dimmedShown;
        const char* sprite;
    };
    const std::vector<Case> cases = {
        {0.0f, false, true, false, "Map/MapCover/Covered"},     {0.005f, true, true, false, "Map/MapCover/Covered"},
        {0.15f, true, true, false, "Map/MapCover/Covered3"},    {0.3f, true, true, false, "Map/MapCover/Covered4"},
        {0.5f, true, true, false, "Map/MapCover/Covered5"},     {0.75f, true, true, false, "Map/MapCover/Covered6"},
        {0.9f, true, false, false, nullptr},                    {0.3f, false, false, true, "Map/MapCover/Covered_all1"},
    };
    for (const auto& c : cases) {
        // The fields are written directly, so the mask must be refreshed by hand. One cell serves
        // every case, so each refresh must also undo what the previous one showed.
        cell.discoverPercentage = c.discovery;
        cell.Visible = c.visible;
        cell.UpdateVisibleMask();
        EXPECT_EQ(cell.MapCoveredTile.Get()->ActiveSelf(), c.coverShown) << c.discovery << " " << c.visible;
        EXPECT_EQ(cell.MapCoveredTileNotVisible.Get()->ActiveSelf(), c.dimmedShown) << c.discovery << " " << c.visible;
        // The sprite is read from MapCoveredTile even when that object is hidden, as in the last
        // case; a null path skips the check.
        if (c.sprite) {
            EXPECT_EQ(SpritePath(cell.MapCoveredTile.Get()), c.sprite) << c.discovery;
        }
    }
}

TEST_F(FogTest, DiscoveryOnlyGrowsAndStaysAFraction) {
    BuildUniformMap(3, 3, MapTileFactory::Grass);
    HexTileParent& cell = Cell(4);
    cell.discoverPercentage = 0.75f;
    // 0.75 + 0.2 would be 0.95, but the value stops at 0.8 and a second call adds nothing.
    // UnitUncaveringTile then goes past that stop, with 0.8 + 0.5 held at 1, and marks the cell
    // visited.
    cell.TryAddUncoverValue(0.2f);
    EXPECT_FLOAT_EQ(cell.discoverPercentage, 0.8f);
    EXPECT_FALSE(cell.Visited);
    cell.TryAddUncoverValue(0.2f);
    EXPECT_FLOAT_EQ(cell.discoverPercentage, 0.8f);
    cell.UnitUncaveringTile(0.5f);
    EXPECT_FLOAT_EQ(cell.discoverPercentage, 1.0f);
    EXPECT_TRUE(cell.Visited);

    HexTileParent& other = Cell(0);
    other.discoverPercentage = 0.3f;
    // A rate below the current 0.3 does not lower it, yet still marks the cell visited.
    other.SetMapCoverRate(0.1f);
    EXPECT_FLOAT_EQ(other.discoverPercentage, 0.3f);
    EXPECT_TRUE(other.Visited);
    other.SetMapCoverRate(3.0f);
    EXPECT_FLOAT_EQ(other.discoverPercentage, 1.0f);

    other.SetVisible(true);
    other.SetVisible(false);
    EXPECT_TRUE(other.Visited);
    EXPECT_FALSE(other.IsVisible());
}

TEST_F(FogTest, UncoverAllAroundTheCornerTouchesOnlyExistingCells) {
    BuildUniformMap(4, 4, MapTileFactory::Grass);
    Cell(0).UncoverAllAround(1.0f);
    for (int i = 0; i < 16; ++i) {
        // Cell 0 starts an even row, so only its right neighbour 1 and upper-right neighbour 4
        // exist.
        const bool touched = i == 0 || i == 1 || i == 4;
        EXPECT_EQ(Cell(i).discoverPercentage, touched ? 1.0f : 0.0f) << i;
        EXPECT_EQ(Cell(i).Visited, touched) << i;
    }
}

}  // namespace
