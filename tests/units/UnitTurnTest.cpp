/*
 * Checks what a unit does when its turn passes, whether it stands on its home city's land, and
 * where settlers can found a city. The turn tests set a pending action, call NextTour, and compare
 * what is left: men, wounded, action or random draws. Where chance matters, the source is scripted
 * or seeded so that the expected numbers are exact. Cases within a test share one player and city,
 * so changes carry over unless the loop resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "cities/PlayerCity.h"
#include "engine/Log.h"

namespace {

// The map has rows of 7, so cell 24 is row 3, column 3, the middle. The tests treat 23 and 25 as
// the city's land and 45, in the last row, as outside it.
class UnitTurnTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        std::vector<int> terrain(49, MapTileFactory::Grass);
        terrain[0] = MapTileFactory::Desert;
        terrain[6] = MapTileFactory::Mountain;
        BuildMap(7, 7, terrain);
        city = Game::myPlayer->FoundNewCity(24, "Home", 200);
        ASSERT_NE(city, nullptr);
    }
    PlayerCity* city = nullptr;
};

// The cell goes from 0.2 to 0.5, which is 0.1 for each of the three points, and scouting goes on.
// On a cell already at 1.0 the scout goes idle.
TEST_F(UnitTurnTest, ScoutingUncoversTheCellByTheActionPointsLeft) {
    Cell(45).discoverPercentage = 0.2f;
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 10, 45);
    scout->SetPendingAction(UnitActions::Scout);
    scout->ActionPoints = 3;
    scout->NextTour();
    EXPECT_FLOAT_EQ(Cell(45).discoverPercentage, 0.5f);
    EXPECT_EQ(scout->GetPendingAction(), UnitActions::Scout);

    Cell(46).discoverPercentage = 1.0f;
    Unit* done = AddHuman(UnitID::UNIT_SCOUT, 10, 46);
    done->SetPendingAction(UnitActions::Scout);
    done->NextTour();
    EXPECT_EQ(done->GetPendingAction(), UnitActions::Idle);
    EXPECT_EQ(done->ActionPoints, 5);
}

// Elapsed turns are split with 8 minor turns to a full one: 11 becomes tour 1, minor tour 3. One
// draw shows that the search took place; the opponent's scout makes none even after 30 turns.
TEST_F(UnitTurnTest, SurvivorsAreLookedForOnlyAfterElevenTurns) {
    struct Case {
        int turnsSinceLast;
        bool opponent;
        int draws;
    };
    const std::vector<Case> cases = {{10, false, 0}, {11, false, 1}, {30, false, 1}, {30, true, 0}};
    for (const auto& c : cases) {
        Game::myPlayer->mLastTourWhenCiviliansWasAdded = 0;
        opponent->mLastTourWhenCiviliansWasAdded = 0;
        Game::TourNumber = c.turnsSinceLast / 8;
        Game::MinorTourNumber = c.turnsSinceLast % 8;
        Unit* scout = c.opponent ? AddEnemy(UnitID::UNIT_SCOUT, 10, 45) : AddHuman(UnitID::UNIT_SCOUT, 10, 45);
        scout->SetPendingAction(UnitActions::Scout);
        // The count is compared without a starting value below, so this relies on Seed setting it
        // back to zero.
        engine::Random::Seed(3);
        scout->NextTour();
        EXPECT_EQ(engine::Random::DrawCount(), c.draws) << c.turnsSinceLast << " opponent " << c.opponent;
    }
}

// The draw, held within its range, is how many wounded recover. From 5 wounded, a draw of 2 leaves
// 3 and healing goes on, while 5 leaves none and the unit goes idle. With one point a scripted 9
// counts as 1, so 4 wounded become 3.
TEST_F(UnitTurnTest, HealingDrawsAndEmptyRanges) {
    struct Case {
        int actionPoints, wounded;
        std::vector<int> draws;
        int woundedAfter;
        int64_t drawsMade;
        UnitActions after;
    };
    const std::vector<Case> cases = {
        {3, 5, {5}, 0, 1, UnitActions::Idle},         // draw 1..5
        {3, 5, {2}, 3, 1, UnitActions::Healing},
        {1, 4, {9}, 3, 1, UnitActions::Healing},      // 1..1: always one
        {2, 1, {3}, 0, 1, UnitActions::Idle},         // never below zero
        {0, 4, {}, 4, 0, UnitActions::Healing},       // no points: no draw, nobody heals
    };
    for (const auto& c : cases) {
        Script();
        for (int v : c.draws) script->PushInt(v);
        Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 20, 45);
        unit->UnitWoundedCount = c.wounded;
        unit->ActionPoints = c.actionPoints;
        unit->SetPendingAction(UnitActions::Healing);
        // Counted from here so that draws made while creating the unit stay out of the result.
        const int64_t before = engine::Random::DrawCount();
        unit->NextTour();
        EXPECT_EQ(unit->UnitWoundedCount, c.woundedAfter) << c.actionPoints << "/" << c.wounded;
        EXPECT_EQ(engine::Random::DrawCount() - before, c.drawsMade) << c.actionPoints << "/" << c.wounded;
        EXPECT_EQ(unit->GetPendingAction(), c.after) << c.actionPoints << "/" << c.wounded;
        EXPECT_EQ(unit->UnitCount, 20);
    }
}

// Recruits leave the city's population: 3 points turn 20 men into 23 and 200 people into 197. The
// city keeps 20 people, so 22 give only 2 despite 5 points. Wounded heal in the same turn with one
// draw; recruiting itself draws nothing. The action ends at 30 men, off the city's land or without
// a home, but goes on when the city has nobody to give.
TEST_F(UnitTurnTest, RecruitingFromTheHomeCity) {
    struct Case {
        const char* what;
        int cell;
        bool homeless;
        int population, men, wounded, actionPoints;
        bool noFreePeople;
        std::vector<int> draws;
        int menAfter, woundedAfter, populationAfter;
        UnitActions after;
    };
    const std::vector<Case> cases = {
        {"takes its action points", 24, false, 200, 20, 2, 3, false, {1}, 23, 1, 197, UnitActions::LookForMoreUnits},
        {"one man less when nobody in the city is free", 24, false, 200, 20, 0, 3, true, {}, 22, 0, 198,
         UnitActions::LookForMoreUnits},
        {"but never less than one", 24, false, 200, 20, 0, 1, true, {}, 21, 0, 199, UnitActions::LookForMoreUnits},
        // Room is the maximum less the men less the wounded: 30 - 25 - 3 = 2, 30 - 27 - 2 = 1.
        {"the wounded keep places of their own", 24, false, 200, 25, 3, 5, false, {0}, 27, 3, 198,
         UnitActions::LookForMoreUnits},
        {"27 men with 2 wounded recruit to 28", 24, false, 200, 27, 2, 3, false, {0}, 28, 2, 199,
         UnitActions::LookForMoreUnits},
        {"stops at the unit's maximum", 24, false, 200, 28, 0, 5, false, {}, 30, 0, 198, UnitActions::Idle},
        {"never below 20 people", 23, false, 22, 10, 0, 5, false, {}, 12, 0, 20, UnitActions::LookForMoreUnits},
        {"a city of 20 gives nobody", 24, false, 20, 10, 0, 5, false, {}, 10, 0, 20, UnitActions::LookForMoreUnits},
        {"outside the city's land", 45, false, 200, 10, 0, 5, false, {}, 10, 0, 200, UnitActions::Idle},
        {"a homeless unit has no own city", 24, true, 200, 10, 0, 5, false, {}, 10, 0, 200, UnitActions::Idle},
        {"no points: no draw, nobody taken", 24, false, 200, 10, 3, 0, false, {}, 10, 3, 200,
         UnitActions::LookForMoreUnits},
    };
    for (const auto& c : cases) {
        Script();
        for (int v : c.draws) script->PushInt(v);
        city->Population = c.population;
        // Jobs for everyone, or for nobody.
        for (auto& building : city->mCityBuildings) building->MaxSlotWorkers = c.noFreePeople ? 100000 : 0;
        // Has to follow the new population and job limits, so that the free people checked below
        // reflect both.
        city->DistributeNewPopulationToAllBuildings();
        Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, c.men, c.cell, c.homeless ? nullptr : city);
        unit->UnitWoundedCount = c.wounded;
        unit->ActionPoints = c.actionPoints;
        unit->SetPendingAction(UnitActions::LookForMoreUnits);
        // Confirms the job setup first, so a wrong recruit count cannot be blamed on it.
        ASSERT_EQ(city->GetFreePopulation() < 1, c.noFreePeople) << c.what;
        const int64_t before = engine::Random::DrawCount();
        unit->NextTour();
        EXPECT_EQ(unit->UnitCount, c.menAfter) << c.what;
        EXPECT_EQ(unit->UnitWoundedCount, c.woundedAfter) << c.what;
        EXPECT_EQ(city->Population, c.populationAfter) << c.what;
        EXPECT_EQ(unit->GetPendingAction(), c.after) << c.what;
        EXPECT_EQ(engine::Random::DrawCount() - before, static_cast<int64_t>(c.draws.size())) << c.what;
        Game::myPlayer->mUnits.clear();
    }
}

// The action is read after two turns, so Wait has to outlast both. Healing ends because the test
// sets no wounded.
TEST_F(UnitTurnTest, PendingActionsAfterTheTurn) {
    using A = UnitActions;
    const std::vector<std::pair<A, A>> cases = {
        {A::Wait, A::Wait}, {A::Moving, A::Idle}, {A::DistanceAttack, A::Idle}, {A::Idle, A::Idle}, {A::Healing, A::Idle}};
    for (const auto& [before, after] : cases) {
        Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 20, 45);
        unit->SetPendingAction(before);
        unit->NextTour();
        unit->NextTour();
        EXPECT_EQ(unit->GetPendingAction(), after) << static_cast<int>(before);
    }
}

// The first call leaves the city in found, so the null at the end shows that a refused check
// clears it.
TEST_F(UnitTurnTest, OwnCityAreaNeedsAHome) {
    CityBase* found = nullptr;
    EXPECT_TRUE(AddHuman(UnitID::UNIT_SCOUT, 5, 25, city)->IsUnitInOwnCityArea(found));
    EXPECT_EQ(found, city);
    EXPECT_FALSE(AddHuman(UnitID::UNIT_SCOUT, 5, 25, nullptr)->IsUnitInOwnCityArea(found));
    EXPECT_FALSE(AddHuman(UnitID::UNIT_SCOUT, 5, 45, city)->IsUnitInOwnCityArea(found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(UnitTurnTest, FoundingACity) {
    struct Case {
        const char* what;
        int cell;
        bool founds;
        int citiesAfter;
    };
    // The city count runs on from case to case, starting with the one from SetUp, so the founding
    // case comes last.
    const std::vector<Case> cases = {
        {"desert", 0, false, 1},
        {"mountain", 6, false, 1},
        {"next to city land", 30, false, 1},
        {"city land that is not the centre", 25, false, 1},
        {"free grassland", 44, true, 2},
    };
    // Only a founding unlocks the achievement, through the platform's service.
    const std::string unlocked = "[Achievement] Achievements disabled on Android: ACH_BUILD_FIRST_CITY";
    engine::LogCapture log;
    for (const auto& c : cases) {
        // Drops the previous case's lines, so an unlock found below belongs to this case.
        log.Clear();
        Unit* settlers = AddHuman(UnitID::UNIT_SETTLER, 12, c.cell, city);
        EXPECT_EQ(settlers->WantToBuildNewTown(), c.founds) << c.what;
        EXPECT_EQ(Game::myPlayer->CityCount(), c.citiesAfter) << c.what;
        EXPECT_EQ(log.Contains(unlocked), c.founds) << c.what;
    }
    // Settlers on the centre cell join the city: all 12 are added to its people. The call returns
    // true here as well, so true alone does not mean a new city.
    const int before = city->Population;
    log.Clear();
    EXPECT_TRUE(AddHuman(UnitID::UNIT_SETTLER, 12, 24, city)->WantToBuildNewTown());
    EXPECT_EQ(city->Population, before + 12);
    EXPECT_FALSE(log.Contains(unlocked)) << "joining a city founds none";
}

}  // namespace
