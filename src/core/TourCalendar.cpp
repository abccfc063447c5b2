/*
 * Steps the turn counters and works out the season and its food multiplier purely from the
 * arguments, keeping no state between calls.
 */
#include "core/TourCalendar.h"

void TourCalendar::Advance(int& tourNumber, int& minorTourNumber) {
    minorTourNumber += 1;
    if (minorTourNumber >= MinorToursPerTour) {
        tourNumber += 1;
        minorTourNumber = 0;
    }
}

bool TourCalendar::IsWinterMinorTour(int minorTourNumber) { return minorTourNumber == 0 || minorTourNumber > 4; }

float TourCalendar::FoodMultiplayer(CommonAssets::DifficultyLevel difficulty, bool isWinter, bool farmUpdates,
                                    bool chemicals) {
    using Level = CommonAssets::DifficultyLevel;
    const bool hard = difficulty == Level::Hard;
    float value = isWinter ? 1.0f : 2.0f;
    if (difficulty == Level::Easy)
        value = isWinter ? 1.7f : 2.3f;
    else if (hard && !isWinter)
        value = 1.5f;

    // Hard summer with both flags runs 1.5, 1.4, 1.3, 1.6, 1.5, ending where it began apart from
    // rounding. In winter chemicals change nothing.
    if (farmUpdates) {
        if (isWinter) {
            value += 0.3f;
        } else {
            value -= 0.1f;
            if (hard) value -= 0.1f;
        }
    }
    if (chemicals && !isWinter) {
        value += 0.3f;
        if (hard) value -= 0.1f;
    }
    return value;
}
