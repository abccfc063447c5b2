#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "cities/CityTestSupport.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/CameraController.h"
#include "units/CreatedUnit.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "units/UnitBase.h"

namespace {

using engine::Vector2;

// The real "GameScene" on a new small world, played through the pointer as a player
// would: the next-turn control, clicks and long presses on cells.
class PlayThroughPointerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        engine::Screen::SetSize(1280, 720);
        engine::Random::Seed(7);
        CommonAssets::SetWorldSizeForMapSize(0);
        CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
        CommonAssets::CreatingNewWorld = true;
        ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
        engine::App::Step(1.0f / 60.0f);
        ASSERT_TRUE(Game::myPlayer);
        // A game with no opponent left is won at its first turn change; until the
        // opponents place their camps, a stand-in keeps this one going.
        if (!MapEnemy::AnyEnemyOnMap()) MapEnemy::EnemyPlayer1 = std::make_shared<StandInOpponent>();
    }

    static engine::Camera& Camera() { return *engine::Camera::Main(); }
    static HexTileParent& Cell(int index) { return *Game::myMapOfHexes.at(static_cast<size_t>(index)); }

    // A screen point on the cell, above the figures that stand on it.
    static Vector2 ScreenOfCell(int cell) {
        engine::Vector3 at = Cell(cell).Position();
        at.y += 1.0f;
        const engine::Vector3 screen = Camera().WorldToScreen(at);
        return {screen.x, screen.y};
    }
    static bool OnScreen(int cell) {
        const Vector2 p = ScreenOfCell(cell);
        return p.x > 40 && p.x < 1100 && p.y > 40 && p.y < 560;
    }
    // Where a control shows on the screen: the first point of a coarse grid over it.
    static Vector2 ScreenOfControl(const std::string& name) {
        engine::ui::UiSystem::LayoutNow();
        for (int y = 0; y < 720; y += 8)
            for (int x = 0; x < 1280; x += 8) {
                engine::ui::Graphic* hit = engine::ui::UiSystem::Raycast({static_cast<float>(x), static_cast<float>(y)});
                if (hit && hit->Owner() && hit->Owner()->Name() == name) return {x + 4.0f, y + 4.0f};
            }
        ADD_FAILURE() << "no control " << name << " on the screen";
        return {};
    }
    // Steps over land from a cell, as far as the cells lie (ring numbers, -1 unreached).
    static std::vector<int> Steps(int from) {
        std::vector<int> steps(Game::myMapOfHexes.size(), -1);
        std::deque<int> open{from};
        steps[static_cast<size_t>(from)] = 0;
        while (!open.empty()) {
            const int cell = open.front();
            open.pop_front();
            for (int next : Cell(cell).GetAllAroundIndexes())
                if (steps[static_cast<size_t>(next)] < 0 && Cell(next).CanGo()) {
                    steps[static_cast<size_t>(next)] = steps[static_cast<size_t>(cell)] + 1;
                    open.push_back(next);
                }
        }
        return steps;
    }
    static int FindCell(const std::function<bool(int)>& wanted) {
        for (int i = 0; i < static_cast<int>(Game::myMapOfHexes.size()); ++i)
            if (wanted(i)) return i;
        return -1;
    }

    void TapControl(const std::string& name) {
        const Vector2 at = ScreenOfControl(name);
        input.Frame().MoveTo(at);
        input.Frame().Press();
        input.Frame().Release();
        input.Frame();
        input.Play();
    }
    void Click(int cell) {
        const Vector2 at = ScreenOfCell(cell);
        input.Frame().MoveTo(at);
        input.Frame().Press();
        input.Frame().Release();
        for (int i = 0; i < 30; ++i) input.Frame();
        input.Play();
    }
    // A long press: the right click that orders the selected unit.
    void LongPress(int cell) {
        const Vector2 at = ScreenOfCell(cell);
        input.Frame().MoveTo(at);
        input.Frame().MoveTo(at);
        input.Frame().Press();
        for (int i = 0; i < 25; ++i) input.Frame();
        input.Frame().Release();
        input.Play();
    }
    // The pointer moves onto the cell and rests there.
    void RestOn(int cell, int frames = 60) {
        input.Frame().MoveTo(ScreenOfCell(cell));
        for (int i = 0; i < frames; ++i) input.Frame();
        input.Play();
    }
    static bool StepsShown(int cell) {
        engine::Object* marker = Cell(cell).UnitMoveOkTile.Get();
        engine::Object* steps = marker ? marker->FindChild("Steps") : nullptr;
        return steps && steps->ActiveInHierarchy();
    }
    void EndTheTurn() {
        TapControl("NextTour");
        const int minor = (Game::MinorTourNumber + 1) % 8;
        ASSERT_TRUE(RunUntil([&] { return Game::MinorTourNumber == minor && !Game::NextTourEntered; }));
        ASSERT_TRUE(RunUntil([] { return !CameraController::CameraIsMoving; }));
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            input.StepOne();
        }
        return done();
    }

    engine::ScriptedInput input;
};

TEST_F(PlayThroughPointerTest, AScoutExploresAndSettlersFoundASecondCity) {
    Player& player = *Game::myPlayer;
    ASSERT_EQ(player.mUnits.size(), 1u);
    Unit* scout = player.GetUnit(0);
    const int home = scout->UnitOnHex;
    ASSERT_TRUE(Cell(home).isCityCenter);

    // The welcome dialog is closed first.
    if (Game::isAnyPanelVisible) TapControl("Button1");
    ASSERT_FALSE(Game::IsGameBlockedByPanel());

    // The first turn ends on the next-turn control: the first summer turn gives the
    // scout its full points.
    TapControl("NextTour");
    ASSERT_TRUE(RunUntil([] { return Game::MinorTourNumber == 1 && !Game::NextTourEntered; }));
    ASSERT_TRUE(RunUntil([] { return !CameraController::CameraIsMoving; }));
    ASSERT_FALSE(Game::GAMEOver);
    ASSERT_FALSE(Game::IsWinter);
    ASSERT_GE(scout->ActionPoints, 3);

    // Select the scout by clicking its cell.
    Click(home);
    ASSERT_EQ(Game::mSelectedUnitIndex, 0);
    EXPECT_TRUE(scout->mSelected);
    ASSERT_FALSE(player.mUnitMoveVisibleHex.empty());
    EXPECT_EQ(player.mUnitMoveVisibleHex.front(), home);

    // Order it three steps away, to land still covered by fog.
    const std::vector<int> fromHome = Steps(home);
    const int target = FindCell([&](int i) {
        return fromHome[static_cast<size_t>(i)] == 3 && Cell(i).discoverPercentage <= 0.0f && OnScreen(i);
    });
    ASSERT_GE(target, 0);
    LongPress(target);
    ASSERT_TRUE(scout->IsMoving || scout->UnitOnHex == target);
    const std::vector<int> path = scout->MovePathOverHex;
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path.back(), target);

    ASSERT_TRUE(RunUntil([&] { return scout->UnitOnHex == target && !scout->IsMoving; }));
    // The fog lifted on the way: every cell walked and every cell beside it is known,
    // and the scout sees around where it stands.
    for (int cell : path) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(Cell(cell).Visited);
        EXPECT_GT(Cell(cell).discoverPercentage, 0.0f);
        for (int near : Cell(cell).GetAllAroundIndexes()) EXPECT_GT(Cell(near).discoverPercentage, 0.0f) << near;
    }
    EXPECT_TRUE(Cell(target).Visible);

    // Settlers join at the first city, as the production queue delivers them.
    CreatedUnit order;
    order.Initialize(UnitID::UNIT_SETTLER, UnitBase::GetUnitName(UnitID::UNIT_SETTLER), 20);
    order.HexId = home;
    order.spawnPosition = HexTileParent::GetSpawnPosition(home);
    player.AddUnit(player.GetPlayerCity(0), order);
    ASSERT_EQ(player.mUnits.size(), 2u);
    Unit* settlers = player.GetUnit(1);

    // Clicks on the city select them: the cell's cycle went past its one unit last
    // time, so the first click takes the cell itself and the second the settlers.
    Click(home);
    EXPECT_EQ(Game::lastSelected, home);
    Click(home);
    ASSERT_EQ(Game::mSelectedUnitIndex, 1);

    // A site on grass, clear of the city's land, and within one turn's walk.
    const int site = FindCell([&](int i) {
        const int steps = fromHome[static_cast<size_t>(i)];
        if (steps < 3 || steps > settlers->ActionPoints || i == target || !OnScreen(i)) return false;
        if (Cell(i).TerrainType != MapTileFactory::Grass || Cell(i).CityOwner) return false;
        for (HexTileParent* near : Cell(i).GetRoundHexes())
            if (near->CityOwner) return false;
        return true;
    });
    ASSERT_GE(site, 0);
    LongPress(site);
    ASSERT_TRUE(RunUntil([&] { return settlers->UnitOnHex == site && !settlers->IsMoving; }));

    // The unit panel's "found a city" button.
    Game::PlayerUnitActionClicked(player.IndexOfUnit(settlers), static_cast<int>(UnitActions::CreateNewTown));
    EXPECT_EQ(player.CityCount(), 2);
    EXPECT_TRUE(Cell(site).isCityCenter);
    EXPECT_EQ(player.mUnits.size(), 1u);
    EXPECT_FALSE(Game::GAMEOver);
    // The settlers' move area went with them.
    EXPECT_TRUE(player.mUnitMoveVisibleHex.empty());
    for (const auto& hex : Game::myMapOfHexes) {
        engine::Object* marker = hex->UnitMoveOkTile.Get();
        EXPECT_FALSE(marker && marker->ActiveSelf()) << hex->tileIndex;
    }
}

TEST_F(PlayThroughPointerTest, ThePathPreviewStaysWhileThePointerRests) {
    Player& player = *Game::myPlayer;
    Unit* scout = player.GetUnit(0);
    const int home = scout->UnitOnHex;
    if (Game::isAnyPanelVisible) TapControl("Button1");
    // A summer turn: the scout's points reach three cells and more.
    ASSERT_NO_FATAL_FAILURE(EndTheTurn());
    ASSERT_GE(scout->ActionPoints, 3);
    Click(home);
    ASSERT_EQ(Game::mSelectedUnitIndex, 0);

    const std::vector<int> fromHome = Steps(home);
    const int far = FindCell([&](int i) { return fromHome[static_cast<size_t>(i)] == 3 && OnScreen(i); });
    // Two steps away: its path cannot pass the first cell.
    const int near = FindCell([&](int i) { return fromHome[static_cast<size_t>(i)] == 2 && OnScreen(i); });
    ASSERT_GE(far, 0);
    ASSERT_GE(near, 0);
    struct Rest {
        int cell;
        size_t steps;
    };
    for (const Rest& rest : {Rest{far, 3}, Rest{near, 2}}) {
        SCOPED_TRACE(rest.cell);
        RestOn(rest.cell);
        EXPECT_EQ(player.MouseOverTileIndex, rest.cell);
        ASSERT_EQ(scout->MovePathOverHex.size(), rest.steps);
        EXPECT_EQ(scout->MovePathOverHex.back(), rest.cell);
        for (int cell : scout->MovePathOverHex) EXPECT_TRUE(StepsShown(cell)) << cell;
    }
    EXPECT_FALSE(StepsShown(far)) << "the preview followed the pointer";
}

TEST_F(PlayThroughPointerTest, ASniperOutsideTheTerritoryShootsABanditBesideIt) {
    Player& player = *Game::myPlayer;
    std::shared_ptr<StandInOpponent> opponent = ReplaceOpponentsWithStandIn();
    if (Game::isAnyPanelVisible) TapControl("Button1");
    // Three land cells in a row outside the city's land, the last out of sight.
    const int w = CommonAssets::WorldWidth;
    const auto open = [](int i) {
        const HexTileParent* hex = Game::GetHex(i);
        return hex && hex->CanGo() && !hex->CityOwner;
    };
    const int start =
        FindCell([&](int i) { return i % w + 2 < w && open(i) && open(i + 1) && open(i + 2) && !Cell(i + 2).Visible; });
    ASSERT_GE(start, 0);
    const int post = start + 1;
    const int banditCell = start + 2;

    CreatedUnit order;
    // Three men: a shot that wounds the bandits without wiping them out.
    order.Initialize(UnitID::UNIT_SNIPER, UnitBase::GetUnitName(UnitID::UNIT_SNIPER), 3);
    order.HexId = start;
    order.spawnPosition = HexTileParent::GetSpawnPosition(start);
    player.AddUnit(player.GetPlayerCity(0), order);
    Unit* sniper = player.mUnits.back().get();
    CreatedUnit foe;
    foe.Initialize(UnitID::ENEMY_BANDIT, "Bandits", 20);
    foe.HexId = banditCell;
    foe.spawnPosition = HexTileParent::GetSpawnPosition(banditCell);
    opponent->mUnits.push_back(std::make_unique<Unit>(nullptr, opponent.get(), foe));
    Unit* bandit = opponent->mUnits.back().get();
    EXPECT_FALSE(bandit->visibleUnit.Get()->ActiveSelf()) << "in the fog";

    // A summer turn for full points, then one step to beside the bandit.
    ASSERT_NO_FATAL_FAILURE(EndTheTurn());
    ASSERT_FALSE(Game::GAMEOver);
    ASSERT_EQ(sniper->ActionPoints, 2);
    CameraController::MoveCameraToTile(post, true);
    input.StepOne();
    ASSERT_TRUE(OnScreen(start) && OnScreen(banditCell));
    Click(start);
    ASSERT_EQ(Game::mSelectedUnitIndex, player.IndexOfUnit(sniper));
    LongPress(post);
    ASSERT_TRUE(RunUntil([&] { return sniper->UnitOnHex == post && !sniper->IsMoving; }));
    // It sees around itself: the bandit's cell is in sight and its figure shows.
    EXPECT_TRUE(Cell(banditCell).Visible);
    EXPECT_TRUE(bandit->visibleUnit.Get()->ActiveSelf());

    // A long press on the bandit aims at it: a shot from where the sniper stands.
    ASSERT_EQ(Game::mSelectedUnitIndex, player.IndexOfUnit(sniper));
    const int men = bandit->UnitCount;
    LongPress(banditCell);
    EXPECT_TRUE(sniper->IsAttackingFromDistance);
    ASSERT_TRUE(RunUntil([&] { return !sniper->IsAttackingFromDistance; }));
    EXPECT_EQ(sniper->UnitOnHex, post);
    EXPECT_LT(bandit->UnitCount, men);
}

}  // namespace
