#pragma once

#include "map/CommonAssets.h"

// The arithmetic of a player city as pure functions: growth, starvation, food storage,
// mood, tax, defence and assault losses. PlayerCity feeds them its fields; tests feed
// them tables. Everything is single precision, conversions truncate toward zero.
struct CityGrowth {
    struct PopulationInput {
        int population = 0;     // P
        float happiness = 0.0f; // H, the value passed in
        int foodStored = 0;     // S
        int production = 0;     // food made this turn
        int need = 0;           // mouths: P plus the men of the city's units
        float growthFactor = 0.0f;
        float dieFactor = 0.0f;
        int foodMaxCapacity = 0;
    };
    struct PopulationResult {
        int population = 0;
        float happiness = 0.0f;
        int foodStored = 0;
        bool shortage = false;
    };

    static PopulationResult PopulationStep(const PopulationInput& in);

    // Growth multiplier by population band.
    static float BandFactor(int population);
    static float GrowthFactorFor(float happiness);
    static float ClampHappiness(float happiness);

    // A city left by its people at the end of a turn: unhappy and small, or nearly empty.
    static bool IsAbandoned(int population, float happiness);

    // 1, 2 or 3: which mood icon a city shows.
    static int MoodIcon(float happiness);

    static float PopulationTax(int population);
    static int Defence(int population, bool hasWalls);
    static CommonAssets::CitySize SizeOf(int population);

    // People lost in an assault: a = attack - defence; small margins draw 0..2 at random.
    static int AssaultLoss(float margin);
};
