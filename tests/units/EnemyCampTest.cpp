/*
 * Checks how the two computer opponents live on the map: bandits breed in camps and spiders in
 * nests, each by a counter and by the number of units already there. Further tests cover recovery
 * at the turn update, what founding does to a cell, what becomes of the units when a camp falls,
 * the win test, and a save and load round trip. Camps and nests own their garrison, while units
 * without one are listed by the opponent itself, and both kinds count as enemies on the map.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "map/HexTile.h"
#include "units/EnemyTestSupport.h"

namespace {

class EnemyCampTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildUniformMap(16, 16, MapTileFactory::Grass);
        SeeEverything();
    }
};

// ---- Spawning ----

TEST_F(EnemyCampTest, CampsBreedAtMostTwoBandits) {
    struct Case {
        int unitsBefore;
        int counterBefore;  // before the turn update adds one
        bool spawns;
        int men;
    };
    // A spawn needs a counter above 10 after the turn has added one, and fewer than two units in
    // the camp. So 9 becomes 10 and fails, while 10 becomes 11 and succeeds. The new unit has 20
    // men less 5 for a unit already there. A full camp ignores even a counter of 500.
    const std::vector<Case> cases = {
        {0, 20, true, 20}, {0, 9, false, 0}, {0, 10, true, 20}, {1, 9, false, 0},
        {1, 10, true, 15},  // the counter reaches 11
        {2, 500, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("units " + std::to_string(c.unitsBefore) + " counter " + std::to_string(c.counterBefore));
        // Each case founds another camp, and the number of camps so far picks its cell: columns 3,
        // 7 and 11, then the next row four further down. That keeps the six camps apart.
        EnemyCamp* camp = Camp(At(3 + 4 * bandits->CityCount() % 12, 3 + 4 * (bandits->CityCount() / 3)));
        ASSERT_NE(camp, nullptr);
        for (int k = 0; k < c.unitsBefore; ++k) camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
        camp->counter = c.counterBefore;
        camp->NextTour();
        ASSERT_EQ(camp->mUnits.size(), static_cast<size_t>(c.unitsBefore + (c.spawns ? 1 : 0)));
        // Without a spawn there is no new unit to look at, and with no units at all back() would
        // be undefined.
        if (!c.spawns) continue;
        const Unit& fresh = *camp->mUnits.back();
        EXPECT_EQ(fresh.unitType, UnitID::ENEMY_BANDIT);
        EXPECT_EQ(fresh.UnitCount, c.men);
        EXPECT_EQ(fresh.UnitOnHex, camp->HexId);
        EXPECT_EQ(fresh.CityOwner.Get(), camp);
        EXPECT_EQ(fresh.PlayerOwner, bandits.get());
        EXPECT_EQ(camp->counter, 0);
    }
}

TEST_F(EnemyCampTest, ALostBanditIsReplacedAtTheNextTurnUpdate) {
    EnemyCamp* camp = Camp(At(8, 8));
    camp->UpdateUnitsState();  // a fresh camp spawns at once
    ASSERT_EQ(camp->mUnits.size(), 1u);
    // The first spawn put the counter at 0, so the eleventh turn is the first to lift it above 10.
    // The next eleven turns lift it again, but the camp is full and the counter simply stays high.
    for (int k = 0; k < 11; ++k) camp->NextTour();
    ASSERT_EQ(camp->mUnits.size(), 2u);
    for (int k = 0; k < 11; ++k) camp->NextTour();
    EXPECT_EQ(camp->mUnits.size(), 2u);  // full, however high the counter

    bandits->RemoveUnit(camp->mUnits.front().get(), true, false);
    ASSERT_EQ(camp->mUnits.size(), 1u);
    // The counter was already past the limit while the camp was full, so one update is enough. One
    // bandit unit is left, hence 20 - 5 = 15 men.
    camp->NextTour();
    ASSERT_EQ(camp->mUnits.size(), 2u);
    EXPECT_EQ(camp->mUnits.back()->UnitCount, 15);

    // The last spawn reset the counter, so it is raised by hand. Two units are then lost, yet one
    // update brings back only one, with the full 20 men because the camp was empty.
    camp->counter = 30;
    bandits->RemoveUnit(camp->mUnits.front().get(), true, false);
    bandits->RemoveUnit(camp->mUnits.front().get(), true, false);
    camp->NextTour();
    ASSERT_EQ(camp->mUnits.size(), 1u);
    EXPECT_EQ(camp->mUnits.back()->UnitCount, 20);
}

// A nest spawns when its counter is above three times its units and it has at most five of them.
// With 2 units a counter of 6 is one short and 7 gives a spider unit of 20 - 2 x 2 = 16 men. The
// first unit of an empty nest is of the second spider type.
TEST_F(EnemyCampTest, NestsBreedByTheirSchedule) {
    for (int n = 0; n <= 6; ++n) {
        for (bool enough : {false, true}) {
            SCOPED_TRACE("units " + std::to_string(n) + (enough ? " counter enough" : " counter one short"));
            SpiderNest* nest = Nest(At(2 + 4 * (spiders->CityCount() % 3), 2 + 4 * (spiders->CityCount() / 3 % 3)));
            ASSERT_NE(nest, nullptr);
            for (int k = 0; k < n; ++k) nest->AddUnit(spiders.get(), UnitID::ENEMY_SPIDER);
            // The spawn test alone: the turn update would also heal the new unit.
            nest->counter = enough ? 3 * n + 1 : 3 * n;
            nest->UpdateUnitsState();
            const bool spawns = enough && n <= 5;
            ASSERT_EQ(nest->mUnits.size(), static_cast<size_t>(n + (spawns ? 1 : 0)));
            if (spawns) {
                EXPECT_EQ(nest->mUnits.back()->unitType, n == 0 ? UnitID::ENEMY_SPIDER2 : UnitID::ENEMY_SPIDER);
                EXPECT_EQ(nest->mUnits.back()->UnitCount, 20 - 2 * n);
            }
            // Each case has its own nest: clear this one's garrison for the next.
            nest->ClearUnits(false);
        }
    }
}

// ---- Recovery in the turn update ----

TEST_F(EnemyCampTest, NestUnitsHealAndEveryoneRecoversOneWounded) {
    SpiderNest* nest = Nest(At(4, 4));
    nest->AddUnit(spiders.get(), UnitID::ENEMY_SPIDER2);
    Unit* inNest = nest->mUnits.back().get();
    inNest->SetUnitCount(19);
    inNest->UnitWoundedCount = 2;
    inNest->ActionPoints = 0;
    // This spider unit belongs to no nest, which separates the two kinds of recovery: the wounded
    // recover anywhere, but new men join only in a nest.
    Unit* roaming = spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER, "Spider", 19, At(10, 10));
    roaming->UnitWoundedCount = 1;
    EnemyCamp* camp = Camp(At(12, 4));
    camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
    Unit* bandit = camp->mUnits.back().get();
    bandit->SetUnitCount(18);
    bandit->UnitWoundedCount = 3;

    spiders->NextTourUpdate();
    bandits->NextTourUpdate();
    // One man joins, 19 to 20, and one wounded man recovers, 2 to 1. The action points are filled
    // up as well.
    EXPECT_EQ(inNest->UnitCount, 20);
    EXPECT_EQ(inNest->UnitWoundedCount, 1);
    EXPECT_EQ(inNest->ActionPoints, inNest->MaxActionPoints());
    EXPECT_EQ(roaming->UnitCount, 19);  // nest-less spiders do not heal
    EXPECT_EQ(roaming->UnitWoundedCount, 0);
    EXPECT_EQ(bandit->UnitCount, 18);  // bandits never heal
    EXPECT_EQ(bandit->UnitWoundedCount, 2);

    spiders->NextTourUpdate();
    EXPECT_EQ(inNest->UnitCount, 20);  // never above the most men
    EXPECT_EQ(inNest->UnitWoundedCount, 0);
    EXPECT_LE(inNest->UnitWoundedCount, inNest->UnitCount);
}

// ---- Founding ----

TEST_F(EnemyCampTest, CampsTurnTheirCellToDesertAndNestsTakeForestOrRuins) {
    const int campCell = At(3, 3);
    HexTileParent* before = &Cell(campCell);
    // A value the new terrain must not reset; it is compared again after the founding.
    Cell(campCell).discoverPercentage = 0.4f;
    EnemyCamp* camp = Camp(campCell);
    ASSERT_NE(camp, nullptr);
    // The cell record is kept, so neighbours' cached pointers stay good.
    EXPECT_EQ(&Cell(campCell), before);
    // Follows the pointers the neighbours hold to the camp's cell. Replacing the record instead of
    // changing it would leave them pointing at freed memory.
    for (HexTileParent* neighbour : Cell(campCell).GetRoundHexes())
        for (HexTileParent* cached : neighbour->mRoundTiles)
            if (cached->tileIndex == campCell) { EXPECT_EQ(cached, before); }
    EXPECT_EQ(Cell(campCell).TerrainType, MapTileFactory::Desert);
    EXPECT_FLOAT_EQ(Cell(campCell).discoverPercentage, 0.4f);
    EXPECT_EQ(Cell(campCell).CityOwner, camp);
    EXPECT_TRUE(Cell(campCell).isCityCenter);
    EXPECT_EQ(camp->HexId, campCell);
    ASSERT_NE(camp->Owner()->FindChild("CityName"), nullptr);
    EXPECT_NE(camp->Owner()->FindChild("Town"), nullptr);

    // Grass without trees: a full forest.
    const int grassCell = At(10, 10);
    // The nest has to grow the forest itself, so a cell that already had trees would prove
    // nothing.
    ASSERT_FALSE(Cell(grassCell).hexTile.Get()->HasTreefeature());
    SpiderNest* nest = Nest(grassCell);
    ASSERT_NE(nest, nullptr);
    const HexAdditionalFeature* forest = Cell(grassCell).hexTile.Get()->GetAdditionalFeature(CommonAssets::MapFeatures::Tree);
    ASSERT_NE(forest, nullptr);
    EXPECT_FLOAT_EQ(forest->featurePercent, 1.0f);
    EXPECT_EQ(Cell(grassCell).TerrainType, MapTileFactory::Grass);

    // Desert without trees: the nest ruins, and nothing else.
    const int desertCell = At(12, 3);
    Cell(desertCell).TerrainType = MapTileFactory::Desert;
    // Ordinary ruins are there beforehand, so the check shows that the nest ruins replace them:
    // one feature remains, and it is Ruins2.
    Cell(desertCell).AddRuins(0);
    Nest(desertCell);
    const HexTile* tile = Cell(desertCell).hexTile.Get();
    EXPECT_TRUE(tile->HasFeature(CommonAssets::MapFeatures::Ruins2));
    EXPECT_FALSE(tile->HasFeature(CommonAssets::MapFeatures::Ruins));
    EXPECT_EQ(tile->AdditionalFeatures.size(), 1u);
}

TEST_F(EnemyCampTest, OnlyArtilleryFailsToTakeANest) {
    SpiderNest* nest = Nest(At(5, 5));
    EnemyCamp* camp = Camp(At(10, 10));
    for (UnitID type : {UnitID::UNIT_SCOUT, UnitID::UNIT_LIGHT_WARRIOR, UnitID::UNIT_SNIPER, UnitID::UNIT_ARTILERY}) {
        Unit* attacker = AddHuman(type, 10, At(1, 1));
        // True means the attack was repelled, false that the place falls. Only the answer is
        // tested here: nothing is removed, so the same nest and camp serve all four types.
        EXPECT_EQ(nest->AttackedByUnit(attacker), type == UnitID::UNIT_ARTILERY) << static_cast<int>(type);
        EXPECT_FALSE(camp->AttackedByUnit(attacker));
    }
}

TEST_F(EnemyCampTest, ATakenCampLeavesItsUnitsRoaming) {
    EnemyCamp* camp = Camp(At(8, 8));
    camp->UpdateUnitsState();
    camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
    Unit* first = camp->mUnits[0].get();
    // The camp goes, but its units pass to the opponent's own list as the same objects and in the
    // same order. They still count as enemies, so taking the last camp does not win the game by
    // itself.
    bandits->CityWasAttackedAndLost(camp);
    EXPECT_EQ(bandits->CityCount(), 0);
    ASSERT_EQ(bandits->mUnits.size(), 2u);
    EXPECT_EQ(bandits->mUnits[0].get(), first);
    EXPECT_EQ(Cell(At(8, 8)).CityOwner, nullptr);
    EXPECT_FALSE(Cell(At(8, 8)).isCityCenter);
    EXPECT_TRUE(MapEnemy::AnyEnemyOnMap());
    // The units stay queryable where they stand.
    EXPECT_EQ(MapEnemy::GetEnemyOnTile(At(8, 8)).size(), 2u);
}

// ---- The win test ----

TEST_F(EnemyCampTest, VictoryNeedsBothOpponentsGone) {
    struct Case {
        int banditUnits, camps, spiderUnits, nests;
        bool enemyLeft;
    };
    // One remaining unit, camp or nest of either opponent is enough to keep the game going.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, false}, {1, 0, 0, 0, true}, {0, 1, 0, 0, true},
        {0, 0, 1, 0, true},  {0, 0, 0, 1, true}, {0, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.banditUnits) + std::to_string(c.camps) + std::to_string(c.spiderUnits) +
                     std::to_string(c.nests));
        // The cases share both opponents, so camps and roaming units of the case before are
        // removed first.
        MapEnemy::Clear(false);
        bandits->mUnits.clear();
        spiders->mUnits.clear();
        for (int k = 0; k < c.banditUnits; ++k) bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 10, At(1, 1));
        for (int k = 0; k < c.spiderUnits; ++k) spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER, "Spider", 10, At(2, 2));
        for (int k = 0; k < c.camps; ++k) Camp(At(5, 5));
        for (int k = 0; k < c.nests; ++k) Nest(At(10, 10));
        EXPECT_EQ(MapEnemy::AnyEnemyOnMap(), c.enemyLeft);
    }
    // An opponent that does not exist adds nothing.
    MapEnemy::Clear(false);
    // The win test has to cope with an opponent pointer that is null.
    MapEnemy::EnemySpiders1.reset();
    EXPECT_FALSE(MapEnemy::AnyEnemyOnMap());
}

// ---- Saving and loading ----

TEST_F(EnemyCampTest, SavingAndLoadingKeepsCampsNestsAndTheirUnits) {
    EnemyCamp* camp = Camp(At(3, 3));
    camp->UpdateUnitsState();
    camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
    // Set after the spawn, which would have put it back to 0; 7 can then only come from the save.
    camp->counter = 7;
    // The camp's second unit is sent off its cell with values of its own, to show that the place,
    // points, men and wounded of each unit are kept and not rebuilt from the camp.
    Unit* walker = Garrison(camp, 1, At(5, 4));
    walker->ActionPoints = 1;
    walker->SetUnitCount(13);
    walker->UnitWoundedCount = 4;
    SpiderNest* nest = Nest(At(11, 11));
    nest->UpdateUnitsState();
    bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 9, At(8, 1));
    spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER2, "Spider", 7, At(1, 12));

    SaveData data;
    MapEnemy::Save(data);
    ASSERT_EQ(data.mEnemyCities.size(), 1u);
    ASSERT_EQ(data.mEnemySpiderCities.size(), 1u);
    // Records from outside: a camp-less bandit saved with another type, more wounded than men.
    data.mEnemyUnits[0].UnitType = UnitID::ENEMY_SPIDER;
    // Loading has to correct both values: the type goes back to bandit, as this is the bandits'
    // list, and the 50 wounded are cut to the unit's 9 men.
    data.mEnemyUnits[0].Wounded = 50;

    MapEnemy::Clear(false);
    MapEnemy::Load(data);
    // Looked up again after loading; the pointers taken before Clear no longer describe what is on
    // the map.
    auto* loadedBandits = MapEnemy::Bandits();
    auto* loadedSpiders = MapEnemy::Spiders();
    ASSERT_NE(loadedBandits, nullptr);
    ASSERT_NE(loadedSpiders, nullptr);
    ASSERT_EQ(loadedBandits->CityCount(), 1);
    auto* loadedCamp = dynamic_cast<EnemyCamp*>(loadedBandits->GetCity(0));
    ASSERT_NE(loadedCamp, nullptr);
    EXPECT_EQ(loadedCamp->HexId, At(3, 3));
    EXPECT_EQ(loadedCamp->counter, 7);
    ASSERT_EQ(loadedCamp->mUnits.size(), 2u);
    const Unit& loadedWalker = *loadedCamp->mUnits[1];
    EXPECT_EQ(loadedWalker.UnitOnHex, At(5, 4));
    EXPECT_EQ(loadedWalker.ActionPoints, 1);
    EXPECT_EQ(loadedWalker.UnitCount, 13);
    EXPECT_EQ(loadedWalker.UnitWoundedCount, 4);
    EXPECT_EQ(loadedWalker.CityOwner.Get(), loadedCamp);
    ASSERT_EQ(loadedBandits->mUnits.size(), 1u);
    EXPECT_EQ(loadedBandits->mUnits[0]->unitType, UnitID::ENEMY_BANDIT);
    EXPECT_EQ(loadedBandits->mUnits[0]->UnitWoundedCount, 9);
    ASSERT_EQ(loadedSpiders->CityCount(), 1);
    ASSERT_EQ(loadedSpiders->GetCity(0)->mUnits.size(), 1u);
    // Unlike bandits, spiders come in two types, so theirs must survive the round trip, both in
    // the nest and for the unit without one.
    EXPECT_EQ(loadedSpiders->GetCity(0)->mUnits[0]->unitType, UnitID::ENEMY_SPIDER2);
    ASSERT_EQ(loadedSpiders->mUnits.size(), 1u);
    EXPECT_EQ(loadedSpiders->mUnits[0]->unitType, UnitID::ENEMY_SPIDER2);
    EXPECT_EQ(loadedSpiders->mUnits[0]->UnitCount, 7);
}

}  // namespace
