/*
 * Checks the calendar rules: the food multiplier for a difficulty, season and pair of
 * technologies, and the step from one minor turn to the next. The calls take plain values and need
 * no scene or fixture. Food results are compared exactly as well as approximately, because the
 * order of the float additions is part of what the tests pin down.
 */
#include "core/TourCalendar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Adds the terms left to right in single precision, the order the season rule uses.
float InOrder(std::initializer_list<float> terms) {
    // Each addition is rounded to float before the next one, so the same terms in another order
    // can end in a different last bit.
    float sum = 0.0f;
    for (float t : terms) sum += t;
    return sum;
}

using Level = CommonAssets::DifficultyLevel;

}  // namespace

TEST(TourCalendarTest, FoodMultiplayerForEveryDifficultySeasonAndTechnology) {
    struct Row {
        Level level;
        bool winter, farm, chemicals;
        float inOrder;  // the exact single-precision result
        float shown;    // the value as the rules list it
    };
    // All 3 x 2 x 2 x 2 = 24 combinations are listed. FarmUpdates adds 0.3 in winter but takes 0.1
    // in summer, while Chemicals adds 0.3 in summer only. In a Hard summer each technology costs a
    // further 0.1 straight after its own term: with both, 1.5 - 0.1 - 0.1 + 0.3 - 0.1 = 1.5.
    const std::vector<Row> rows = {
        {Level::Easy, true, false, false, InOrder({1.7f}), 1.7f},
        {Level::Easy, true, true, false, InOrder({1.7f, 0.3f}), 2.0f},
        {Level::Easy, true, false, true, InOrder({1.7f}), 1.7f},
        {Level::Easy, true, true, true, InOrder({1.7f, 0.3f}), 2.0f},
        {Level::Easy, false, false, false, InOrder({2.3f}), 2.3f},
        {Level::Easy, false, true, false, InOrder({2.3f, -0.1f}), 2.2f},
        {Level::Easy, false, false, true, InOrder({2.3f, 0.3f}), 2.6f},
        {Level::Easy, false, true, true, InOrder({2.3f, -0.1f, 0.3f}), 2.5f},
        {Level::Medium, true, false, false, InOrder({1.0f}), 1.0f},
        {Level::Medium, true, true, false, InOrder({1.0f, 0.3f}), 1.3f},
        {Level::Medium, true, false, true, InOrder({1.0f}), 1.0f},
        {Level::Medium, true, true, true, InOrder({1.0f, 0.3f}), 1.3f},
        {Level::Medium, false, false, false, InOrder({2.0f}), 2.0f},
        {Level::Medium, false, true, false, InOrder({2.0f, -0.1f}), 1.9f},
        {Level::Medium, false, false, true, InOrder({2.0f, 0.3f}), 2.3f},
        {Level::Medium, false, true, true, InOrder({2.0f, -0.1f, 0.3f}), 2.2f},
        {Level::Hard, true, false, false, InOrder({1.0f}), 1.0f},
        {Level::Hard, true, true, false, InOrder({1.0f, 0.3f}), 1.3f},
        {Level::Hard, true, false, true, InOrder({1.0f}), 1.0f},
        {Level::Hard, true, true, true, InOrder({1.0f, 0.3f}), 1.3f},
        {Level::Hard, false, false, false, InOrder({1.5f}), 1.5f},
        {Level::Hard, false, true, false, InOrder({1.5f, -0.1f, -0.1f}), 1.3f},
        {Level::Hard, false, false, true, InOrder({1.5f, 0.3f, -0.1f}), 1.7f},
        {Level::Hard, false, true, true, InOrder({1.5f, -0.1f, -0.1f, 0.3f, -0.1f}), 1.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(row.level)) + (row.winter ? " winter" : " summer") +
                     (row.farm ? " FarmUpdates" : "") + (row.chemicals ? " Chemicals" : ""));
        const float got = TourCalendar::FoodMultiplayer(row.level, row.winter, row.farm, row.chemicals);
        EXPECT_EQ(got, row.inOrder);  // bit for bit
        // The tolerance absorbs the rounding of the additions, so this checks the listed value
        // independently of the terms in inOrder.
        EXPECT_NEAR(got, row.shown, 1e-6f);
    }
    // The order shows in the last bit: these are not the nearest floats to 1.7 and 1.5.
    EXPECT_EQ(TourCalendar::FoodMultiplayer(Level::Hard, false, false, true), 1.6999999f);
    // Guards the line above: it would prove nothing about the order if both literals were the same
    // float.
    EXPECT_NE(TourCalendar::FoodMultiplayer(Level::Hard, false, false, true), 1.7f);
    EXPECT_EQ(TourCalendar::FoodMultiplayer(Level::Hard, false, true, true), 1.4999999f);
}

TEST(TourCalendarTest, MinorTourTourAndSeason) {
    struct Row {
        int tour, minor;
        int wantTour, wantMinor;
        bool winterAfter;
    };
    // Minor turns run from 0 to 7, so {3, 7} carries over into turn 4, minor 0. In the other rows
    // the turn stays as it was.
    const std::vector<Row> rows = {
        {3, 7, 4, 0, true},   // a new turn starts in winter
        {0, 4, 0, 5, true},   // summer ends
        {2, 0, 2, 1, false},  // winter ends
        {0, 1, 0, 2, false},
        {5, 5, 5, 6, true},
        {5, 6, 5, 7, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.tour) + "." + std::to_string(row.minor));
        // Advance changes its arguments in place, so it gets copies and the row keeps its starting
        // values.
        int tour = row.tour, minor = row.minor;
        TourCalendar::Advance(tour, minor);
        EXPECT_EQ(tour, row.wantTour);
        EXPECT_EQ(minor, row.wantMinor);
        // The season is asked of the minor turn after the step: {0, 4} arrives at 5 and is winter,
        // {2, 0} arrives at 1 and is not.
        EXPECT_EQ(TourCalendar::IsWinterMinorTour(minor), row.winterAfter);
    }
    // Summer is minor turns 1 to 4. Winter is 5 to 7 and also 0, so it runs on across the change
    // of turn.
    const std::vector<bool> winterByMinor = {true, false, false, false, false, true, true, true};
    for (int m = 0; m < 8; ++m) EXPECT_EQ(TourCalendar::IsWinterMinorTour(m), winterByMinor[m]) << m;
}
