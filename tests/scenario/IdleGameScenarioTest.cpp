#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineTest.h"
#include "cities/CityGrowth.h"
#include "cities/CityTestSupport.h"
#include "cities/TechManager.h"
#include "core/TourCalendar.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "ui/CameraController.h"
#include "ui/InfoPanelHelper.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// A new small world played for 80 minor turns by a player who only ends turns. The
// first city is fed by a stand-in farm so that it lives the whole game; every turn its
// people, food, mood and the player's gold must come out as the rules say.
TEST(IdleGameScenarioTest, EightyIdleMinorTurnsFollowTheRules) {
    engine::App::ResetForTests();
    engine::Log::SetQuiet(true);
    engine::Random::Seed(21);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome
    Game* game = nullptr;
    for (engine::Object* o : engine::FindAllNamed("Game"))
        if (auto* g = o->GetComponent<Game>()) game = g;
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Game::myPlayer);
    auto opponent = ReplaceOpponentsWithStandIn();
    opponent->framesPerTurn = 2;

    Player& player = *Game::myPlayer;
    PlayerCity* city = player.GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    AddFoodBuilding(*city, city->mCityTiles.back(), 150, 1);

    for (int turn = 1; turn <= 80; ++turn) {
        SCOPED_TRACE("minor turn " + std::to_string(turn));
        // The city pointer is reused on every turn, so the player must still hold exactly that one
        // city.
        ASSERT_EQ(player.CityCount(), 1);
        // What the rules say this turn brings, from the numbers before it.
        int men = 0;
        float upkeep = 0.0f;
        // Only units that belong to this city eat from it, but every unit costs upkeep: with 20
        // men homed here and 10 elsewhere, men is 20 while both groups add to upkeep.
        for (const auto& unit : player.mUnits) {
            if (unit->CityOwner.Get() == city) men += unit->UnitCount;
            upkeep += unit->GetUpkeepCostPerTurn();
        }
        CityGrowth::PopulationInput in;
        in.population = city->Population;
        in.happiness = city->Happiness;
        in.foodStored = city->FoodStored;
        // The first city's farm grows food by the multiplier of the minor turn to come.
        int nextTour = Game::TourNumber;
        int nextMinor = Game::MinorTourNumber;
        TourCalendar::Advance(nextTour, nextMinor);
        // Food production is read through the static multiplier, so next turn's value is put in
        // for one call and the old one restored. Without the restore the real turn would start
        // from altered state.
        const float multiplier = Game::GetFoodMultiplayer;
        Game::GetFoodMultiplayer = TourCalendar::FoodMultiplayer(
            CommonAssets::Difficulty, TourCalendar::IsWinterMinorTour(nextMinor),
            TechManager::IsTechnologyDeveloped(Technology::FarmUpdates),
            TechManager::IsTechnologyDeveloped(Technology::Chemicals));
        in.production = city->GetCityFoodProduction();
        Game::GetFoodMultiplayer = multiplier;
        // One portion per head: 100 people and 20 men need 120.
        in.need = city->Population + men;
        in.growthFactor = CityGrowth::GrowthFactorFor(city->Happiness);
        in.dieFactor = city->DieFactor;
        in.foodMaxCapacity = city->FoodMaxCapacity;
        const auto want = CityGrowth::PopulationStep(in);
        const float gold = player.GetResource(CommonAssets::Gold);

        game->NextTourEnter();
        int frames = 0;
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames < 5000) {
            engine::App::Step(1.0f / 60.0f);
            ++frames;
        }
        ASSERT_LT(frames, 5000);
        ASSERT_FALSE(Game::GAMEOver);
        EXPECT_EQ(Game::GetTourNumber(), turn);
        EXPECT_EQ(city->Population, want.population);
        EXPECT_EQ(city->FoodStored, want.foodStored);
        // Compared with a tolerance of a few float rounding steps, as is the gold below.
        EXPECT_FLOAT_EQ(city->Happiness, want.happiness);
        EXPECT_GE(city->Happiness, 5.0f);
        EXPECT_LE(city->Happiness, 90.0f);
        EXPECT_LE(city->FoodStored, city->FoodMaxCapacity);
        // Tax is taken from the population after the turn, while upkeep was summed before it. Gold
        // of 100 with tax 12 and upkeep 5 must become 107.
        const float tax = CityGrowth::PopulationTax(city->Population);
        EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), gold + (tax - upkeep));
        // With eight minor turns to a tour, winter is 0, 5, 6 and 7.
        EXPECT_EQ(Game::IsWinter, Game::MinorTourNumber == 0 || Game::MinorTourNumber > 4);
    }
    // 80 minor turns are ten whole tours with none left over.
    EXPECT_EQ(Game::TourNumber, 10);
    EXPECT_EQ(Game::MinorTourNumber, 0);
    engine::App::ResetForTests();
}
