/*
 * Checks the city rules in CityGrowth by feeding them plain numbers: food, growth, starvation,
 * mood, abandonment, tax, defence, size and assault losses. No city object or map is built. The
 * population tests go through the Turn helper, which fills one PopulationInput and runs one step;
 * the multi-turn test passes each result on as the next input. The threshold tests use rows on
 * both sides of a limit, so a moved limit or a swapped < and <= fails a row. The assault test
 * scripts the random source.
 */
#include "cities/CityGrowth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Random.h"

namespace {

// One city fed turn after turn: production and the men of its units stay the same.
struct TurnRow {
    int population, foodStored;
    // Both ends are inclusive. Equal ends ask for an exact value, while a narrow window such as
    // 44.6 to 44.8 leaves room for float rounding.
    float happinessMin, happinessMax;
    bool shortage;
};
struct MultiTurnCase {
    std::string name;
    int population;
    float happiness;
    int foodStored;
    int production;
    // These men eat but are not part of the population, so they can cause a shortage without
    // anyone in the city dying.
    int unitMen;
    int foodMaxCapacity;
    std::vector<TurnRow> turns;
};

// Runs a single turn. The growth factor is worked out again from the happiness passed in, so a
// change of mood in one turn alters the growth of the next.
CityGrowth::PopulationResult Turn(int population, float happiness, int stored, int production, int unitMen,
                                  int capacity) {
    CityGrowth::PopulationInput in;
    in.population = population;
    in.happiness = happiness;
    in.foodStored = stored;
    in.production = production;
    // Residents and soldiers each eat one unit of food: 200 people and 30 men need 230, which 200
    // stored and 25 made cannot cover.
    in.need = population + unitMen;
    in.growthFactor = CityGrowth::GrowthFactorFor(happiness);
    in.dieFactor = 0.6f;
    in.foodMaxCapacity = capacity;
    return CityGrowth::PopulationStep(in);
}

}  // namespace

TEST(CityGrowthTest, PopulationFoodAndHappinessOverSeveralTurns) {
    const std::vector<MultiTurnCase> cases = {
        // Growth eats the store; the next turn starves: 0.6 x (50 - 204) = -92.4 dies as 92.
        {"first city without a farm", 200, 90, 200, 25, 0, 800,
         {{204, 25, 90, 90, false},
          {112, 0, 44.6f, 44.8f, true},
          {60, 0, 5, 5, true},      // -52.2 people, happiness below 5 is held at 5
          {39, 0, 5, 5, true}}},   // 0.6 x (25 - 60) = -21
        // A big surplus is cut at the store's capacity every turn.
        {"surplus stops at capacity", 100, 90, 790, 125, 0, 800,
         {{102, 800, 90, 90, false}, {104, 800, 90, 90, false}}},
        {"capacity with food conservation", 100, 90, 990, 125, 0, 1000,
         {{102, 1000, 90, 90, false}}},
        // Only the soldiers go hungry: 0.6 x (125 - 100) = +15 would be growth, but a short
        // turn grows nobody; happiness holds, the store empties.
        {"shortage from the units' men only", 100, 50, 0, 125, 30, 800,
         {{100, 0, 50, 50, true}}},
        // The first city with a 30-man home unit: 200 stored + 25 made < 230 mouths.
        {"store emptied by the home unit's men", 200, 90, 200, 25, 30, 800,
         {{200, 0, 90, 90, true}}},
        // Exactly enough food: the store empties but it is no shortage.
        {"exactly enough", 100, 50, 0, 100, 0, 800,
         {{101, 0, 51.0f, 51.01f, false}}},
    };
    for (const auto& c : cases) {
        int population = c.population;
        float happiness = c.happiness;
        int stored = c.foodStored;
        for (size_t t = 0; t < c.turns.size(); ++t) {
            // The step gets the actual results of the turn before, not the expected ones. After a
            // failed turn the later rows may fail as well, so read the first failing turn in the
            // trace.
            const auto r = Turn(population, happiness, stored, c.production, c.unitMen, c.foodMaxCapacity);
            const auto& want = c.turns[t];
            SCOPED_TRACE(c.name + ", turn " + std::to_string(t + 1));
            EXPECT_EQ(r.population, want.population);
            EXPECT_EQ(r.foodStored, want.foodStored);
            EXPECT_GE(r.happiness, want.happinessMin);
            EXPECT_LE(r.happiness, want.happinessMax);
            EXPECT_EQ(r.shortage, want.shortage);
            population = r.population;
            happiness = r.happiness;
            stored = r.foodStored;
        }
    }
}

// Happiness falls by the share of people lost, in percent: 165 of 300 is 55, and 90 - 55 = 35.
// This stays above the floor of 5, so the clamp does not hide the sum.
TEST(CityGrowthTest, StarvationFromThreeHundredWithEmptyStore) {
    const auto r = Turn(300, 90, 0, 25, 0, 800);
    EXPECT_EQ(r.population, 135);  // 0.6 x (25 - 300) = -165
    EXPECT_FLOAT_EQ(r.happiness, 35.0f);  // d = -55
    EXPECT_EQ(r.foodStored, 0);
    EXPECT_TRUE(r.shortage);
}

TEST(CityGrowthTest, GrowthByPopulationBand) {
    struct Row {
        int population;
        float happiness;
        int growth;
    };
    const std::vector<Row> rows = {
        {200, 90, 4},   // 0.0225 x 200 = 4.5
        {299, 90, 6},   // band 1.5
        {300, 90, 4},   // band 1: 4.5
        {499, 90, 7},
        {500, 90, 5},   // band 0.7: 5.25
        {700, 60, 4},   // 0.007 x 700 = 4.9
        {799, 5, 1},    // truncates to 0, the minimum of 1 applies up to 799
        {800, 5, 0},    // and not from 800
        {850, 60, 0},
        {1000, 60, 0},
        {1200, 60, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.population);
        // 5000 stored feeds even the row of 1200 people, so only the growth rule decides the
        // result. The store is above the capacity of 800, yet that row sees no shortage: the cap
        // must come after the meal.
        const auto r = Turn(row.population, row.happiness, 5000, 0, 0, 800);
        EXPECT_EQ(r.population - row.population, row.growth);
        EXPECT_FALSE(r.shortage);
    }
}

TEST(CityGrowthTest, HappinessThresholds) {
    struct MoodRow {
        float happiness;
        int icon;
    };
    // The lower limit belongs to the better mood: exactly 30 gives icon 2 and exactly 80 gives
    // icon 3.
    for (const auto& row : std::vector<MoodRow>{{5, 1}, {29.9f, 1}, {30, 2}, {79.9f, 2}, {80, 3}, {90, 3}}) {
        SCOPED_TRACE(row.happiness);
        EXPECT_EQ(CityGrowth::MoodIcon(row.happiness), row.icon);
    }

    // There are two separate ways to lose a city: fewer than 40 people with happiness below 6, or
    // fewer than 5 people in whatever mood.
    struct AbandonRow {
        int population;
        float happiness;
        bool abandoned;
    };
    for (const auto& row : std::vector<AbandonRow>{
             {39, 5.9f, true}, {39, 6.0f, false}, {40, 5.9f, false}, {4, 90, true}, {5, 10, false}, {0, 90, true}}) {
        SCOPED_TRACE(std::to_string(row.population) + " people, happiness " + std::to_string(row.happiness));
        EXPECT_EQ(CityGrowth::IsAbandoned(row.population, row.happiness), row.abandoned);
    }

    struct ClampRow {
        float in, out;
    };
    for (const auto& row : std::vector<ClampRow>{{95, 90}, {90, 90}, {4.9f, 5}, {-20, 5}, {47.5f, 47.5f}})
        EXPECT_FLOAT_EQ(CityGrowth::ClampHappiness(row.in), row.out);
}

TEST(CityGrowthTest, TaxDefenceAndSizeAtBandEdges) {
    // The tax drops when a city enters a higher band. At 299 it is 0.5 + 0.04 x 299 = 12.46, while
    // the rows 300 and 599 both fit 0.7 + 0.03 x population.
    struct TaxRow {
        int population;
        float tax;
    };
    for (const auto& row : std::vector<TaxRow>{{299, 12.46f}, {300, 9.7f}, {599, 18.67f}, {600, 7.0f}, {0, 0.5f}}) {
        SCOPED_TRACE(row.population);
        EXPECT_FLOAT_EQ(CityGrowth::PopulationTax(row.population), row.tax);
    }
    EXPECT_EQ(CityGrowth::Defence(500, true), 100);
    EXPECT_EQ(CityGrowth::Defence(500, false), 50);
    // A tenth of the population, cut to a whole number: 20.9 becomes 20.
    EXPECT_EQ(CityGrowth::Defence(209, false), 20);

    struct SizeRow {
        int population;
        CommonAssets::CitySize size;
    };
    for (const auto& row : std::vector<SizeRow>{{399, CommonAssets::Small},
                                                {400, CommonAssets::Medium},
                                                {999, CommonAssets::Medium},
                                                {1000, CommonAssets::Large}})
        EXPECT_EQ(CityGrowth::SizeOf(row.population), row.size);
}

class CityGrowthRandomTest : public EngineTest {};

TEST_F(CityGrowthRandomTest, AssaultLossByMargin) {
    EXPECT_EQ(CityGrowth::AssaultLoss(3), 1);    // attack 103 on defence 100
    EXPECT_EQ(CityGrowth::AssaultLoss(10), 5);   // attack 110
    // Half the margin, truncated: 1.25 becomes 1. A margin of 2 still draws at random, as the last
    // check shows.
    EXPECT_EQ(CityGrowth::AssaultLoss(2.5f), 1);
    auto scripted = std::make_shared<engine::ScriptedRandom>();
    // Values come out in the order pushed, one for each draw, so the calls below must keep this
    // order. An extra draw would shift every later result.
    scripted->PushInt(2);
    scripted->PushInt(0);
    engine::Random::SetSource(scripted);
    EXPECT_EQ(CityGrowth::AssaultLoss(1), 2);   // small margins draw 0..2
    EXPECT_EQ(CityGrowth::AssaultLoss(-40), 0);
    scripted->PushInt(7);  // out of range: clamped into 0..2
    EXPECT_EQ(CityGrowth::AssaultLoss(2), 2);
}
