/*
 * Checks the ring-by-ring path search over hex cells, the markers it shows and the area a unit can
 * reach. FindPath numbers cells outward from the start in their Pathfind field, then leaves the
 * route in both finalPath and the unit's MovePathOverHex, without the start cell. Those numbers
 * and the step and target markers live on the map cells, not in the finder, so one search can meet
 * what another left; several tests reuse finders or create new ones to cover this. The map has to
 * be built before units are added or cells are looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextLabel.h"
#include "map/PathFind.h"
#include "map/UnitMoveArea.h"
#include "units/UnitTestSupport.h"

namespace {

class PathFindTest : public UnitFixture {
protected:
    // A cell without a marker object counts as not shown. Only the Steps child's own active flag
    // is read, not whether its parents are active.
    static bool StepsShown(int cell) {
        engine::Object* marker = Cell(cell).UnitMoveOkTile.Get();
        engine::Object* steps = marker ? marker->FindChild("Steps") : nullptr;
        return steps && steps->ActiveSelf();
    }
    // Expects the marker and its Steps child to exist, so use it on a cell for which StepsShown
    // has already held.
    static std::string StepsText(int cell) {
        engine::Object* steps = Cell(cell).UnitMoveOkTile.Get()->FindChild("Steps");
        return steps->GetComponent<engine::TextLabel>()->Text();
    }
    static bool TargetShown(int cell) {
        engine::Object* target = Cell(cell).UnitMoveOkTiletarget.Get();
        return target && target->ActiveSelf();
    }
};

TEST_F(PathFindTest, RingsByRingWithTheirLimits) {
    // With the start at (20, 20), ring 17 spans columns 3 to 37, so the map's edge cuts no ring
    // short and the 6k count holds.
    BuildUniformMap(41, 41, MapTileFactory::Grass);
    const int start = At(20, 20);
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 5, start);
    struct Case {
        const char* what;
        int destination;
        size_t length;  // 0: no path
    };
    // Ring k of open land holds 6k cells: ring 17 is the first above 100.
    const std::vector<Case> cases = {
        {"next to the start", At(21, 20), 1},
        {"16 steps", At(36, 20), 16},
        {"17 steps: reached in the ring that passes the limit", At(37, 20), 17},
        {"17 steps the other way", At(3, 20), 17},
        {"18 steps: given up", At(38, 20), 0},
    };
    for (const auto& c : cases) {
        // A stale path is planted first, so an empty result proves that the search cleared it. It
        // also has one cell, like the first case's answer, which is why the last cell is compared
        // as well.
        unit->MovePathOverHex = {At(19, 20)};
        PathFind finder;
        finder.FindPath(start, c.destination, unit);
        EXPECT_EQ(unit->MovePathOverHex.size(), c.length) << c.what;
        if (c.length == 0) continue;
        EXPECT_EQ(unit->MovePathOverHex.back(), c.destination) << c.what;
        EXPECT_EQ(unit->MovePathOverHex, finder.finalPath) << c.what;
        // A cell's number is its ring, which at the destination equals the path length.
        EXPECT_EQ(Cell(c.destination).Pathfind, static_cast<int>(c.length)) << c.what;
    }
}

TEST_F(PathFindTest, TiesGoToTheEarlierFrontierCellAndDirection) {
    BuildUniformMap(9, 9, MapTileFactory::Grass);
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 5, At(4, 4));
    struct Case {
        int destination;
        std::vector<int> path;
    };
    // From an even row: UL is (3, 5), UR (4, 5); two rows up is reached through UL.
    const std::vector<Case> cases = {
        {At(4, 6), {At(3, 5), At(4, 6)}},
        {At(4, 2), {At(3, 3), At(4, 2)}},   // DL comes before DR
        {At(6, 4), {At(5, 4), At(6, 4)}},
        {At(2, 4), {At(3, 4), At(2, 4)}},
    };
    for (const auto& c : cases) {
        // A fresh finder for each case keeps the tie-breaking independent of the searches before
        // it.
        PathFind finder;
        finder.FindPath(At(4, 4), c.destination, unit);
        EXPECT_EQ(unit->MovePathOverHex, c.path) << c.destination;
    }
}

TEST_F(PathFindTest, WaterIsNeverEnteredAndIslandsAreOutOfReach) {
    // 7 x 5: a water wall in column 3 with one gap in the top row; cell (6, 0) is an
    // island in a water corner.
    std::vector<int> terrain(35, MapTileFactory::Grass);
    // Cells are stored row by row, so column 3 of a row is row * 7 + 3. Row 4 is left as land and
    // is the only way across.
    for (int row = 0; row < 4; ++row) terrain[static_cast<size_t>(row * 7 + 3)] = MapTileFactory::Water;
    // Indices 5, 12 and 13 are cells (5, 0), (5, 1) and (6, 1), which are all the neighbours that
    // (6, 0) has on this map.
    terrain[5] = MapTileFactory::Water;
    terrain[12] = MapTileFactory::Water;
    terrain[13] = MapTileFactory::Water;
    BuildMap(7, 5, terrain);
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 5, At(1, 1));
    PathFind finder;
    finder.FindPath(At(1, 1), At(5, 2), unit);
    ASSERT_FALSE(unit->MovePathOverHex.empty());
    // The direct line from (1, 1) to (5, 2) is blocked, so a route that cut through the wall would
    // show up here as a water cell.
    for (int cell : unit->MovePathOverHex) EXPECT_TRUE(Cell(cell).CanGo()) << cell;
    EXPECT_EQ(unit->MovePathOverHex.back(), At(5, 2));
    // A real, non-empty path is kept to be put back before each failing search, which makes a
    // forgotten reset visible.
    const std::vector<int> walked = unit->MovePathOverHex;

    // A failed search leaves the unit no path: neither the old one nor a part of one.
    struct Failure {
        const char* what;
        int from, to;
    };
    const std::vector<Failure> failures = {
        {"onto water", At(1, 1), At(3, 1)},
        {"onto an island", At(1, 1), At(6, 0)},
        {"start is the destination", At(1, 1), At(1, 1)},
        {"no start", -1, At(2, 2)},
    };
    for (const auto& f : failures) {
        unit->MovePathOverHex = walked;
        finder.FindPath(f.from, f.to, unit);
        EXPECT_TRUE(finder.finalPath.empty()) << f.what;
        EXPECT_TRUE(unit->MovePathOverHex.empty()) << f.what;
    }
    // The destination is within reach, so the missing unit alone has to be what leaves the path
    // empty.
    finder.FindPath(At(1, 1), At(2, 2), nullptr);
    EXPECT_TRUE(finder.finalPath.empty());
}

TEST_F(PathFindTest, APathOfMoreThanAHundredCellsIsNoPath) {
    // In a single row each ring has just one cell on this side of the start, so the limit on ring
    // size never applies and the separate limit on path length is what gets tested. A cell's index
    // is also its column, hence its distance from cell 0.
    BuildUniformMap(130, 1, MapTileFactory::Grass);
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 5, 0);
    struct Case {
        int destination;
        size_t length;  // 0: no path
    };
    // Exactly 100 cells is still a path; 101 is the first length refused.
    const std::vector<Case> cases = {{100, 100}, {101, 0}, {120, 0}};
    for (const auto& c : cases) {
        unit->MovePathOverHex = {1, 2};
        PathFind finder;
        finder.FindPath(0, c.destination, unit);
        ASSERT_EQ(unit->MovePathOverHex.size(), c.length) << c.destination;
        if (c.length == 0) continue;
        EXPECT_EQ(unit->MovePathOverHex.front(), 1);
        EXPECT_EQ(unit->MovePathOverHex.back(), c.destination);
    }
}

TEST_F(PathFindTest, StepNumbersOrTheTargetMarker) {
    BuildUniformMap(9, 9, MapTileFactory::Grass);
    Unit* sniper = AddHuman(UnitID::UNIT_SNIPER, 5, At(1, 4));
    AddEnemy(UnitID::ENEMY_BANDIT, 5, At(4, 4));
    PathFind finder;

    // The enemy's cell is not visible yet, so the search must treat it like ordinary ground and
    // number it, giving nothing away about who stands there.
    finder.FindPath(At(1, 4), At(4, 4), sniper);
    for (int cell : {At(2, 4), At(3, 4), At(4, 4)}) EXPECT_TRUE(StepsShown(cell)) << "in the fog: " << cell;
    // The number counts steps from the start, which has none itself: (2, 4) is 1 and (3, 4) is 2.
    EXPECT_EQ(StepsText(At(3, 4)), "2");
    EXPECT_FALSE(TargetShown(At(4, 4)));

    // Only visibility changes between the two searches. For a long-range unit that swaps the step
    // numbers for a target marker, and the numbers of the earlier search must go.
    Cell(At(4, 4)).Visible = true;
    finder.FindPath(At(1, 4), At(4, 4), sniper);
    for (int cell : {At(2, 4), At(3, 4), At(4, 4)}) EXPECT_FALSE(StepsShown(cell)) << "aimed: " << cell;
    EXPECT_TRUE(TargetShown(At(4, 4)));

    // Light infantry is no long-range type: step numbers even at a visible enemy.
    Unit* infantry = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 5, At(1, 6));
    finder.FindPath(At(1, 6), At(4, 4), infantry);
    EXPECT_FALSE(TargetShown(At(4, 4)));
    EXPECT_TRUE(StepsShown(At(4, 4)));

    // An opponent's search hides what the human player had on screen.
    Unit* bandit = AddEnemy(UnitID::ENEMY_BANDIT, 5, At(7, 7));
    // A different finder is used on purpose: it has no record of the markers shown by the first
    // one, yet they must disappear.
    PathFind opponentFinder;
    opponentFinder.FindPath(At(7, 7), At(7, 2), bandit);
    EXPECT_FALSE(bandit->MovePathOverHex.empty());
    // Covers all 9 x 9 cells, so it also proves that the bandit's own route was not drawn.
    for (int i = 0; i < 81; ++i) EXPECT_FALSE(StepsShown(i) || TargetShown(i)) << i;
}

// Each search starts from clean numbers, whatever an earlier one (given up, of another
// finder, on a larger map) left behind: a leftover number would make the rings skip cells.
TEST_F(PathFindTest, EachSearchStartsFromCleanMarks) {
    BuildUniformMap(41, 41, MapTileFactory::Grass);
    const int start = At(20, 20);
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 5, start);
    PathFind first;
    first.FindPath(start, At(38, 20), unit);  // 18 steps: given up after numbering 17 rings
    EXPECT_TRUE(first.finalPath.empty());
    // Confirms that the abandoned search really did leave numbers on the map; without them the
    // checks below would prove nothing.
    EXPECT_EQ(Cell(At(37, 20)).Pathfind, 17);

    PathFind second;
    second.FindPath(At(20, 21), At(4, 21), unit);
    EXPECT_EQ(second.finalPath.size(), 16u);
    // From (20, 21) this cell is 17 steps away and the search ends at ring 16, so it is not
    // numbered anew. The -1 can only come from a reset that covers the whole map.
    EXPECT_EQ(Cell(At(37, 20)).Pathfind, -1) << "outside the new search";
    EXPECT_EQ(Cell(At(4, 21)).Pathfind, 16);
    for (int cell : second.finalPath) EXPECT_TRUE(StepsShown(cell)) << cell;

    // The same finder again, toward a cell its last search passed by.
    second.FindPath(At(20, 21), At(22, 21), unit);
    // The previous search went west but also numbered this cell on the east side, so a leftover
    // number here would make it look visited already.
    ASSERT_EQ(second.finalPath, (std::vector<int>{At(21, 21), At(22, 21)}));
    int shownCells = 0;
    for (int i = 0; i < 41 * 41; ++i) shownCells += StepsShown(i) ? 1 : 0;
    // Counting over the whole map shows that the 16 step markers of the previous route are gone
    // and just the two new ones remain.
    EXPECT_EQ(shownCells, 2);

    // A smaller map: the earlier map's cells are gone, the search still starts clean.
    BuildUniformMap(9, 9, MapTileFactory::Grass);
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 5, At(1, 1));
    PathFind third;
    // The finders above still hold cell numbers from the 41 x 41 map, far beyond the 81 cells of
    // this one.
    third.FindPath(At(1, 1), At(7, 1), scout);
    EXPECT_EQ(third.finalPath.size(), 6u);
    // The centre and its six neighbours: the numbers the search has just written must not shrink
    // the move area.
    EXPECT_EQ(UnitMoveArea::Compute(At(4, 4), 1).size(), 7u);
}

TEST_F(PathFindTest, MoveAreaIsEveryCellWithinThePoints) {
    BuildUniformMap(15, 15, MapTileFactory::Grass);
    struct Case {
        int cell, points;
        size_t cells;
    };
    // On open land n points reach 1 + 3n(n + 1) cells: 7 for 1, 37 for 3 and 127 for 6. Zero
    // points give an empty area, not even the unit's own cell. The corner (0, 0) has only two
    // neighbours on the map, so it gives 3.
    const std::vector<Case> cases = {{At(7, 7), 3, 37}, {At(7, 7), 1, 7}, {At(7, 7), 0, 0},
                                     {At(0, 0), 1, 3},  {At(7, 7), 6, 127}};
    for (const auto& c : cases) {
        const std::vector<int> area = UnitMoveArea::Compute(c.cell, c.points);
        EXPECT_EQ(area.size(), c.cells) << c.cell << " with " << c.points;
        if (!area.empty()) {
            EXPECT_EQ(area.front(), c.cell);
        }
    }
    const std::vector<int> ring = UnitMoveArea::Compute(At(7, 7), 1);
    // The order is fixed as well: the start, then left, up-left, down-left, up-right, right and
    // down-right, seen from an odd row.
    EXPECT_EQ(ring, (std::vector<int>{At(7, 7), At(6, 7), At(7, 8), At(7, 6), At(8, 8), At(8, 7), At(8, 6)}));
    std::vector<int> shown;
    // Show notes in the list which cells it lit. Clear is handed only that list, so it must be
    // kept between the two calls, and it comes back empty.
    UnitMoveArea::Show(shown, ring);
    EXPECT_TRUE(Cell(At(6, 7)).UnitMoveOkTile.Get()->ActiveSelf());
    UnitMoveArea::Clear(shown);
    EXPECT_FALSE(Cell(At(6, 7)).UnitMoveOkTile.Get()->ActiveSelf());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
