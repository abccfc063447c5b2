/*
 * Runs the real turn change with both opponents for many turns and checks the rules that must hold
 * during and after it. The fixture builds the seeded world; each test then starts a turn with
 * NextTourEnter and steps the engine until neither the turn nor the camera is moving. A frame
 * limit turns a turn change that never ends into a failure instead of a hang. Checks made inside
 * the stepping loop cover the moves themselves, while ExpectSound looks at the state once
 * everything is at rest. The two longer tests also keep the player's city populated and content,
 * so that the game does not end early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "cities/CityTestSupport.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "ui/CameraController.h"
#include "ui/InfoPanelHelper.h"
#include "units/EnemyCityBase.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/EnemySpiders.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

namespace {

// A seeded small world with both real opponents, played through the real turn change by
// a player who only ends turns.
class EnemySoakTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        // A fatal failure inside the helper only returns from the helper, so the wrapper is needed
        // to stop SetUp as well. The helper also fills in game, which the tests use to end turns.
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(4242, CommonAssets::DifficultyLevel::Hard, game));
        ASSERT_NE(MapEnemy::Bandits(), nullptr);
        ASSERT_NE(MapEnemy::Spiders(), nullptr);
        ASSERT_GT(MapEnemy::Bandits()->CityCount(), 0);
        ASSERT_GT(MapEnemy::Spiders()->CityCount(), 0);
    }

    // Opponent units busy with a walk, a shot or a fight.
    static std::vector<Unit*> Busy(EnemyPlayerBase& opponent) {
        std::vector<Unit*> busy;
        for (Unit* unit : opponent.AllUnits())
            if (unit->IsBusy()) busy.push_back(unit);
        return busy;
    }

    // Everything that must hold between turns.
    static void ExpectSound(EnemyPlayerBase& opponent, size_t mostInPlace) {
        // Place and cell must point at each other: the cell named by HexId has to name this very
        // place as its owner and be marked as a city centre. The caller passes the most units one
        // place may hold.
        for (int i = 0; i < opponent.CityCount(); ++i) {
            CityBase* place = opponent.GetCity(i);
            ASSERT_NE(place, nullptr);
            EXPECT_LE(place->mUnits.size(), mostInPlace);
            const HexTileParent* centre = Game::GetHex(place->HexId);
            ASSERT_NE(centre, nullptr);
            EXPECT_EQ(centre->CityOwner, place);
            EXPECT_TRUE(centre->isCityCenter);
        }
        for (Unit* unit : opponent.AllUnits()) {
            EXPECT_FALSE(unit->IsRemoved());
            EXPECT_NE(Game::GetHex(unit->UnitOnHex), nullptr);
            // Together these bounds keep 0 <= wounded <= count <= maximum, with count above zero:
            // a unit of 10 may have 10 wounded, but a unit of 0 must no longer be listed.
            EXPECT_GE(unit->UnitWoundedCount, 0);
            EXPECT_LE(unit->UnitWoundedCount, unit->UnitCount);
            EXPECT_GT(unit->UnitCount, 0);
            EXPECT_LE(unit->UnitCount, unit->UnitMaxCount);
            EXPECT_EQ(unit->PlayerOwner, &opponent);
            // Holds only between turns, so this check must run after the stepping loop has ended.
            EXPECT_FALSE(unit->IsBusy());
        }
    }

    Game* game = nullptr;
};

TEST_F(EnemySoakTest, OpponentsMoveOneUnitAtATimeBanditsFirst) {
    int sawBandits = 0;
    int sawSpiders = 0;
    for (int turn = 1; turn <= 12 && !Game::GAMEOver; ++turn) {
        SCOPED_TRACE("minor turn " + std::to_string(turn));
        game->NextTourEnter();
        // The opponents' moves must already be under way when NextTourEnter returns, before a
        // single frame is stepped.
        ASSERT_TRUE(MapEnemy::NextTourMovementsStarted);
        bool spidersBegan = false;
        int frames = 0;
        // Both conditions are awaited, since the camera may still be travelling when the turn
        // itself is over. The limit of 20000 frames is about 333 seconds of game time.
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames < 20000) {
            engine::App::Step(1.0f / 60.0f);
            ++frames;
            const size_t banditsBusy = Busy(*MapEnemy::Bandits()).size();
            const size_t spidersBusy = Busy(*MapEnemy::Spiders()).size();
            // The sum covers both sides, so one busy bandit together with one busy spider fails
            // just as two busy bandits do.
            EXPECT_LE(banditsBusy + spidersBusy, 1u);
            if (spidersBusy > 0) spidersBegan = true;
            // No bandit acts once the spiders' moves have begun.
            if (spidersBegan) { EXPECT_EQ(banditsBusy, 0u); }
            if (banditsBusy) ++sawBandits;
            if (spidersBusy) ++sawSpiders;
        }
        ASSERT_LT(frames, 20000);
        EXPECT_FALSE(MapEnemy::NextTourMovementsStarted);
        EXPECT_EQ(Game::GetTourNumber(), turn);
    }
    // Guards against an empty success: if no unit ever moved, the checks in the loop would pass
    // without testing anything.
    EXPECT_GT(sawBandits + sawSpiders, 0);
}

TEST_F(EnemySoakTest, TwoHundredIdleMinorTurns) {
    // The city is kept fed and its people topped up, so that it outlives the assaults
    // and the soak runs its whole length.
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    AddFoodBuilding(*city, city->mCityTiles.back(), 400, 1);
    // These counts serve as upper limits below; fewer places are accepted.
    const int wantedCamps = CommonAssets::BanditsCampsOnNewMap();
    const int wantedNests = CommonAssets::SpiderNestOnNewMap();
    for (int turn = 1; turn <= 200; ++turn) {
        SCOPED_TRACE("minor turn " + std::to_string(turn));
        ASSERT_FALSE(Game::GAMEOver) << "cities " << Game::myPlayer->CityCount();
        // Only raises the value: a population of 250 becomes 300, while 420 stays 420.
        city->Population = std::max(city->Population, 300);
        city->Happiness = std::max(city->Happiness, 50.0f);
        game->NextTourEnter();
        int frames = 0;
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames < 40000) {
            // Steps of a tenth of a second need far fewer frames than the sixtieths used above,
            // which keeps 200 turns affordable.
            engine::App::Step(0.1f);
            ++frames;
        }
        ASSERT_LT(frames, 40000);
        EnemyPlayerOnMap* bandits = MapEnemy::Bandits();
        EnemySpiders* spiders = MapEnemy::Spiders();
        ASSERT_NE(bandits, nullptr);
        ASSERT_NE(spiders, nullptr);
        EXPECT_LE(bandits->CityCount(), wantedCamps);
        EXPECT_LE(spiders->CityCount(), wantedNests);
        ExpectSound(*bandits, 2);
        ExpectSound(*spiders, 6);
        // The whole sum is compared with zero, because + binds tighter than >. One nest with no
        // camps and no listed units gives 1 > 0, so an enemy must be reported.
        EXPECT_EQ(MapEnemy::AnyEnemyOnMap(), bandits->CityCount() + spiders->CityCount() + bandits->mUnits.size() +
                                                 spiders->mUnits.size() > 0);
        // The EXPECT checks do not stop the test, so the loop ends after the first bad turn rather
        // than repeating its failures.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(Unit::RetiredCount(), 0u);
    RecordProperty("minorTurnsPlayed", Game::GetTourNumber());
    RecordProperty("banditUnits", static_cast<int>(MapEnemy::Bandits()->AllUnits().size()));
    RecordProperty("spiderUnits", static_cast<int>(MapEnemy::Spiders()->AllUnits().size()));
    RecordProperty("playerCities", Game::myPlayer->CityCount());
}

// Both opponents move through summers and winters (a spider queen's one point halves to
// none); no unit of any side may owe action points at any frame.
TEST_F(EnemySoakTest, NoUnitEverOwesActionPoints) {
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    AddFoodBuilding(*city, city->mCityTiles.back(), 400, 1);
    EnemySpiders* spiders = MapEnemy::Spiders();
    // A queen roaming by every nest, whatever the nests spawn themselves.
    for (int i = 0; i < spiders->CityCount(); ++i)
        spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER2, "Queen", 10, spiders->GetCity(i)->HexId);

    int winterTurns = 0;
    int64_t framesChecked = 0;
    for (int turn = 1; turn <= 40 && !Game::GAMEOver; ++turn) {
        SCOPED_TRACE("minor turn " + std::to_string(turn));
        city->Population = std::max(city->Population, 300);
        city->Happiness = std::max(city->Happiness, 50.0f);
        // Counted before the turn is ended, so it is the season the turn starts in that matters.
        if (Game::IsWinter) ++winterTurns;
        game->NextTourEnter();
        int frames = 0;
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames < 40000) {
            engine::App::Step(0.1f);
            ++frames;
            ++framesChecked;
            // Gathered again after each step, so no raw pointer is kept across a step that may
            // remove a unit.
            std::vector<Unit*> units;
            // The casts give both list entries one common type, which the braced list needs.
            for (EnemyPlayerBase* opponent : {static_cast<EnemyPlayerBase*>(MapEnemy::Bandits()),
                                              static_cast<EnemyPlayerBase*>(MapEnemy::Spiders())})
                if (opponent)
                    for (Unit* unit : opponent->AllUnits()) units.push_back(unit);
            for (const auto& unit : Game::myPlayer->mUnits) units.push_back(unit.get());
            for (Unit* unit : units)
                ASSERT_GE(unit->ActionPoints, 0)
                    << unit->Name << " at cell " << unit->UnitOnHex << ", frame " << frames;
        }
        ASSERT_LT(frames, 40000);
    }
    // Winter covers four of a tour's eight minor turns, so 40 turns hold about 20 winter ones. The
    // lower bound leaves room for a game that ends sooner, yet still demands real winter play.
    EXPECT_GE(winterTurns, 8) << "the queens' winters were played";
    RecordProperty("framesChecked", static_cast<int>(framesChecked));
}

}  // namespace
