/*
 * Plays out the loss of a unit, a city or an opponent in a running game scene and checks that the
 * selection, the unit panel, the marked cells and the end-of-game panel follow. The fixture builds
 * the world and swaps in an opponent; the tests then add units through its helpers and cause the
 * loss by a direct call or by stepping frames. Much of the state checked is static, in Game,
 * UnitPanel and MapTexts, so the cases inside one test share it, and each loop over cases first
 * resets what the case before left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "cities/CityTestSupport.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTexts.h"
#include "ui/InfoPanelHelper.h"
#include "ui/UnitPanel.h"
#include "units/CreatedUnit.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

namespace {

// "GameScene" with a new small world: the player's first city and its scout, and a
// stand-in opponent whose camp keeps the game going when the player loses a unit.
class UnitLossTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        // A fatal failure inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, so the lines below do not run on a half-built scene.
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(11, CommonAssets::DifficultyLevel::Medium, game));
        opponent = ReplaceOpponentsWithStandIn();
        ASSERT_EQ(Game::myPlayer->CityCount(), 1);
        // The tests address units by index and rely on this: the scout is 0, and units added later
        // become 1, 2 and so on.
        ASSERT_EQ(Game::myPlayer->mUnits.size(), 1u);
    }

    static CreatedUnit Order(UnitID type, int men, int hex) {
        CreatedUnit order;
        order.Initialize(type, "Test unit", men);
        order.HexId = hex;
        // Derived from the same cell as HexId, so the unit's cell and its place in the world
        // agree.
        order.spawnPosition = HexTileParent::GetSpawnPosition(hex);
        return order;
    }
    // The order goes through the player's first city, so the player must still have one. The
    // pointer returned does not own the unit; it stays good when the list shifts, but not once the
    // unit is removed.
    static Unit* AddOwn(UnitID type, int men, int hex) {
        Game::myPlayer->AddUnit(Game::myPlayer->GetPlayerCity(0), Order(type, men, hex));
        Unit* unit = Game::myPlayer->mUnits.back().get();
        unit->ActionPoints = 3;
        return unit;
    }
    Unit* AddOpponent(UnitID type, int men, int hex) {
        opponent->mUnits.push_back(std::make_unique<Unit>(nullptr, opponent.get(), Order(type, men, hex)));
        return opponent->mUnits.back().get();
    }
    // Three land cells side by side in one row, none of them a city's.
    static std::vector<int> ThreeInARow() {
        const int w = CommonAssets::WorldWidth;
        // Two rows and two columns stay free at each edge. With a width of 20, col runs from 2 to
        // 15, so the last cell used is in column 17.
        for (int row = 2; row + 2 < CommonAssets::WorldHeight; ++row)
            for (int col = 2; col + 4 < w; ++col) {
                // A cell's index is row * width + column, so neighbours in a row differ by one:
                // with a width of 20, row 2 and column 2 give 42, 43 and 44.
                std::vector<int> cells = {row * w + col, row * w + col + 1, row * w + col + 2};
                if (std::all_of(cells.begin(), cells.end(), [](int i) {
                        const HexTileParent* hex = Game::GetHex(i);
                        return hex && hex->CanGo() && !hex->CityOwner;
                    }))
                    return cells;
            }
        // Empty when the map has no such run, so a caller must check the size before indexing.
        return {};
    }
    static int MarkedCells() {
        int marked = 0;
        for (const auto& hex : Game::myMapOfHexes)
            if (engine::Object* marker = hex->UnitMoveOkTile.Get(); marker && marker->ActiveSelf()) ++marked;
        return marked;
    }
    static bool PanelShown() {
        engine::Object* panel = UnitPanel::UnitDetailsPanel.Get();
        // ActiveInHierarchy also asks the objects above, so a panel under a hidden parent counts
        // as hidden, and so does a panel that does not exist.
        return panel && panel->ActiveInHierarchy();
    }
    static int ButtonsShown() {
        int shown = 0;
        for (const MyUnitUiButton& button : UnitPanel::mButtons) shown += button.IsShown() ? 1 : 0;
        return shown;
    }
    // Nothing is selected and nothing on screen says otherwise.
    static void ExpectNothingSelected() {
        // The selection is recorded in several places: two indices in Game, one in the player and
        // a flag on each unit. Clearing one does not clear the others, so all are checked; -1
        // stands for none.
        EXPECT_EQ(Game::mSelectedUnitIndex, -1);
        EXPECT_EQ(Game::mLastSelectedUnitIndex, -1);
        EXPECT_EQ(Game::myPlayer->MActualSelectedUnitIndex, -1);
        for (const auto& unit : Game::myPlayer->mUnits) EXPECT_FALSE(unit->mSelected);
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(ButtonsShown(), 0);
        EXPECT_EQ(MarkedCells(), 0);
        EXPECT_TRUE(Game::myPlayer->mUnitMoveVisibleHex.empty());
    }

    Game* game = nullptr;
    std::shared_ptr<StandInOpponent> opponent;
};

TEST_F(UnitLossTest, TheSelectedUnitLostInAnAttackTakesItsPanelAndButtonsWithIt) {
    const std::vector<int> row = ThreeInARow();
    ASSERT_EQ(row.size(), 3u);
    // One man walks through a spider queen's cell: the first step is a melee he cannot win.
    Unit* scout = Game::myPlayer->mUnits[0].get();
    Unit* attacker = AddOwn(UnitID::UNIT_LIGHT_WARRIOR, 1, row[0]);
    // After the loss this one holds the attacker's index, which the panel's buttons carried.
    Unit* heir = AddOwn(UnitID::UNIT_LIGHT_WARRIOR, 10, scout->UnitOnHex);
    AddOpponent(UnitID::ENEMY_SPIDER2, 25, row[1]);
    Game::UpdateHexVisibility();
    // Index 1 is the attacker: the scout is 0 and the heir 2.
    Game::SetSelectedUnit(1, false);
    // Something must be on screen before the loss, or the checks after it would pass without
    // proving anything.
    ASSERT_TRUE(PanelShown());
    ASSERT_GT(ButtonsShown(), 0);
    ASSERT_GT(MarkedCells(), 0);

    Game::HexClicked(row[2], nullptr, true);
    ASSERT_TRUE(attacker->IsMoving);
    // At most 600 frames, ten seconds of game time. If no unit falls, the loop still ends and the
    // next assertion fails instead of the test hanging.
    for (int frame = 0; frame < 600 && Game::myPlayer->mUnits.size() == 3; ++frame) engine::App::Step(1.0f / 60.0f);
    ASSERT_EQ(Game::myPlayer->mUnits.size(), 2u) << "the attacker fell";
    EXPECT_EQ(Game::myPlayer->mUnits[1].get(), heir);
    EXPECT_FALSE(Game::GAMEOver);
    ExpectNothingSelected();
    // The heir has moved from index 2 to 1, so an action still aimed at index 1 would land on it.
    EXPECT_EQ(heir->GetPendingAction(), UnitActions::Idle);
}

// Whichever unit goes, the selection is dropped, not moved along. With 2 selected and 0 lost, the
// old index would point past the two units left; with 0 selected and 2 lost it would still fit,
// yet it is cleared too.
TEST_F(UnitLossTest, AnyLossLetsTheSelectionGoCleanly) {
    struct Case {
        const char* what;
        int selected, lost;
        bool dialogOpen;
    };
    const std::vector<Case> cases = {
        {"the selected unit itself", 1, 1, false},
        {"a unit before it: the indices shift", 2, 0, false},
        {"a unit after it", 0, 2, false},
        {"while a dialog is open", 2, 0, true},
    };
    // Read before the loop, because a case that loses index 0 removes the scout itself while later
    // cases still need its cell.
    const int home = Game::myPlayer->mUnits[0]->UnitOnHex;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game::isAnyPanelVisible = false;
        Game::DeselectUnit();
        while (Game::myPlayer->mUnits.size() < 3) AddOwn(UnitID::UNIT_LIGHT_WARRIOR, 10, home);
        // The list is back at three here: the first case added two units, the later ones add one.
        // Survivors get fresh points along with the newcomers, so each case starts from equal
        // units.
        for (const auto& unit : Game::myPlayer->mUnits) unit->ActionPoints = 2;
        Game::SetSelectedUnit(0, false);  // selected before, so the last-selected index is in use
        Game::SetSelectedUnit(c.selected, false);
        ASSERT_EQ(Game::mSelectedUnitIndex, c.selected);
        ASSERT_TRUE(PanelShown());
        ASSERT_GT(MarkedCells(), 0);

        // Set only after the selection is made, so that the dialog is open for the loss alone.
        Game::isAnyPanelVisible = c.dialogOpen;
        Unit* lost = Game::myPlayer->mUnits[static_cast<size_t>(c.lost)].get();
        Game::myPlayer->RemoveUnit(lost, true, false);
        ASSERT_EQ(Game::myPlayer->mUnits.size(), 2u);
        EXPECT_FALSE(Game::GAMEOver);
        ExpectNothingSelected();

        // The next turn brings no stale panel back.
        Game::isAnyPanelVisible = false;
        game->ItIsNextTour();
        EXPECT_FALSE(PanelShown());
    }
}

TEST_F(UnitLossTest, TheEndOfTheGameIsToldOnce) {
    struct Case {
        const char* what;
        bool won;
        const char* panel;
    };
    // The order matters. Defeat takes the player's only city, which AddOwn needs, so it has to
    // come last. The opponent's cities are still gone by then, so with both sides beaten it is the
    // defeat that must be told.
    const std::vector<Case> cases = {
        {"victory", true, "GameOverWinPanel"},
        {"defeat", false, "GameOverPanel"},
    };
    const std::string victoryLine = "[Achievement] Achievements disabled on Android: ACH_VICTORY";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Left over as true from the case before, it would let the assertion below pass without a
        // new decision.
        Game::GAMEOver = false;
        AddOwn(UnitID::UNIT_LIGHT_WARRIOR, 10, Game::myPlayer->mUnits[0]->UnitOnHex);
        if (c.won)
            opponent->mCitys.clear();
        else
            Game::myPlayer->RemoveCity(0, false);
        engine::LogCapture log;
        Game::CheckWinLostConditions();
        ASSERT_TRUE(Game::GAMEOver);
        engine::Object* panel = nullptr;
        for (engine::Object* o : engine::FindAllNamed(c.panel)) panel = o;
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->ActiveSelf());
        // Counts afresh at each call, so the same check serves before and after the second round.
        const auto achievements = [&] {
            return std::count_if(log.Lines().begin(), log.Lines().end(),
                                 [&](const engine::LogLine& line) { return line.text == victoryLine; });
        };
        EXPECT_EQ(achievements(), c.won ? 1 : 0);

        // Closed by the player; a later loss of a unit asks again and changes nothing.
        panel->SetActive(false);
        Game::CheckWinLostConditions();
        Game::myPlayer->RemoveUnit(Game::myPlayer->mUnits[0].get(), true, false);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(achievements(), c.won ? 1 : 0);
    }
}

TEST_F(UnitLossTest, ANewGameSceneStartsWithoutTheFloatingTextsOfTheLastOne) {
    const int centre = Game::myPlayer->GetPlayerCity(0)->HexId;
    MapTexts::AddTextOnMap("+5", HexTileParent::GetSpawnPosition(centre), MapTexts::TextType::Materials);
    // The list is reached without any scene object, so loading a scene does not empty it by
    // itself. This makes sure there is something to clear.
    ASSERT_EQ(MapTexts::ActiveTexts.size(), 1u);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
}

}  // namespace
