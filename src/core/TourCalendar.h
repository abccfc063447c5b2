#pragma once

#include "map/CommonAssets.h"

// The calendar of the game as pure functions: eight minor turns a turn, the season of
// a minor turn and the season's food multiplier. Game's turn change drives them.
struct TourCalendar {
    static constexpr int MinorToursPerTour = 8;

    // One minor turn on; after minor turn 7 the turn number goes up.
    static void Advance(int& tourNumber, int& minorTourNumber);
    // Minor turns 1 to 4 are summer; 5, 6, 7 and 0 are winter.
    static bool IsWinterMinorTour(int minorTourNumber);
    // Single precision, summed in this fixed order (the order changes the last bit).
    static float FoodMultiplayer(CommonAssets::DifficultyLevel difficulty, bool isWinter, bool farmUpdates,
                                 bool chemicals);
};
