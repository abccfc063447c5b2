#pragma once

#include <vector>

#include "cities/Technology.h"
#include "cities/TechnologyDeveloped.h"

// The player's research: one record per technology and what is developed.
class TechManager {
public:
    static std::vector<TechnologyDeveloped> currentTechDevelop;

    static float GetTechCost(Technology id);
    static bool IsTechnologyDeveloped(Technology id);
    // Fresh records for every technology, nothing invested.
    static void ResetTechnologyProgressWhenNewGame();
    // The turn's research step with the cities' tech points.
    static void NextTour();
    // Marks a technology as fully researched (loading, tests).
    static void SetDeveloped(Technology id);
};
