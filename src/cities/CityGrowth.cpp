/*
 * Calculates a city's turn of food, population and happiness, along with its tax, defence, size
 * and assault losses. Results come from the arguments and fixed thresholds, apart from a random
 * draw for narrow assaults. PopulationStep either shrinks or feeds the town, then clamps
 * happiness.
 */
#include "cities/CityGrowth.h"

#include <algorithm>

#include "engine/Random.h"

CityGrowth::PopulationResult CityGrowth::PopulationStep(const PopulationInput& in) {
    PopulationResult out;
    out.population = in.population;
    out.happiness = in.happiness;
    out.foodStored = in.foodStored;

    const int available = in.foodStored + in.production;
    if (available < in.need) {
        out.shortage = true;
        out.foodStored = 0;
        // Deaths follow the shortfall against the townspeople alone, not the soldiers;
        // and a turn whose food runs short never grows the town.
        const float change = std::min(0.0f, in.dieFactor * static_cast<float>(available - in.population));
        // With dieFactor 0.1, 80 food and 100 people, change is -2. The cast drops fractions, so
        // -0.9 kills nobody yet still lowers happiness.
        out.population = in.population + static_cast<int>(change);
        if (in.need > 0) {
            const float d = change / static_cast<float>(in.need) * 100.0f;
            if (d < 0.0f) out.happiness = in.happiness + d;
        }
    } else {
        // Surplus above the storage capacity is lost.
        out.foodStored = std::min(available - in.need, in.foodMaxCapacity);
        const float g = in.growthFactor * BandFactor(in.population);
        int growth = static_cast<int>(g * static_cast<float>(in.need));
        // Up to 799 people, a fed town gains at least one; larger towns may stand still.
        if (growth <= 0) growth = in.population <= 799 ? 1 : 0;
        out.population = in.population + growth;
        // Guards the division below against an empty town.
        if (out.population >= 1)
            out.happiness =
                in.happiness + 1.0f + static_cast<float>(growth) / static_cast<float>(out.population) * 0.25f;
    }
    out.happiness = ClampHappiness(out.happiness);
    return out;
}

float CityGrowth::BandFactor(int population) {
    if (population <= 299) return 1.5f;
    if (population <= 499) return 1.0f;
    if (population <= 799) return 0.7f;
    if (population <= 899) return 0.1f;
    if (population <= 1099) return 0.07f;
    return 0.02f;
}

// Happiness 90 gives 0.015, and 45 gives half of that.
float CityGrowth::GrowthFactorFor(float happiness) { return happiness / 90.0f * 0.015f; }

float CityGrowth::ClampHappiness(float happiness) {
    if (happiness > 90.0f) return 90.0f;
    if (happiness < 5.0f) return 5.0f;
    return happiness;
}

// ClampHappiness stops at 5, so the limit of 6 lies just above the lowest mood. Under 5 people,
// mood no longer matters.
bool CityGrowth::IsAbandoned(int population, float happiness) {
    return (happiness < 6.0f && population < 40) || population < 5;
}

int CityGrowth::MoodIcon(float happiness) {
    if (happiness < CommonAssets::HappinesStep1) return 1;
    if (happiness < CommonAssets::HappinesStep2) return 2;
    return 3;
}

// The band's rate covers the whole population: 200 people give 8.5, 400 give 12.7.
float CityGrowth::PopulationTax(int population) {
    const float p = static_cast<float>(population);
    if (population <= 299) return p * 0.04f + 0.5f;
    if (population <= 599) return p * 0.03f + 0.7f;
    return p * 0.01f + 1.0f;
}

int CityGrowth::Defence(int population, bool hasWalls) {
    float defence = static_cast<float>(population) * 0.1f;
    // Doubled before truncation: 255 people give 25, or 51 with walls.
    if (hasWalls) defence *= 2.0f;
    return static_cast<int>(defence);
}

CommonAssets::CitySize CityGrowth::SizeOf(int population) {
    if (population < 400) return CommonAssets::Small;
    if (population < 1000) return CommonAssets::Medium;
    return CommonAssets::Large;
}

int CityGrowth::AssaultLoss(float margin) {
    if (margin <= 2.0f) return engine::Random::Range(0, 3);
    // A margin of 5 gives 2.7, cut to 2.
    return static_cast<int>((margin + 0.4f) * 0.5f);
}
