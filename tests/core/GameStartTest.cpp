/*
 * Checks the state the game is in after its first frame: counters, food, camera, fog, population
 * and selection. Much of that state is static in Game and CommonAssets and outlives a scene, so
 * several tests first leave stale values behind and then expect the start to replace them. Tests
 * start through StartNewWorld, which sets the choices, loads the scene and steps once; the last
 * test also assembles the controller by hand, to start with no choice made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/WorldCreator.h"
#include "ui/CameraScript.h"
#include "units/CreatedUnit.h"
#include "units/Unit.h"

namespace {

using Level = CommonAssets::DifficultyLevel;

// Starts "GameScene" with a new world of this size and runs its first frame.
class GameStartTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::Seed(11);
    }

    // The choices are static and must be set before the load, since the start reads them; the step
    // then runs the start itself. It may be called again within a test, and the later world
    // replaces the earlier one.
    static Game* StartNewWorld(int mapSize, Level difficulty = Level::Medium) {
        CommonAssets::SetWorldSizeForMapSize(mapSize);
        CommonAssets::Difficulty = difficulty;
        CommonAssets::CreatingNewWorld = true;
        EXPECT_TRUE(engine::SceneManager::LoadNow("GameScene"));
        engine::App::Step(1.0f / 60.0f);
        return FindGame();
    }

    // Goes by component as well as by name, passing over objects called "Game" that lack the
    // controller. Returns null if none has it, so callers check the result.
    static Game* FindGame() {
        for (engine::Object* o : engine::FindAllNamed("Game"))
            if (auto* game = o->GetComponent<Game>()) return game;
        return nullptr;
    }
};

TEST_F(GameStartTest, SceneHoldsControllerAndWorldCreatorOnOneObjectAndAMainCamera) {
    Game* game = StartNewWorld(0);
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->Owner()->GetComponent<WorldCreator>(), nullptr);
    EXPECT_EQ(game->Creator(), game->Owner()->GetComponent<WorldCreator>());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->Owner()->Name(), "Main Camera");
}

TEST_F(GameStartTest, NewWorldResetsCountersAndStartsInWinterWithTheDifficultysFood) {
    struct Case {
        Level difficulty;
        float food;
    };
    const std::vector<Case> cases = {{Level::Easy, 1.7f}, {Level::Medium, 1.0f}, {Level::Hard, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.difficulty));
        // What a previous game in the same process may have left.
        Game::TourNumber = 6;
        Game::MinorTourNumber = 3;
        Game::IsWinter = false;
        // Matches none of the expected values, so a multiplier that was not reset cannot pass by
        // chance.
        Game::GetFoodMultiplayer = 2.3f;
        Game::NextTourEntered = true;
        Game::GAMEOver = true;
        Game::isAnyPanelVisible = true;

        Game* game = StartNewWorld(0, c.difficulty);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(Game::TourNumber, 0);
        EXPECT_EQ(Game::MinorTourNumber, 0);
        EXPECT_EQ(Game::GetTourNumber(), 0);
        EXPECT_TRUE(Game::IsWinter);
        EXPECT_EQ(Game::GetFoodMultiplayer, c.food);
        EXPECT_FALSE(Game::NextTourEntered);
        EXPECT_FALSE(Game::GAMEOver);
        EXPECT_TRUE(Game::isAnyPanelVisible);  // the welcome dialog waits for its answer
        EXPECT_TRUE(game->NextTourActive);
        // The start uses up the request: both flags are down afterwards, which the last test
        // relies on to start without a choice.
        EXPECT_FALSE(CommonAssets::CreatingNewWorld);
        EXPECT_FALSE(CommonAssets::LoadGame);
        EXPECT_EQ(Game::myMapOfHexes.size(), 900u);
    }
}

TEST_F(GameStartTest, CameraBoundsComeFromTheCornerCellsAndTheCameraLooksAtTheFirstCity) {
    struct Case {
        int mapSize;
        // Whole units with the fraction cut towards zero, so -1.37 gives -1, not -2. For size 0,
        // 30 by 30 cells, MaxX is 2.74 * 29 - 1.37 = 78.09, giving 78, and MaxY is 2.055 * 29 =
        // 59.595, giving 59 where rounding would give 60.
        Game::CameraBounds bounds;
    };
    // Cell 0 at (-1.37, 0); cell W-1 at x = 2.74 (W-1) - 1.37; the last row at 2.055 (H-1).
    const std::vector<Case> cases = {
        {0, {-1, 0, 78, 59}},
        {1, {-1, 0, 132, 90}},
        {2, {-1, 0, 187, 131}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapSize);
        Game* game = StartNewWorld(c.mapSize);
        ASSERT_NE(game, nullptr);
        const Game::CameraBounds bounds = Game::ComputeCameraBounds();
        EXPECT_EQ(bounds.MinX, c.bounds.MinX);
        EXPECT_EQ(bounds.MinY, c.bounds.MinY);
        EXPECT_EQ(bounds.MaxX, c.bounds.MaxX);
        EXPECT_EQ(bounds.MaxY, c.bounds.MaxY);
        // CameraScript keeps its own copy of the bounds, which the start must have filled in for
        // this map size.
        EXPECT_EQ(CameraScript::MinX, c.bounds.MinX);
        EXPECT_EQ(CameraScript::MinY, c.bounds.MinY);
        EXPECT_EQ(CameraScript::MaxX, c.bounds.MaxX);
        EXPECT_EQ(CameraScript::MaxY, c.bounds.MaxY);

        // Asked again after the start, the creator must still name the cell where the first city
        // was placed; the camera check depends on it.
        const int site = game->Creator()->FindPlayerCityLocation();
        ASSERT_GE(site, 0);
        const engine::Vector3 cityAt = HexTileParent::GetSpawnPosition(site);
        const engine::Vector3 cameraAt = engine::Camera::Main()->Owner()->Position();
        EXPECT_FLOAT_EQ(cameraAt.x, cityAt.x);
        EXPECT_FLOAT_EQ(cameraAt.y, cityAt.y);
    }
}

// The first city uncovers its land; the rest of the map lies under the fog, unseen.
TEST_F(GameStartTest, NewWorldIsFoggedExceptAroundTheFirstCity) {
    Game* game = StartNewWorld(0);
    ASSERT_NE(game, nullptr);
    HexTileParent* site = Game::GetHex(game->Creator()->FindPlayerCityLocation());
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->Visible);
    EXPECT_FLOAT_EQ(site->discoverPercentage, 1.0f);
    EXPECT_FALSE(site->MapCoveredTile.Get()->ActiveSelf());

    int fogged = 0;
    for (const auto& hex : Game::myMapOfHexes) {
        ASSERT_TRUE(hex->hexGameObject);
        // Cells already discovered or in view are skipped; those left must have their cover
        // showing.
        if (hex->discoverPercentage > 0.0f || hex->Visible) continue;
        EXPECT_TRUE(hex->MapCoveredTile.Get()->ActiveSelf()) << hex->tileIndex;
        ++fogged;
    }
    // Of 900 cells at most 99 may be uncovered. This also keeps the loop from passing without
    // having checked a single cover.
    EXPECT_GT(fogged, 800);
}

// A city's total counts its people and the men of the human units whose home it is.
TEST_F(GameStartTest, PopulationSums) {
    Game* game = StartNewWorld(0);
    ASSERT_TRUE(Game::myPlayer);
    PlayerCity* first = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(first, nullptr);
    const int site = game->Creator()->FindPlayerCityLocation();
    // Takes the first cell of terrain type 1 more than five steps from the first city; -1 means
    // none was found.
    int otherSite = -1;
    for (const auto& hex : Game::myMapOfHexes)
        if (hex->TerrainType == 1 && HexTileParent::EstimateHexDistanceOfTwoHexes(site, hex->tileIndex) > 5) {
            otherSite = hex->tileIndex;
            break;
        }
    ASSERT_GE(otherSite, 0);
    PlayerCity* second = Game::myPlayer->FoundNewCity(otherSite, "Other", 100);
    ASSERT_NE(second, nullptr);

    // Units and populations from the start are replaced by known numbers, so the sums below are
    // exact.
    Game::myPlayer->mUnits.clear();
    first->Population = 150;
    second->Population = 100;
    // Adds a unit of the given size whose home is the given city. Every unit stands on the first
    // city's cell, even the one from the second city, so the sums show that men count by home and
    // not by position.
    auto addUnit = [&](PlayerCity* home, int men) {
        CreatedUnit order;
        order.Initialize(UnitID::UNIT_LIGHT_WARRIOR, "unit", men);
        order.HexId = site;
        auto unit = std::make_unique<Unit>(home, Game::myPlayer.get(), order);
        unit->SetUnitCount(men);
        Game::myPlayer->mUnits.push_back(std::move(unit));
    };
    addUnit(first, 15);
    addUnit(first, 20);
    addUnit(second, 7);

    // 150 people plus units of 15 and 20 make 185; the 7 men standing on the same cell belong to
    // the second city, 100 + 7 = 107.
    EXPECT_EQ(Game::CalculateTotalCityPopulation(first), 185);
    EXPECT_EQ(Game::CalculateTotalCityPopulation(second), 107);
    EXPECT_EQ(Game::CalculateTotalPopulation(), 150 + 100 + 15 + 20 + 7);

    // Without a human player only the city's own people count.
    std::shared_ptr<Player> player = Game::myPlayer;
    // The local shared pointer keeps the player alive, and with it the city that `first` came
    // from, while the game has no human player.
    Game::myPlayer.reset();
    EXPECT_EQ(Game::CalculateTotalCityPopulation(first), 150);
    EXPECT_EQ(Game::CalculateTotalPopulation(), 0);
    Game::myPlayer = player;
}

// A cell index or a selection left by a game on a larger map must not reach the new one.
TEST_F(GameStartTest, SelectionFromALargerEarlierMapIsDropped) {
    StartNewWorld(2);
    ASSERT_EQ(Game::myMapOfHexes.size(), 70u * 65u);
    // Both indices are valid among the 4550 cells of this map but lie beyond the 900 of the next
    // one.
    Game::lastSelected = 4000;
    Game::LastClickedIndex = 4100;
    Game::SelectIndex = 2;
    Game::mSelectedUnitIndex = 5;
    Game::mLastSelectedUnitIndex = 4;
    // Shows the index is good here, so the null result after the restart comes from the smaller
    // map.
    ASSERT_NE(Game::GetHex(4000), nullptr);

    StartNewWorld(0);
    EXPECT_EQ(Game::myMapOfHexes.size(), 900u);
    EXPECT_EQ(Game::lastSelected, -1);
    EXPECT_EQ(Game::LastClickedIndex, -1);
    // Goes back to 0, while the other selection fields use -1 for nothing selected.
    EXPECT_EQ(Game::SelectIndex, 0);
    EXPECT_EQ(Game::mSelectedUnitIndex, -1);
    EXPECT_EQ(Game::mLastSelectedUnitIndex, -1);
    EXPECT_EQ(Game::GetHex(4000), nullptr);
    // The edges of the valid range: 900 is one past the end and -1 is below the start, and both
    // give null; 899 is the last cell.
    EXPECT_EQ(Game::GetHex(900), nullptr);
    EXPECT_EQ(Game::GetHex(-1), nullptr);
    EXPECT_NE(Game::GetHex(899), nullptr);
}

// Neither a new world nor a load asked for (the main menu's continue): the cells still
// held belong to the scene that is gone, so a new world of the current size is made.
TEST_F(GameStartTest, StartingWithoutAChoiceMakesANewWorldOfTheCurrentSize) {
    StartNewWorld(2);
    // Removes the scene's objects, while the static cell list still holds the larger map's cells.
    engine::SceneManager::UnloadEverything();
    CommonAssets::SetWorldSizeForMapSize(0);
    ASSERT_FALSE(CommonAssets::CreatingNewWorld);
    ASSERT_FALSE(CommonAssets::LoadGame);
    Game::TourNumber = 4;

    // Has to exist before the step, because the message it looks for is logged while the game
    // starts.
    engine::LogCapture log;
    engine::Object* holder = engine::CreateObject("Game");
    // Both components go on one object, as in the scene, since the controller's creator is the one
    // beside it.
    holder->AddComponent<WorldCreator>();
    holder->AddComponent<Game>();
    engine::App::Step(1.0f / 60.0f);
    EXPECT_EQ(Game::myMapOfHexes.size(), 900u);
    EXPECT_EQ(Game::TourNumber, 0);
    // A cell with a live object was made for this start; the objects of the old cells went with
    // their scene.
    for (const auto& hex : Game::myMapOfHexes) ASSERT_TRUE(hex->hexGameObject);
    EXPECT_TRUE(log.Contains("creating a new world"));
}

}  // namespace
