/*
 * Plays out fights between units on a small grass map and checks who is left, where they stand and
 * what it cost in action points. The narrow tests fill the two fighting stages by hand and call a
 * single hit; the others order a step or a ranged attack and advance the game until a condition
 * holds. Chance is scripted, so the script has to be set up before the hit that draws from it.
 * Where a unit may be removed, a UnitRef watches it, because it turns empty while a raw pointer
 * would dangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UnitTestSupport.h"
#include "cities/PlayerCity.h"

namespace {

using Fallback = engine::ScriptedRandom::Fallback;

class CombatTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        BuildUniformMap(9, 9, MapTileFactory::Grass);
    }
    // Starts a walk of one step onto the cell to the right.
    static void StepRight(Unit* unit, int from) {
        // Neighbours in a row have consecutive indices, so from + 1 leads from At(3, 4) to At(4,
        // 4). The path is set before the walk is ordered.
        unit->MovePathOverHex = {from + 1};
        unit->StartMovingTo(from + 1, false);
    }
    void CheckCounts(const Unit* unit) {
        EXPECT_GE(unit->UnitWoundedCount, 0);
        EXPECT_LE(unit->UnitWoundedCount, unit->UnitCount);
    }
};

TEST_F(CombatTest, MenAreSplitIntoTwoStagesOfAtMostTen) {
    struct Case {
        int men, wounded, max;
        int stage1, stage2, held;
    };
    // Healthy men are compared with half the maximum. Fewer than half all go into stage 1, even
    // above ten: 30 men with 16 wounded leave 14, below 15. Otherwise up to twenty split evenly,
    // an odd man going to stage 1, and the rest are held back: 13 of 25 give 7 and 6, 25 of 25
    // give 10, 10 and 5.
    const std::vector<Case> cases = {
        {30, 0, 30, 10, 10, 10}, {14, 0, 30, 14, 0, 0}, {20, 0, 20, 10, 10, 0}, {13, 0, 25, 7, 6, 0},
        {30, 16, 30, 14, 0, 0},  {25, 0, 25, 10, 10, 5}, {0, 0, 20, 0, 0, 0},
        // An odd maximum: half of 25 is 12.5 and half of 15 is 7.5, so 12 and 7 are fewer.
        {12, 0, 25, 12, 0, 0},   {7, 0, 15, 7, 0, 0},    {8, 0, 15, 4, 4, 0},
    };
    for (const auto& c : cases) {
        Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, c.men, 0);
        unit->UnitMaxCount = c.max;
        unit->UnitWoundedCount = c.wounded;
        unit->StartFighting();
        EXPECT_EQ(unit->UnitsFightStage1, c.stage1) << c.men << "/" << c.max;
        EXPECT_EQ(unit->UnitsFightStage2, c.stage2) << c.men << "/" << c.max;
        EXPECT_EQ(unit->UnitsNotFighting, c.held) << c.men << "/" << c.max;
        EXPECT_EQ(unit->HowManyTimesWasFighting, 1);
        // Ending a fight without a hit must change no head count and must empty all three groups.
        unit->EndFighting();
        EXPECT_EQ(unit->UnitCount, c.men);
        EXPECT_EQ(unit->UnitsFightStage1 + unit->UnitsFightStage2 + unit->UnitsNotFighting, 0);
    }
}

// The share of a stage that is hit is power / men in both stages / (defence + 1) x 0.6 x
// multiplier. With 9 men fighting, 25 / 9 / 2 x 0.6 x 0.6 = 0.5, so 5 men give 2.5, rounded to 2,
// and 7 men give 3.5, rounded to 4.
TEST_F(CombatTest, HitsRoundHalvesToEvenAndWoundSome) {
    struct Case {
        const char* what;
        int stage1, stage2, power;
        bool secondStage;
        // Draws for the wounded among the men hit. A draw above the range is cut to its top: with
        // 4 men hit the limit is 3.6, so 99 becomes 3.
        std::vector<int> woundDraws;
        int stageAfter, woundedAfter;
    };
    // A scout (defence 1 on grass) hit by light infantry (multiplier 0.6).
    const std::vector<Case> cases = {
        {"2.5 men hit: 2", 5, 4, 25, false, {1}, 3, 1},
        {"3.5 men hit: 4", 7, 2, 25, false, {3}, 3, 3},
        {"wounds are drawn below 0.9 of the hit men", 7, 2, 25, false, {99}, 3, 3},
        {"a whole stage falls", 10, 0, 500, false, {0}, 0, 0},
        {"an empty stage takes nothing", 0, 5, 500, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        Script();
        for (int v : c.woundDraws) script->PushInt(v);
        Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 25, 0);
        scout->UnitsFightStage1 = c.stage1;
        scout->UnitsFightStage2 = c.stage2;
        scout->TakeHit1(c.power, UnitID::UNIT_LIGHT_WARRIOR);
        EXPECT_EQ(scout->UnitsFightStage1, c.stageAfter) << c.what;
        EXPECT_EQ(scout->UnitWoundedCount, c.woundedAfter) << c.what;
    }
}

// When a hit rounds to nobody, two other rules apply. A lucky draw wounds one man, and an opponent
// unit also loses a man outright, or two in stage 1 on Easy. They add up: a bandit unit on Medium
// with a draw of 0.1 goes from 10 to 8, with only one of the two counted as wounded.
TEST_F(CombatTest, HitsThatRoundToNobody) {
    struct Case {
        const char* what;
        UnitID type;
        CommonAssets::DifficultyLevel difficulty;
        bool secondStage;
        float chance;
        int stageAfter, woundedAfter;
    };
    using D = CommonAssets::DifficultyLevel;
    const std::vector<Case> cases = {
        {"bandits lose a man of stage 1", UnitID::ENEMY_BANDIT, D::Medium, false, 0.9f, 9, 0},
        {"two on Easy", UnitID::ENEMY_BANDIT, D::Easy, false, 0.9f, 8, 0},
        {"one of stage 2 on Easy", UnitID::ENEMY_SPIDER, D::Easy, true, 0.9f, 9, 0},
        {"a lucky wound and the man lost", UnitID::ENEMY_BANDIT, D::Medium, false, 0.1f, 8, 1},
        {"a human unit only risks a wound", UnitID::UNIT_LIGHT_WARRIOR, D::Medium, false, 0.2f, 9, 1},
        {"below 0.25 in stage 1 only", UnitID::UNIT_LIGHT_WARRIOR, D::Medium, false, 0.26f, 10, 0},
        {"below 0.3 in stage 2", UnitID::UNIT_LIGHT_WARRIOR, D::Medium, true, 0.29f, 9, 1},
    };
    for (const auto& c : cases) {
        CommonAssets::Difficulty = c.difficulty;
        Script();
        script->PushFloat(c.chance);
        Unit* unit = Unit::IsOpponentType(c.type) ? AddEnemy(c.type, 20, 0) : AddHuman(c.type, 20, 0);
        unit->UnitsFightStage1 = 10;
        unit->UnitsFightStage2 = 10;
        if (c.secondStage)
            unit->TakeHit2(1, UnitID::UNIT_SCOUT);
        else
            unit->TakeHit1(1, UnitID::UNIT_SCOUT);
        EXPECT_EQ(c.secondStage ? unit->UnitsFightStage2 : unit->UnitsFightStage1, c.stageAfter) << c.what;
        EXPECT_EQ(unit->UnitWoundedCount, c.woundedAfter) << c.what;
    }
}

TEST_F(CombatTest, NoDefenceLeftTakesTheWholeStageFromAnyBlow) {
    struct Case {
        const char* what;
        int terrain;
        // Holding adds one point of defence, which lifts the desert's 0 back to 1.
        bool holding;
        // Zero is a case of its own: without a blow all ten men stay, even where defence + 1 is 0.
        int power;
        int stageAfter;
    };
    // Artillery (defence 0) hit by bandits (multiplier 0.5), ten men in each stage. On
    // desert defence + 1 is 0; on grass, or holding on desert, it is 1 and the blow hits
    // 50 / 20 / 1 x 0.6 x 0.5 = 0.75 of the stage: 7.5 men, rounded to 8.
    const std::vector<Case> cases = {
        {"on desert any blow hits everyone", MapTileFactory::Desert, false, 50, 0},
        {"on desert a blow of 1 too", MapTileFactory::Desert, false, 1, 0},
        {"on desert no blow hits nobody", MapTileFactory::Desert, false, 0, 10},
        {"on grass the formula holds", MapTileFactory::Grass, false, 50, 2},
        {"holding on desert the formula holds", MapTileFactory::Desert, true, 50, 2},
    };
    for (const auto& c : cases) {
        Script();
        script->PushInt(0);       // no wounds among the men hit
        script->PushFloat(0.9f);  // and no lucky single wound
        // Written in each case, since all of them share this cell and it keeps the terrain of the
        // case before.
        Cell(At(2, 2)).TerrainType = c.terrain;
        Unit* artillery = AddHuman(UnitID::UNIT_ARTILERY, 20, At(2, 2));
        if (c.holding) artillery->SetPendingAction(UnitActions::Wait);
        artillery->UnitsFightStage1 = 10;
        artillery->UnitsFightStage2 = 10;
        artillery->TakeHit1(c.power, UnitID::ENEMY_BANDIT);
        EXPECT_EQ(artillery->UnitsFightStage1, c.stageAfter) << c.what;
        EXPECT_EQ(artillery->UnitWoundedCount, 0) << c.what;
    }
}

TEST_F(CombatTest, LostMeleeRetreatsAndNobodyIsCountedTwice) {
    // Highest fallback: every wound draw at its top, no lucky single wounds.
    Script(Fallback::Highest);
    Unit* infantry = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, At(3, 4));
    Unit* bandits = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
    StepRight(infantry, At(3, 4));
    // 1 stands for an enemy unit on the next cell; a camp or city gives 2, as the assault test
    // expects.
    ASSERT_EQ(infantry->NextTileIsABattle, 1);
    RunUntil([&] { return infantry->IsFighting; });
    EXPECT_EQ(infantry->ActionPoints, 4);
    EXPECT_EQ(infantry->UnitOnHex, At(3, 4));
    RunUntil([&] { return !infantry->IsBusy(); });
    // Bandits: stage 1 loses 5 (4 wounded), stage 2 loses 4 (2 wounded).
    EXPECT_EQ(bandits->UnitCount, 17);
    // A wounded man leaves his stage but stays in UnitCount. Of the 9 men lost from the stages 6
    // are wounded and 3 dead, so 20 becomes 17, of whom 17 - 6 = 11 are healthy.
    EXPECT_EQ(bandits->UnitWoundedCount, 6);
    EXPECT_EQ(bandits->HealthyMen(), 11);
    EXPECT_EQ(infantry->UnitCount, 30);
    EXPECT_EQ(infantry->UnitWoundedCount, 0);
    EXPECT_EQ(infantry->HowManyTimesWasFighting, 1);
    EXPECT_EQ(bandits->HowManyTimesWasFighting, 1);
    // Walked back onto its own cell, one more point for the retreat.
    EXPECT_EQ(infantry->UnitOnHex, At(3, 4));
    EXPECT_EQ(infantry->ActionPoints, 3);
    EXPECT_FALSE(infantry->FightWasLost);
    EXPECT_FLOAT_EQ(infantry->GetPosition().x, HexTileParent::GetSpawnPosition(At(3, 4)).x);
    EXPECT_EQ(infantry->TourLastTimeFighted, Game::GetTourNumber());
    CheckCounts(infantry);
    CheckCounts(bandits);
}

TEST_F(CombatTest, AMeleeNeverTakesTheLastPoint) {
    struct Case {
        int before, duringFight, afterRetreat;
    };
    // The fight costs a point unless it is the last one, and the way back costs another: 3 goes to
    // 2 and then 1, while 1 stays 1 during the fight and drops to 0 with the retreat.
    const std::vector<Case> cases = {{1, 1, 0}, {2, 1, 0}, {3, 2, 1}};
    for (const auto& c : cases) {
        // Each case puts its units on the same two cells, so those of the case before have to go.
        Game::myPlayer->mUnits.clear();
        opponent->mUnits.clear();
        Script(Fallback::Highest);
        Unit* infantry = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, At(3, 4));
        AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
        infantry->ActionPoints = c.before;
        StepRight(infantry, At(3, 4));
        RunUntil([&] { return infantry->IsFighting; });
        EXPECT_EQ(infantry->ActionPoints, c.duringFight) << c.before;
        RunUntil([&] { return !infantry->IsBusy(); });
        EXPECT_EQ(infantry->ActionPoints, c.afterRetreat) << c.before;
        EXPECT_EQ(infantry->UnitOnHex, At(3, 4));
    }
}

TEST_F(CombatTest, WonMeleeRemovesTheFoeAndAdvances) {
    Script(Fallback::Highest);
    Unit* infantry = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, At(3, 4));
    UnitRef bandits = AddEnemy(UnitID::ENEMY_BANDIT, 2, At(4, 4));
    StepRight(infantry, At(3, 4));
    RunUntil([&] { return !infantry->IsBusy(); });
    EXPECT_FALSE(bandits);
    EXPECT_TRUE(opponent->mUnits.empty());
    EXPECT_EQ(infantry->UnitOnHex, At(4, 4));
    // One point for the fight and one for the step onto the freed cell: 5 - 2 = 3.
    EXPECT_EQ(infantry->ActionPoints, 3);
    EXPECT_FALSE(infantry->mEnemyDuringFight);
    EXPECT_EQ(Unit::RetiredCount(), 0u);
}

TEST_F(CombatTest, AUnitWithNobodyLeftIsRemovedByItsOwner) {
    Script(Fallback::Highest);
    UnitRef scout = AddHuman(UnitID::UNIT_SCOUT, 1, At(3, 4));
    Unit* bandits = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
    StepRight(scout.Get(), At(3, 4));
    // Waits on the reference, since asking the scout whether it is busy could read a unit that is
    // already gone.
    RunUntil([&] { return !scout.Get(); });
    EXPECT_TRUE(Game::myPlayer->mUnits.empty());
    EXPECT_EQ(Unit::RetiredCount(), 0u);
    EXPECT_EQ(bandits->HowManyTimesWasFighting, 1);
}

TEST_F(CombatTest, RemovalDuringTheWalkOverAListSkipsNobody) {
    Script(Fallback::Highest);
    // The scout is added before the walker, so its removal moves the walker forward in the list
    // while that list is being walked. A loop that simply stepped on would miss the walker for one
    // frame.
    Unit* doomed = AddHuman(UnitID::UNIT_SCOUT, 1, At(3, 4));
    UnitRef scout = doomed;
    Unit* walker = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(1, 1));
    AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
    StepRight(doomed, At(3, 4));
    RunUntil([&] { return doomed->IsFighting && doomed->FightStarted; });
    // Leaves the fight one frame from its end, 1.49 + 1/60 = 1.507, so that the removal and the
    // walker's step fall into the same frame.
    doomed->FightTime = 1.49f;
    walker->MovePathOverHex = {At(2, 1)};
    walker->StartMovingTo(At(2, 1), false);
    const float before = walker->GetPosition().x;
    Frame(1.0f / 60.0f);
    ASSERT_FALSE(scout);
    // The walker behind the removed scout still moved in that frame.
    EXPECT_GT(walker->GetPosition().x, before + 0.04f);
}

TEST_F(CombatTest, AFoeGoneDuringTheFightLeavesAnEmptyCell) {
    Unit* infantry = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, At(3, 4));
    Unit* bandits = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
    StepRight(infantry, At(3, 4));
    RunUntil([&] { return infantry->IsFighting && infantry->FightStarted; });
    ASSERT_EQ(infantry->mEnemyDuringFight.Get(), bandits);
    // The bandits vanish in the middle of the fight. The attacker's reference must empty itself,
    // and the infantry then walks on as onto a free cell, with no fight counted.
    opponent->RemoveUnit(bandits, true, false);
    EXPECT_FALSE(infantry->mEnemyDuringFight);
    RunUntil([&] { return !infantry->IsBusy(); });
    EXPECT_EQ(infantry->UnitOnHex, At(4, 4));
    EXPECT_EQ(infantry->HowManyTimesWasFighting, 0);
}

TEST_F(CombatTest, ARangedAttackHitsEveryUnitOnTheCellWithFullPower) {
    Script();
    script->PushInt(5);  // wounded among the first unit's 20 men hit
    // The second unit draws next. Everyone is hit and only the wounded survive, so each draw is
    // also the number of men left: 5 and 7.
    script->PushInt(7);
    Unit* sniper = AddHuman(UnitID::UNIT_SNIPER, 15, At(3, 4));
    Unit* first = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(5, 4));
    Unit* second = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(5, 4));
    Cell(At(5, 4)).Visible = true;
    sniper->MoveOrAttactTile(At(5, 4));
    ASSERT_TRUE(sniper->IsAttackingFromDistance);
    RunUntil([&] { return !sniper->IsAttackingFromDistance; });
    // Power 2 x 77 clamps the hit to the whole stage: every man is hit.
    EXPECT_EQ(first->UnitCount, 5);
    EXPECT_EQ(first->HealthyMen(), 0);
    EXPECT_EQ(second->UnitCount, 7);
    EXPECT_EQ(sniper->UnitCount, 15);
    // Shooting is not counted as a fight for either side. It costs both points the sniper has and
    // leaves it on its cell.
    EXPECT_EQ(sniper->HowManyTimesWasFighting, 0);
    EXPECT_EQ(first->HowManyTimesWasFighting, 0);
    EXPECT_EQ(sniper->ActionPoints, 0);
    EXPECT_EQ(sniper->GetPendingAction(), UnitActions::DistanceAttack);
    EXPECT_EQ(sniper->UnitOnHex, At(3, 4));
    CheckCounts(first);
    CheckCounts(second);
}

TEST_F(CombatTest, ARangedAttackKillsAndNeverTakesACamp) {
    Script();
    Unit* sniper = AddHuman(UnitID::UNIT_SNIPER, 15, At(3, 4));
    UnitRef bandits = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
    Cell(At(4, 4)).Visible = true;
    sniper->MoveOrAttactTile(At(4, 4));
    RunUntil([&] { return !sniper->IsAttackingFromDistance; });
    EXPECT_FALSE(bandits);

    TestCamp* camp = AddCamp(At(5, 4));
    // The first shot used up the points, and another one costs 2 again.
    sniper->ActionPoints = 2;
    sniper->AttackFromDistance(At(5, 4));
    RunUntil([&] { return !sniper->IsAttackingFromDistance; });
    EXPECT_EQ(camp->assaults, 1);
    EXPECT_EQ(opponent->CityCount(), 1);
}

TEST_F(CombatTest, TheLastDefenderBeatenTheCampIsTakenAfterWalkingBack) {
    Script(Fallback::Highest);
    TestCamp* camp = AddCamp(At(4, 4));
    UnitRef defender = AddGarrison(camp, UnitID::ENEMY_BANDIT, 2, At(4, 4));
    Unit* infantry = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, At(3, 4));
    StepRight(infantry, At(3, 4));
    // Beating the defender does not take the camp yet. The infantry first returns to its own cell
    // and then assaults the empty camp, so the test waits for two separate moments.
    RunUntil([&] { return !defender.Get(); });
    RunUntil([&] { return !infantry->IsBusy(); });
    EXPECT_EQ(opponent->campsLost, 1);
    EXPECT_EQ(opponent->CityCount(), 0);
    EXPECT_EQ(infantry->UnitOnHex, At(4, 4));
    // Fight 1, back 1, assault 1, advance 1.
    EXPECT_EQ(infantry->ActionPoints, 1);
    EXPECT_FALSE(infantry->mCityDuringFight);
    EXPECT_FALSE(Cell(At(4, 4)).isCityCenter);
}

TEST_F(CombatTest, RepelledAssaultsWalkBack) {
    TestCamp* camp = AddCamp(At(4, 4));
    // The camp refuses the assault, and the artillery pays one point for trying and one for the
    // way back: 5 - 2 = 3.
    camp->repels = true;
    Unit* artillery = AddHuman(UnitID::UNIT_ARTILERY, 20, At(3, 4));
    StepRight(artillery, At(3, 4));
    ASSERT_EQ(artillery->NextTileIsABattle, 2);
    RunUntil([&] { return !artillery->IsBusy(); });
    EXPECT_EQ(camp->assaults, 1);
    EXPECT_EQ(opponent->CityCount(), 1);
    EXPECT_EQ(artillery->UnitOnHex, At(3, 4));
    EXPECT_EQ(artillery->ActionPoints, 3);

    // The other way round: an opponent unit sent into the player's city also ends on its own cell,
    // and the city stays.
    PlayerCity* city = Game::myPlayer->FoundNewCity(At(6, 6), "Home", 200);
    ASSERT_NE(city, nullptr);
    Unit* bandits = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(5, 6));
    StepRight(bandits, At(5, 6));
    ASSERT_EQ(bandits->NextTileIsABattle, 2);
    RunUntil([&] { return !bandits->IsBusy(); });
    EXPECT_EQ(bandits->UnitOnHex, At(5, 6));
    EXPECT_EQ(Game::myPlayer->CityCount(), 1);
}

}  // namespace

// An opponent whose last man falls to the extra loss while it wins leaves no unit of no
// men on the map.
TEST_F(CombatTest, AWinnerWithNoMenLeftDoesNotStayOnTheMap) {
    Script(Fallback::Highest);  // no lucky single wound: the extra loss applies
    Unit* warriors = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(4, 4));
    // With all ten wounded there is no healthy man to fight, so a single spider can win.
    warriors->UnitWoundedCount = 10;
    UnitRef spider = AddEnemy(UnitID::ENEMY_SPIDER, 1, At(3, 4));
    StepRight(spider.Get(), At(3, 4));
    // Either outcome ends the wait, the spider removed or still there and idle, so that a spider
    // left behind is reported by the checks below.
    RunUntil([&] { return !spider.Get() || !spider.Get()->IsBusy(); });
    EXPECT_TRUE(Game::myPlayer->mUnits.empty()) << "the wounded warriors lost";
    EXPECT_EQ(spider.Get(), nullptr) << "a spider of " << (spider.Get() ? spider.Get()->UnitCount : -1) << " men";
}
