#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Player.h"
#include "core/SaveData.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/TextLabel.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "units/UnitScript.h"
#include "units/UnitTestSupport.h"

namespace {

// The human player's units on a 15 x 15 grass map under the fog, beside a scripted
// opponent; no city, so no cell is seen but through the units.
class PlayerUnitsTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        HexTileParent::MAP_COVERED = true;
        BuildUniformMap(15, 15, MapTileFactory::Grass);
    }
    static bool Marked(int cell) {
        engine::Object* marker = Cell(cell).UnitMoveOkTile.Get();
        return marker && marker->ActiveSelf();
    }
    static int MarkedCount() {
        int marked = 0;
        for (int i = 0; i < 225; ++i) marked += Marked(i) ? 1 : 0;
        return marked;
    }
    static bool StepsShown(int cell) {
        engine::Object* marker = Cell(cell).UnitMoveOkTile.Get();
        engine::Object* steps = marker ? marker->FindChild("Steps") : nullptr;
        return steps && steps->ActiveSelf();
    }
    static bool FigureShown(const Unit& unit) {
        engine::Object* figure = unit.visibleUnit.Get();
        return figure && figure->ActiveSelf();
    }
    // A logic frame as the game runs it: the scene's components, then the human player.
    static void GameFrame(float dt = 1.0f / 60.0f) {
        engine::App::Step(dt);
        Game::myPlayer->Update(dt);
    }
};

TEST_F(PlayerUnitsTest, UnitsSeeTheCellsOfTheirSightRange) {
    struct Case {
        const char* what;
        UnitID type;
        int enemyCol, enemyRow;
        size_t seen;  // cells seen: the own one and those in sight
        bool banditSeen;
    };
    // A scout or sniper sees two steps (1 + 6 + 12 cells), light infantry one (1 + 6).
    const std::vector<Case> cases = {
        {"a scout, a bandit beside it", UnitID::UNIT_SCOUT, 8, 7, 19, true},
        {"a scout, a bandit two steps off", UnitID::UNIT_SCOUT, 9, 7, 19, true},
        {"a scout, a bandit three steps off", UnitID::UNIT_SCOUT, 10, 7, 19, false},
        {"infantry, a bandit beside it", UnitID::UNIT_LIGHT_WARRIOR, 6, 7, 7, true},
        {"infantry, a bandit two steps off", UnitID::UNIT_LIGHT_WARRIOR, 9, 7, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game::myPlayer->mUnits.clear();
        opponent->mUnits.clear();
        for (int i = 0; i < 225; ++i) Cell(i).Visible = false;
        Unit* own = AddHuman(c.type, 10, At(7, 7));
        Unit* bandit = AddEnemy(UnitID::ENEMY_BANDIT, 10, At(c.enemyCol, c.enemyRow));
        ASSERT_FALSE(FigureShown(*bandit)) << "under the fog before the pass";

        Game::UpdateHexVisibility();
        size_t seen = 0;
        for (int i = 0; i < 225; ++i) seen += Cell(i).Visible ? 1 : 0;
        EXPECT_EQ(seen, c.seen);
        EXPECT_TRUE(Cell(own->UnitOnHex).Visible);
        for (HexTileParent* hex : own->GetVisibleTiles()) EXPECT_TRUE(hex->Visible) << hex->tileIndex;
        EXPECT_EQ(Cell(bandit->UnitOnHex).Visible, c.banditSeen);
        EXPECT_EQ(FigureShown(*bandit), c.banditSeen);
    }
}

TEST_F(PlayerUnitsTest, ASniperAimsAtABanditItSeesOutsideAnyTerritory) {
    Unit* sniper = AddHuman(UnitID::UNIT_SNIPER, 10, At(7, 7));
    Unit* bandit = AddEnemy(UnitID::ENEMY_BANDIT, 10, At(8, 7));
    sniper->ActionPoints = 2;
    Game::UpdateHexVisibility();
    Game::SetSelectedUnit(0, false);
    Game::HexClicked(bandit->UnitOnHex, nullptr, true);
    EXPECT_TRUE(sniper->IsAttackingFromDistance);
    EXPECT_FALSE(sniper->IsMoving) << "it shoots from where it stands";
    EXPECT_EQ(sniper->UnitOnHex, At(7, 7));
}

TEST_F(PlayerUnitsTest, AWalkThatSpendsThePointsHandsTheSelectionToTheNextIdleUnit) {
    struct Case {
        const char* what;
        int points;
        UnitActions secondAction;
        int selectedAfter;  // -1: nothing
    };
    // The walker goes two cells. Unit 1 waits or is idle, unit 2 is idle.
    const std::vector<Case> cases = {
        {"points spent: the first idle unit", 2, UnitActions::Idle, 1},
        {"a waiting unit is passed over", 2, UnitActions::Wait, 2},
        {"points left: the walker stays selected", 3, UnitActions::Idle, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        Unit* walker = AddHuman(UnitID::UNIT_SCOUT, 10, At(5, 7));
        Unit* second = AddHuman(UnitID::UNIT_SCOUT, 10, At(2, 2));
        Unit* third = AddHuman(UnitID::UNIT_SCOUT, 10, At(12, 12));
        walker->ActionPoints = c.points;
        second->ActionPoints = 3;
        third->ActionPoints = 3;
        second->SetPendingAction(c.secondAction);
        Game::SetSelectedUnit(0, false);
        Game::HexClicked(At(7, 7), nullptr, true);
        ASSERT_TRUE(walker->IsMoving);
        ASSERT_GT(RunUntil([&] { return !AnyBusy(); }), 0);
        EXPECT_EQ(walker->UnitOnHex, At(7, 7));
        EXPECT_EQ(walker->ActionPoints, c.points - 2);
        EXPECT_EQ(Game::mSelectedUnitIndex, c.selectedAfter);
        EXPECT_EQ(walker->mSelected, c.selectedAfter == 0);
        EXPECT_EQ(Game::myPlayer->MActualSelectedUnitIndex, c.selectedAfter);
        const std::vector<Unit*> units = {walker, second, third};
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->mSelected, static_cast<int>(i) == c.selectedAfter) << i;
    }
}

TEST_F(PlayerUnitsTest, TheHoveredCellOutlastsTheFramesAndThePreviewFollowsIt) {
    // Figures of both sides on the map, none of them pressed.
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 10, At(4, 7));
    AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(2, 2));
    AddEnemy(UnitID::ENEMY_SPIDER, 10, At(12, 12));
    scout->ActionPoints = 5;
    Game::SetSelectedUnit(0, false);
    // The first frame lets the pointer system enter whatever lies under the idle pointer.
    GameFrame();

    struct Hover {
        int cell;
        std::vector<int> path;
    };
    const std::vector<Hover> hovers = {
        {At(7, 7), {At(5, 7), At(6, 7), At(7, 7)}},
        {At(4, 9), {At(4, 8), At(4, 9)}},  // from an odd row UL keeps the column
    };
    for (const auto& h : hovers) {
        SCOPED_TRACE(h.cell);
        Game::myPlayer->SetMouseOverIndex(h.cell);
        for (int frame = 0; frame < 30; ++frame) GameFrame();
        EXPECT_EQ(Game::myPlayer->MouseOverTileIndex, h.cell);
        EXPECT_EQ(Game::myPlayer->LastMouseUpdate, h.cell);
        EXPECT_EQ(scout->MovePathOverHex, h.path);
        for (int cell : h.path) EXPECT_TRUE(StepsShown(cell)) << cell;
        int shown = 0;
        for (int i = 0; i < 225; ++i) shown += StepsShown(i) ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(h.path.size()));
    }
}

TEST_F(PlayerUnitsTest, APressOnAFigureHoldsTheHoverUntilItEnds) {
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 10, At(4, 7));
    UnitScript* figure = scout->unitsObjects.back().Get()->GetComponent<UnitScript>();
    ASSERT_NE(figure, nullptr);
    struct Case {
        const char* what;
        bool leaves;  // the pointer leaves the figure instead of being released on it
    };
    for (const Case& c : {Case{"released", false}, Case{"pulled off", true}}) {
        SCOPED_TRACE(c.what);
        Game::myPlayer->SetMouseOverIndex(At(9, 9));
        engine::PointerEvent e;
        figure->OnPointerDown(e);
        GameFrame();
        EXPECT_EQ(Game::myPlayer->MouseOverTileIndex, scout->UnitOnHex) << "the pressed figure's cell";
        if (c.leaves)
            figure->OnPointerExit(e);
        else
            figure->OnPointerUp(e);
        EXPECT_EQ(Game::myPlayer->MouseOverTileIndex, -1);
        GameFrame();
        EXPECT_EQ(Game::myPlayer->MouseOverTileIndex, -1);
    }
}

TEST_F(PlayerUnitsTest, OnTileQueriesCountWalkersHeadingThereWhenAsked) {
    const int cell = At(7, 7);
    AddHuman(UnitID::UNIT_SCOUT, 10, At(2, 2));         // u0 elsewhere
    Unit* u1 = AddHuman(UnitID::UNIT_SCOUT, 10, cell);  // u1 on the cell
    Unit* walker = AddHuman(UnitID::UNIT_SCOUT, 10, At(5, 7));
    AddHuman(UnitID::UNIT_SCOUT, 10, At(3, 3));         // u3 elsewhere
    Unit* u4 = AddHuman(UnitID::UNIT_SCOUT, 10, cell);  // u4 on the cell
    // Its walk has taken it onto the first cell of the path; the next one is the cell.
    walker->MovePathOverHex = {At(6, 7), cell, At(8, 7)};
    walker->actualHexIndex = 0;
    ASSERT_EQ(walker->GetDestination(), cell);

    const Player& player = *Game::myPlayer;
    EXPECT_EQ(player.GetUnitsObjOnTile(cell, false), (std::vector<Unit*>{u1, u4}));
    EXPECT_EQ(player.GetUnitsObjOnTile(cell, true), (std::vector<Unit*>{u1, walker, u4}));
    EXPECT_EQ(player.GetUnitsObjOnTile(At(8, 7), true), std::vector<Unit*>{});
}

TEST_F(PlayerUnitsTest, MoveMarkersAreClearedWhileADialogIsOpen) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, At(7, 7));
    unit->ActionPoints = 2;
    Game::SetSelectedUnit(0, false);
    ASSERT_EQ(MarkedCount(), 19);

    Game::isAnyPanelVisible = true;  // a dialog opens over the map
    Game::DeselectUnit();
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_TRUE(Game::myPlayer->mUnitMoveVisibleHex.empty());
    // New markers still wait for the dialog to close.
    Cell(At(3, 3)).ShowUnitCanMove(true, false);
    EXPECT_FALSE(Marked(At(3, 3)));
    Game::isAnyPanelVisible = false;
}

}  // namespace

// The pass over the whole map shows each opponent's figure by its own cell, however many
// share a cell and whether they roam or sit in a camp.
TEST_F(PlayerUnitsTest, TheVisibilityPassShowsEachOpponentByItsOwnCell) {
    Game::myPlayer->mUnits.clear();
    opponent->mUnits.clear();
    for (int i = 0; i < 225; ++i) Cell(i).Visible = false;
    AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(7, 7));
    // Two beside the warrior on one cell, one on its own cell, two far off on one cell.
    std::vector<std::pair<Unit*, bool>> bandits = {
        {AddEnemy(UnitID::ENEMY_BANDIT, 10, At(8, 7)), true},  {AddEnemy(UnitID::ENEMY_BANDIT, 5, At(8, 7)), true},
        {AddEnemy(UnitID::ENEMY_BANDIT, 5, At(6, 7)), true},   {AddEnemy(UnitID::ENEMY_BANDIT, 5, At(12, 3)), false},
        {AddEnemy(UnitID::ENEMY_BANDIT, 5, At(12, 3)), false},
    };
    // Figures shown before the pass, as a cell seen earlier left them.
    for (auto& [bandit, seen] : bandits) bandit->visibleUnit.Get()->SetActive(true);
    Game::UpdateHexVisibility();
    for (size_t i = 0; i < bandits.size(); ++i) EXPECT_EQ(FigureShown(*bandits[i].first), bandits[i].second) << i;

    // Once the warrior is gone nothing is seen, and every figure hides.
    Game::myPlayer->mUnits.clear();
    Game::UpdateHexVisibility();
    for (size_t i = 0; i < bandits.size(); ++i) EXPECT_FALSE(FigureShown(*bandits[i].first)) << i;
}

// Survivors found by a scout join on the scout's cell at its second place, so the two
// figures stand apart instead of one hiding the other.
TEST_F(PlayerUnitsTest, SurvivorsStandAtTheSecondPlaceOfTheScoutsCell) {
    Game::myPlayer->mUnits.clear();
    const int cell = At(5, 5);
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 15, cell);
    Game::myPlayer->AddCiviliansByScoutConfirmed(cell);
    ASSERT_EQ(Game::myPlayer->mUnits.size(), 2u);
    const Unit* civilians = Game::myPlayer->mUnits.back().get();
    ASSERT_NE(civilians, scout);
    EXPECT_EQ(civilians->unitType, UnitID::UNIT_CIVIL);
    EXPECT_EQ(civilians->UnitCount, 15);
    EXPECT_EQ(civilians->UnitOnHex, cell);
    const engine::Vector3 centre = HexTileParent::GetSpawnPosition(cell);
    EXPECT_FLOAT_EQ(scout->GetPosition().y, centre.y);
    EXPECT_FLOAT_EQ(civilians->GetPosition().x, centre.x);
    EXPECT_FLOAT_EQ(civilians->GetPosition().y, centre.y + 0.4f * CommonAssets::HexDistance);
    // Their place is the one they stand at, as the save writes it and the next unit on
    // the cell reads it.
    EXPECT_EQ(civilians->PositionUnitOnTile, 1);
}

// Loaded units stand at their saved places, so two sharing a cell stand apart again.
TEST_F(PlayerUnitsTest, LoadedUnitsStandAtTheirSavedPlaces) {
    Game::myPlayer->mUnits.clear();
    const int cell = At(6, 6);
    SaveData record;
    for (const int place : {0, 1}) {
        PlayerUnitData unit;
        unit.UnitType = place == 0 ? UnitID::UNIT_LIGHT_WARRIOR : UnitID::UNIT_CIVIL;
        unit.UnitOnHex = cell;
        unit.UnitCount = 10;
        unit.CityIndex = -1;
        unit.UnitOnTilePosition = place;
        record.PlayerUnits.push_back(unit);
    }
    Game::myPlayer->Load(record);
    ASSERT_EQ(Game::myPlayer->mUnits.size(), 2u);
    const engine::Vector3 centre = HexTileParent::GetSpawnPosition(cell);
    for (int place : {0, 1}) {
        const Unit& unit = *Game::myPlayer->mUnits[static_cast<size_t>(place)];
        EXPECT_EQ(unit.PositionUnitOnTile, place);
        EXPECT_FLOAT_EQ(unit.GetPosition().x, centre.x);
        EXPECT_FLOAT_EQ(unit.GetPosition().y, centre.y + (place == 1 ? 0.4f * CommonAssets::HexDistance : 0.0f));
    }
}
