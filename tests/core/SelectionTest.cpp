/*
 * Checks how clicks and unit commands change the selection, the move area and the orders of units.
 * The tests place units with AddHuman or AddEnemy, send input through Game's static entry points,
 * and then compare several records of the same selection: Game's index, the player's index, the
 * units' mSelected flags and the markers on the cells. Units are addressed by their position in
 * mUnits, so the order in which a test adds them decides the expected numbers. Tests that loop
 * over cases deselect and clear the units before building the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Object.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "units/UnitTestSupport.h"

namespace {

// A 15 x 15 grass map with the human player and a scripted opponent.
class SelectionTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        BuildUniformMap(15, 15, MapTileFactory::Grass);
    }
    static int Selected() { return Game::mSelectedUnitIndex; }
    // A cell whose marker handle is empty counts as unmarked, just like one whose marker is
    // inactive.
    static bool Marked(int cell) {
        engine::Object* marker = Cell(cell).UnitMoveOkTile.Get();
        return marker && marker->ActiveSelf();
    }
};

TEST_F(SelectionTest, LeftClicksCycleThroughTheUnitsOfACellThenTheCell) {
    const int cell = At(7, 7);
    for (int i = 0; i < 3; ++i) AddHuman(UnitID::UNIT_SCOUT, 10, cell);
    // A unit elsewhere is never part of the cycle.
    AddHuman(UnitID::UNIT_SCOUT, 10, At(2, 2));
    // The three units on the cell have indices 0 to 2 and the distant one has 3, which therefore
    // must not turn up below.
    Player& player = *Game::myPlayer;

    struct Step {
        int unit;  // selected unit index, -1 for the cell itself
    };
    // After the last unit the fourth click picks the cell itself, and the fifth starts again at
    // unit 0.
    const std::vector<Step> clicks = {{0}, {1}, {2}, {-1}, {0}, {1}};
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i);
        Game::HexClicked(cell, nullptr, false);
        EXPECT_EQ(Selected(), clicks[i].unit);
        // Unit and cell exclude each other: lastSelected holds the cell only while no unit is
        // selected, and -1 otherwise.
        EXPECT_EQ(Game::lastSelected, clicks[i].unit < 0 ? cell : -1);
        // For the cell step the expected unit is -1, which equals no u, so all three flags have to
        // be off.
        for (int u = 0; u < 3; ++u) EXPECT_EQ(player.mUnits[static_cast<size_t>(u)]->mSelected, u == clicks[i].unit);
        EXPECT_EQ(player.MActualSelectedUnitIndex, clicks[i].unit);
    }
}

TEST_F(SelectionTest, TapsOnAFigureCycleThroughTheUnitsWithoutTheCell) {
    const int cell = At(7, 7);
    for (int i = 0; i < 3; ++i) AddHuman(UnitID::UNIT_SCOUT, 10, cell);
    // Unlike HexClicked, which passes through -1 after unit 2, this route goes from 2 straight
    // back to 0.
    const std::vector<int> expected = {0, 1, 2, 0, 1, 2, 0};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Game::TrySelectPlayerUnitOnTile(cell, true));
        EXPECT_EQ(Selected(), expected[i]);
    }
}

TEST_F(SelectionTest, AClickOnAnotherCellStartsItsCycleAtTheFirstUnit) {
    AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    AddHuman(UnitID::UNIT_SCOUT, 10, At(9, 7));
    AddHuman(UnitID::UNIT_SCOUT, 10, At(9, 7));
    // Indices 0 and 1 stand on the first cell, 2 and 3 on the second. Two clicks reach unit 1, the
    // other cell then starts at 2, and coming back gives 0: the place reached in a cell's cycle is
    // not remembered.
    Game::HexClicked(At(7, 7), nullptr, false);
    Game::HexClicked(At(7, 7), nullptr, false);
    EXPECT_EQ(Selected(), 1);
    Game::HexClicked(At(9, 7), nullptr, false);
    EXPECT_EQ(Selected(), 2);
    Game::HexClicked(At(7, 7), nullptr, false);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(SelectionTest, AnEmptyCellIsSelectedWithItsMarkerAndTheUnitLetGo) {
    AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    Game::HexClicked(At(7, 7), nullptr, false);
    // A fatal check, because the test only means something if a unit was selected before the empty
    // cell is clicked.
    ASSERT_EQ(Selected(), 0);
    Game::HexClicked(At(3, 3), nullptr, false);
    EXPECT_EQ(Selected(), -1);
    EXPECT_FALSE(Game::myPlayer->mUnits[0]->mSelected);
    EXPECT_EQ(Game::lastSelected, At(3, 3));
    EXPECT_TRUE(Cell(At(3, 3)).SelectSmall.Get()->ActiveSelf());
    // Clicking elsewhere moves the marker.
    Game::HexClicked(At(4, 3), nullptr, false);
    EXPECT_FALSE(Cell(At(3, 3)).SelectSmall.Get()->ActiveSelf());
    // A right click with nothing selected lets the cell go.
    Game::HexClicked(At(4, 3), nullptr, true);
    EXPECT_EQ(Game::lastSelected, -1);
    EXPECT_FALSE(Cell(At(4, 3)).SelectSmall.Get()->ActiveSelf());
}

TEST_F(SelectionTest, TheMoveAreaHoldsEveryCellWithinTheActionPoints) {
    struct Case {
        int col;
        int row;
        int points;
        size_t cells;
    };
    // On open grass a radius of n covers 1 + 3n(n + 1) cells: 7 for one point, 19 for two, 37 for
    // three and 61 for four. Zero points give an empty area, not the unit's own cell. For {0, 7,
    // 2}, the edge leaves 3 cells in the unit's row, 3 in each adjacent row and 2 in each row
    // beyond: 3 + 6 + 4 = 13.
    const std::vector<Case> cases = {
        {7, 7, 0, 0},  {7, 7, 1, 7},  {7, 7, 2, 19}, {7, 7, 3, 37}, {7, 7, 4, 61},
        {7, 7, -1, 1},  // points owed: only its own cell
        {0, 0, 1, 3},   // the corner has two neighbours (row 0 is drawn to the left)
        {0, 7, 2, 13},  // the left edge cuts the rings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " points " << c.points);
        // Deselecting comes before clear(), while the selected index still refers to a unit in the
        // list.
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, At(c.col, c.row));
        // The points have to be set before the selection, since the area is read straight after it
        // with no further update.
        unit->ActionPoints = c.points;
        Game::SetSelectedUnit(0, false);
        const std::vector<int>& area = Game::myPlayer->mUnitMoveVisibleHex;
        EXPECT_EQ(area.size(), c.cells);
        if (!area.empty()) {
            // The unit's own cell comes first in the list, also when points are owed and it is the
            // only one.
            EXPECT_EQ(area.front(), At(c.col, c.row));
        }
        for (int cell : area) {
            EXPECT_TRUE(Marked(cell)) << cell;
        }
        int marked = 0;
        // Counting over all 15 x 15 cells catches markers outside the area or left from the
        // previous case. Together with the size check it also rules out a cell listed twice.
        for (int i = 0; i < 225; ++i) marked += Marked(i) ? 1 : 0;
        EXPECT_EQ(static_cast<size_t>(marked), c.cells);
    }
}

TEST_F(SelectionTest, UnselectingTheUnitClearsItsMoveArea) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    unit->ActionPoints = 2;
    Game::SetSelectedUnit(0, false);
    // Two points give 19 cells, so the checks after DeselectUnit start from an area that really
    // was filled.
    ASSERT_EQ(Game::myPlayer->mUnitMoveVisibleHex.size(), 19u);
    Game::DeselectUnit();
    EXPECT_TRUE(Game::myPlayer->mUnitMoveVisibleHex.empty());
    EXPECT_EQ(Game::myPlayer->MActualSelectedUnitIndex, -1);
    for (int i = 0; i < 225; ++i) EXPECT_FALSE(Marked(i)) << i;
}

TEST_F(SelectionTest, RightClicksOrderTheSelectedUnitOrLetItGo) {
    struct Case {
        const char* name;
        int points;
        int target;
        bool turnChange;
        bool moves;
        bool staysSelected;
    };
    const int home = At(7, 7);
    // A refused order has two outcomes. With zero points, or with its own cell as the target, the
    // unit is let go; with points owed, or during a turn change, the click changes nothing and the
    // unit stays selected.
    const std::vector<Case> cases = {
        {"an order to a cell", 3, At(9, 7), false, true, true},
        {"its own cell", 3, home, false, false, false},
        {"no points left", 0, At(9, 7), false, false, false},
        {"points owed", -1, At(9, 7), false, false, true},
        {"during a turn change", 3, At(9, 7), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        Game::NextTourEntered = c.turnChange;
        Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, home);
        unit->ActionPoints = c.points;
        Game::SetSelectedUnit(0, false);
        Game::HexClicked(c.target, nullptr, true);
        EXPECT_EQ(unit->IsMoving, c.moves);
        EXPECT_EQ(Selected() == 0, c.staysSelected);
        // The flag is static, so it is put back here and does not reach the next case's
        // DeselectUnit or a later test.
        Game::NextTourEntered = false;
    }
}

TEST_F(SelectionTest, WhileAUnitWalksNoOtherOrderOrSelectionIsTaken) {
    Unit* walker = AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    Unit* other = AddHuman(UnitID::UNIT_SCOUT, 10, At(3, 3));
    walker->ActionPoints = 3;
    other->ActionPoints = 3;
    Game::SetSelectedUnit(0, false);
    Game::HexClicked(At(9, 7), nullptr, true);
    ASSERT_TRUE(walker->IsMoving);
    Game::HexClicked(At(3, 3), nullptr, false);
    EXPECT_FALSE(other->mSelected);
    // Only unit 1 is ruled out; whether the walker is still selected after the click is left open.
    EXPECT_NE(Selected(), 1);
}

TEST_F(SelectionTest, ARightClickOnAFigureOrdersTheSelectedUnitToThatCell) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    Unit* friendUnit = AddHuman(UnitID::UNIT_SCOUT, 10, At(9, 7));
    unit->ActionPoints = 3;
    Game::SetSelectedUnit(0, false);
    Game::UnitRightButtonClicked(friendUnit);
    EXPECT_TRUE(unit->IsMoving);
    ASSERT_FALSE(unit->MovePathOverHex.empty());
    // The path has to end on the friend's own cell, so an occupied cell is a valid target when the
    // occupant is friendly.
    EXPECT_EQ(unit->MovePathOverHex.back(), At(9, 7));
}

TEST_F(SelectionTest, NextAndPreviousSkipUnitsWithoutPointsOrWithOrders) {
    struct Case {
        const char* name;
        int from;
        bool forward;
        std::vector<int> points;
        std::vector<UnitActions> pending;
        int selected;
    };
    const auto I = UnitActions::Idle;
    // A unit qualifies if it has points and its pending action is Idle. In the backward wrap, the
    // search from 0 comes to index 2 first, finds no points there and settles on 1. The starting
    // unit is tried last, so it can be chosen again; if it fails too, the selection ends at -1.
    const std::vector<Case> cases = {
        {"forward to the next", 0, true, {2, 2, 2}, {I, I, I}, 1},
        {"forward past a busy one", 0, true, {2, 0, 2}, {I, I, I}, 2},
        {"forward past a waiting one", 0, true, {2, 2, 2}, {I, UnitActions::Wait, I}, 2},
        {"forward wraps to the first", 2, true, {2, 0, 2}, {I, I, I}, 0},
        {"forward comes back to itself", 1, true, {0, 2, 0}, {I, I, I}, 1},
        {"backward to the previous", 2, false, {2, 2, 2}, {I, I, I}, 1},
        {"backward wraps to the last", 0, false, {2, 2, 0}, {I, I, I}, 1},
        {"none qualifies", 1, true, {0, 0, 0}, {I, I, I}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        for (size_t i = 0; i < c.points.size(); ++i) {
            Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, At(2 + 2 * static_cast<int>(i), 5));
            unit->ActionPoints = c.points[i];
            unit->SetPendingAction(c.pending[i]);
        }
        Game::SetSelectedUnit(c.from, false);
        Game::PlayerUnitActionClicked(c.from, static_cast<int>(c.forward ? UnitActions::SelectNext : UnitActions::SelectPrev));
        EXPECT_EQ(Selected(), c.selected);
        // Counting the flags shows that the old unit was released and not merely that the index
        // moved on.
        int shown = 0;
        for (const auto& unit : Game::myPlayer->mUnits) shown += unit->mSelected ? 1 : 0;
        EXPECT_EQ(shown, c.selected < 0 ? 0 : 1);
    }
}

TEST_F(SelectionTest, TappingAnOpponentSelectsItAndLetsTheOwnUnitGo) {
    Unit* own = AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    Unit* spider = AddEnemy(UnitID::ENEMY_SPIDER, 10, At(9, 9));
    Game::SetSelectedUnit(0, false);
    ASSERT_TRUE(own->mSelected);
    // The opponent's own flag is switched on first; SelectEnemyUnit then releases the player's
    // unit and records the opponent in LastSelectedUnit.
    spider->ToggleSelection();
    Game::SelectEnemyUnit(spider);
    EXPECT_FALSE(own->mSelected);
    EXPECT_EQ(Selected(), -1);
    EXPECT_TRUE(spider->mSelected);
    EXPECT_EQ(MapEnemy::LastSelectedUnit.Get(), spider);
    // Any click on the map lets the opponent go again.
    Game::HexClicked(At(3, 3), nullptr, false);
    EXPECT_FALSE(spider->mSelected);
    EXPECT_FALSE(MapEnemy::LastSelectedUnit);
}

TEST_F(SelectionTest, IndicesThatAreNotUnitsAreIgnored) {
    AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    // With a single unit, only index 0 is valid: the list tries a negative index, the one just
    // past the end and one far beyond it.
    for (int index : {-5, 1, 99}) {
        SCOPED_TRACE(index);
        Game::SetSelectedUnit(index, true);
        EXPECT_EQ(Selected(), -1);
        EXPECT_FALSE(Game::myPlayer->SelectUnit(index, true));
        Game::myPlayer->RightButtonPressedOnTile(index, At(8, 7));
        Game::PlayerUnitActionClicked(index, static_cast<int>(UnitActions::Disband));
        Game::DisbandUnitInTheCity(index);
        Game::myPlayer->SelectOtherUnit(index, true, true);
        EXPECT_EQ(Game::myPlayer->mUnits.size(), 1u);
    }
    // A stale index from a longer list (the unit was removed since).
    Game::mSelectedUnitIndex = 4;
    Game::mLastSelectedUnitIndex = 3;
    Game::DeselectUnit();
    Game::HexClicked(At(8, 7), nullptr, true);
    EXPECT_EQ(Selected(), -1);
    // Cells off the map route nowhere.
    Game::HexClicked(-1, nullptr, false);
    // The cells run from 0 to 224, so 225 is the first one past the map.
    Game::HexClicked(225, nullptr, true);
    EXPECT_EQ(Game::lastSelected, -1);
}

}  // namespace
