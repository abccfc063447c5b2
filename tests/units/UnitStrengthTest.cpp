/*
 * Pins down the numbers behind a unit: levels, attack and defence, type multipliers, action
 * points, offered actions, sight and upkeep. Each test sets the unit's inputs directly, such as
 * men, wounded, number of fights or the cell it stands on, and compares the computed values with a
 * table. Cells are raw indexes into a map of three rows, so the index alone selects the terrain.
 * Season and difficulty are global settings that the action point test sets before it creates each
 * unit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UnitTestSupport.h"

namespace {

class UnitStrengthTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // Row 0 grass, row 1 desert, row 2 mountain.
        std::vector<int> terrain(15, MapTileFactory::Grass);
        // Cells are numbered row by row with five to a row, so 0 to 4 are grass, 5 to 9 desert and
        // 10 to 14 mountain. The strength table uses 0, 5 and 10 to choose its terrain.
        for (int i = 5; i < 10; ++i) terrain[static_cast<size_t>(i)] = MapTileFactory::Desert;
        for (int i = 10; i < 15; ++i) terrain[static_cast<size_t>(i)] = MapTileFactory::Mountain;
        BuildMap(5, 3, terrain);
    }
};

// The level follows from the number of fights, with new levels at 2, 5, 10, 20, 40, 80, 100, 180
// and 300. The text shows the fights since the current level began against the total needed for
// the next one: 9 fights are level 3, which began at 5, hence 4/10. Level 10 is the last; its
// limit stays 300 while the first number goes on growing, so 1000 fights give 700/300.
TEST_F(UnitStrengthTest, ExperienceLevelsAndTheirProgressText) {
    struct Case {
        int fights, level;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, 1, "1  (0/2)"},     {1, 1, "1  (1/2)"},      {2, 2, "2  (0/5)"},      {3, 2, "2  (1/5)"},
        {4, 2, "2  (2/5)"},     {5, 3, "3  (0/10)"},     {9, 3, "3  (4/10)"},     {10, 4, "4  (0/20)"},
        {19, 4, "4  (9/20)"},   {20, 5, "5  (0/40)"},    {40, 6, "6  (0/80)"},    {80, 7, "7  (0/100)"},
        {99, 7, "7  (19/100)"}, {100, 8, "8  (0/180)"},  {180, 9, "9  (0/300)"},  {299, 9, "9  (119/300)"},
        {300, 10, "10  (0/300)"}, {350, 10, "10  (50/300)"}, {1000, 10, "10  (700/300)"},
    };
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, 0);
    for (const auto& c : cases) {
        unit->HowManyTimesWasFighting = c.fights;
        EXPECT_EQ(unit->GetLevel(), c.level) << c.fights;
        EXPECT_EQ(unit->GetLevelString(), c.text) << c.fights;
    }
    // Level 0 lies below the first real level and yields 0, not a read outside the limits.
    EXPECT_EQ(Unit::GetExpLimitForNextLevel(0), 0);
    EXPECT_EQ(Unit::GetExpLimitForNextLevel(10), 300);
    EXPECT_EQ(Unit::GetExpLimitForNextLevel(1), 2);
}

TEST_F(UnitStrengthTest, AttackAndDefenceInSinglePrecision) {
    struct Case {
        const char* what;
        UnitID type;
        // Fights are given instead of a level: 5 make level 3 and 300 make level 10.
        int men, wounded, fights, cell;
        bool waiting;
        int attack, defence;
    };
    // (0.03 L + 1) m a and (0.04 L + 1)(D m), each step in float, truncated.
    const std::vector<Case> cases = {
        {"light infantry, 30 men, grass", UnitID::UNIT_LIGHT_WARRIOR, 30, 0, 0, 0, false, 123, 156},
        {"bandits, 20 men, grass", UnitID::ENEMY_BANDIT, 20, 0, 0, 0, false, 102, 20},
        {"light infantry holding position", UnitID::UNIT_LIGHT_WARRIOR, 30, 0, 0, 0, true, 123, 187},
        {"light infantry on desert", UnitID::UNIT_LIGHT_WARRIOR, 30, 0, 0, 5, false, 123, 124},
        {"light infantry on a mountain", UnitID::UNIT_LIGHT_WARRIOR, 30, 0, 0, 10, false, 123, 218},
        {"wounded men do not count", UnitID::UNIT_LIGHT_WARRIOR, 30, 10, 0, 0, false, 82, 104},
        {"level 3 scouts", UnitID::UNIT_SCOUT, 25, 0, 5, 0, false, 27, 28},
        {"level 10 snipers", UnitID::UNIT_SNIPER, 15, 0, 300, 0, false, 97, 21},
        {"artillery on desert", UnitID::UNIT_ARTILERY, 20, 0, 0, 5, false, 82, -20},
    };
    // For 30 light infantry on grass the attack is 1.03 x 30 x 4 = 123.6, cut to 123, and the
    // defence 1.04 x 30 x 5 = 156. Compared with grass, desert takes one from the defence per man,
    // a mountain adds two and waiting adds one. The per-man value may fall below zero: artillery
    // on desert has -1, so 1.04 x -20 = -20.8, which truncation towards zero turns into -20.
    for (const auto& c : cases) {
        Unit* unit = c.type == UnitID::ENEMY_BANDIT ? AddEnemy(c.type, c.men, c.cell) : AddHuman(c.type, c.men, c.cell);
        unit->UnitWoundedCount = c.wounded;
        unit->HowManyTimesWasFighting = c.fights;
        if (c.waiting) unit->SetPendingAction(UnitActions::Wait);
        EXPECT_EQ(unit->GetAttack(false), c.attack) << c.what;
        EXPECT_EQ(unit->GetDefense(false), c.defence) << c.what;
    }
    // The same sums in double precision land on the other side of the integer.
    EXPECT_EQ(static_cast<int>((0.03 * 1 + 1) * 20 * 5), 103);
    // The float 0.04f widened to double lies slightly below 0.04, so the product stays just under
    // 156 and is cut to 155, where the table expects 156. Moving the formulas to double would
    // therefore shift strengths by one.
    EXPECT_EQ(static_cast<int>((static_cast<double>(0.04f) * 1 + 1) * 150), 155);
}

TEST_F(UnitStrengthTest, AttackerDefenderMultipliers) {
    using U = UnitID;
    // Gives the column order of the value rows below. INVALID comes last and shows the value an
    // attacker uses against a type it has no special rule for.
    const U defenders[] = {U::UNIT_SCOUT,   U::UNIT_LIGHT_WARRIOR, U::UNIT_SETTLER, U::UNIT_SNIPER,  U::ENEMY_BANDIT,
                           U::ENEMY_SPIDER, U::ENEMY_SPIDER2,      U::UNIT_CIVIL,   U::UNIT_ARTILERY, U::INVALID};
    struct Row {
        U attacker;
        float values[10];
    };
    // Attackers with no rules of their own get 0.35 against everyone. Bandits show the widest
    // spread: 0.1 against light infantry, 0.9 against snipers and 0.4 by default.
    const std::vector<Row> rows = {
        {U::UNIT_SCOUT, {0.25f, 0.25f, 0.25f, 0.25f, 0.3f, 0.2f, 0.1f, 0.25f, 0.25f, 0.25f}},
        {U::UNIT_LIGHT_WARRIOR, {0.6f, 0.6f, 0.6f, 0.6f, 0.4f, 0.4f, 0.3f, 0.6f, 0.6f, 0.6f}},
        {U::UNIT_SNIPER, {0.6f, 0.6f, 0.6f, 0.6f, 0.7f, 0.7f, 0.7f, 0.6f, 0.6f, 0.6f}},
        {U::UNIT_ARTILERY, {0.6f, 0.6f, 0.6f, 0.6f, 0.4f, 0.4f, 0.4f, 0.6f, 0.6f, 0.6f}},
        {U::ENEMY_BANDIT, {0.35f, 0.1f, 0.4f, 0.9f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.4f}},
        {U::ENEMY_SPIDER, {0.3f, 0.2f, 0.45f, 0.9f, 0.45f, 0.45f, 0.45f, 0.45f, 0.3f, 0.45f}},
        {U::UNIT_SETTLER, {0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f}},
        {U::ENEMY_SPIDER2, {0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f}},
        {U::UNIT_CIVIL, {0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f}},
    };
    for (const auto& row : rows)
        for (int d = 0; d < 10; ++d)
            EXPECT_EQ(Unit::GetUnitTypeAttackMultiplier(row.attacker, defenders[d]), row.values[d])
                << static_cast<int>(row.attacker) << " on " << static_cast<int>(defenders[d]);
}

// Creation looks at the season only; difficulty comes in at NextTour, where Hard takes one point
// and Easy adds one. On Hard the result is raised to at least 1, so a sniper with 1 point in
// winter stays at 1 and ENEMY_SPIDER2 goes from 0 to 1. Medium applies no such floor and leaves 0.
TEST_F(UnitStrengthTest, ActionPointsBySeasonAndDifficulty) {
    struct Case {
        UnitID type;
        bool winter;
        CommonAssets::DifficultyLevel difficulty;
        int atCreation, afterTurn;
    };
    using D = CommonAssets::DifficultyLevel;
    const std::vector<Case> cases = {
        {UnitID::UNIT_SCOUT, false, D::Medium, 5, 5}, {UnitID::UNIT_SCOUT, false, D::Hard, 5, 4},
        {UnitID::UNIT_SCOUT, false, D::Easy, 5, 6},   {UnitID::UNIT_SCOUT, true, D::Medium, 2, 2},
        {UnitID::UNIT_SCOUT, true, D::Hard, 2, 1},    {UnitID::UNIT_SCOUT, true, D::Easy, 2, 3},
        {UnitID::UNIT_SNIPER, true, D::Medium, 1, 1}, {UnitID::UNIT_SNIPER, true, D::Hard, 1, 1},
        {UnitID::ENEMY_SPIDER2, true, D::Medium, 0, 0}, {UnitID::ENEMY_SPIDER2, true, D::Hard, 0, 1},
        {UnitID::ENEMY_BANDIT, true, D::Medium, 1, 1},
    };
    for (const auto& c : cases) {
        // Both settings must be in place before the unit is created, because its first points
        // already depend on the season.
        Game::IsWinter = c.winter;
        CommonAssets::Difficulty = c.difficulty;
        Unit* unit = AddHuman(c.type, 5, 0);
        EXPECT_EQ(unit->ActionPoints, c.atCreation) << static_cast<int>(c.type) << " winter " << c.winter;
        unit->NextTour();
        EXPECT_EQ(unit->ActionPoints, c.afterTurn) << static_cast<int>(c.type) << " winter " << c.winter;
    }
}

// The lists are compared as vectors, so the order of the actions counts as well as their presence.
TEST_F(UnitStrengthTest, ActionsOfferedByType) {
    using A = UnitActions;
    EXPECT_EQ(AddHuman(UnitID::UNIT_SETTLER, 5, 0)->GetUnitActions(),
              (std::vector<A>{A::Disband, A::Wait, A::SelectNext, A::SelectPrev, A::Healing, A::LookForMoreUnits,
                              A::CreateNewTown}));
    EXPECT_EQ(AddHuman(UnitID::UNIT_CIVIL, 5, 1)->GetUnitActions(),
              (std::vector<A>{A::Disband, A::Wait, A::SelectNext, A::SelectPrev, A::Healing, A::MergeWithCity}));
    EXPECT_EQ(AddHuman(UnitID::UNIT_SNIPER, 5, 2)->GetUnitActions(),
              (std::vector<A>{A::Disband, A::Wait, A::SelectNext, A::SelectPrev, A::Scout, A::Healing,
                              A::LookForMoreUnits}));
    EXPECT_EQ(AddHuman(UnitID::UNIT_SCOUT, 5, 3)->SightRange, 2);
    EXPECT_EQ(AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 5, 4)->SightRange, 1);
}

// Upkeep is the number of men times a rate for the type: 30 light infantry at 0.2 cost 6, and 30
// settlers at 0.02 cost 0.6. Civilians and bandits cost nothing.
TEST_F(UnitStrengthTest, UpkeepAndWoundedCaution) {
    struct Case {
        UnitID type;
        int men;
        float upkeep;
    };
    const std::vector<Case> cases = {{UnitID::UNIT_SCOUT, 10, 1.0f},        {UnitID::UNIT_LIGHT_WARRIOR, 30, 6.0f},
                                     {UnitID::UNIT_SNIPER, 15, 3.0f},       {UnitID::UNIT_SETTLER, 30, 0.6f},
                                     {UnitID::UNIT_ARTILERY, 20, 6.0f},     {UnitID::UNIT_CIVIL, 20, 0.0f},
                                     {UnitID::ENEMY_BANDIT, 20, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(AddHuman(c.type, c.men, 0)->GetUpkeepCostPerTurn(), c.upkeep);
    Unit* bandits = AddEnemy(UnitID::ENEMY_BANDIT, 20, 1);
    // Exactly half of the 20 men wounded is still acceptable; the eleventh tips the answer, so the
    // comparison is strict.
    bandits->UnitWoundedCount = 10;
    EXPECT_FALSE(bandits->IsTooWounded());
    bandits->UnitWoundedCount = 11;
    EXPECT_TRUE(bandits->IsTooWounded());
}

}  // namespace
