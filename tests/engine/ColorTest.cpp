/*
 * Feeds a table of hex strings to Color::FromHex and checks both the color and the error log: six
 * digits give alpha 1, eight set alpha too, and the malformed strings yield white plus exactly one
 * error, counted by a fresh LogCapture per case.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Log.h"
#include "engine/Math.h"

using namespace engine;

class ColorTest : public EngineTest {};

TEST_F(ColorTest, FromHexReadsSixOrEightDigitsAndRejectsTheRest) {
    struct Case {
        const char* hex;
        Color expected;
        bool error;
    };
    const Case cases[] = {
        {"#1f2a33", {31 / 255.0f, 42 / 255.0f, 51 / 255.0f, 1}, false},
        {"#1F2A33E6", {31 / 255.0f, 42 / 255.0f, 51 / 255.0f, 230 / 255.0f}, false},
        {"#000000", {0, 0, 0, 1}, false},
        {"1f2a33", Color::White(), true},
        {"#1f2a3", Color::White(), true},
        {"#1f2a3g", Color::White(), true},
        {"", Color::White(), true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Color::FromHex(c.hex), c.expected) << c.hex;
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0) << c.hex;
    }
}
