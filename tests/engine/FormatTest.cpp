/*
 * Pins down the text that Format produces for numbers, placeholders and shortened UTF-8 strings.
 * Each test walks a table of inputs and exact expected strings, and no state passes between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Format.h"

using namespace engine;

TEST(FormatTest, NumberFormats) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    // Halves round away from zero and act on the short decimal form, not on the stored binary
    // value: 1.005f is held as slightly less than 1.005, yet F2 gives 1.01. A negative that rounds
    // to nothing loses its sign, so -0.2 becomes 0. The general format switches to an exponent for
    // very small or large values, such as 1E-07.
    const std::vector<Case> cases = {
        {2.5f, "F0", "3"},
        {3.5f, "F0", "4"},
        {-2.5f, "F0", "-3"},
        {2.4999f, "F0", "2"},
        {0.0f, "F0", "0"},
        {-0.2f, "F0", "0"},
        {1234567.0f, "F0", "1234567"},
        {0.125f, "F2", "0.13"},
        {1.005f, "F2", "1.01"},
        {0.1f, "F2", "0.10"},
        {9.995f, "F2", "10.00"},
        {-0.125f, "F2", "-0.13"},
        {1e-7f, "F2", "0.00"},
        {7.0f, "F2", "7.00"},
        {0.05f, "F1", "0.1"},
        {0.25f, "F1", "0.3"},
        {12.34f, "F1", "12.3"},
        {99.95f, "F1", "100.0"},
        {0.255f, "P0", "26%"},
        {0.5f, "P0", "50%"},
        {0.005f, "P0", "1%"},
        {1.0f, "P0", "100%"},
        {-0.125f, "P0", "-13%"},
        {0.0f, "P0", "0%"},
        {0.07f, "P0", "7%"},
        {1.7f, "", "1.7"},
        {0.1f, "", "0.1"},
        {5.0f, "", "5"},
        {-3.0f, "", "-3"},
        {1234.5f, "G", "1234.5"},
        {0.0001f, "", "0.0001"},
        {100000.0f, "", "100000"},
        {1e-7f, "", "1E-07"},
        {1.6999999f, "", "1.6999999"},
        {1e20f, "", "1E+20"},
        {0.0f, "", "0"},
    };
    for (const Case& k : cases) EXPECT_EQ(Format::Number(k.value, k.format), k.text) << k.value << " " << k.format;
    EXPECT_EQ(Format::Fixed(2.5f, 0), "3");
    EXPECT_EQ(Format::Percent(0.125f), "13%");
    EXPECT_EQ(Format::General(0.3f), "0.3");
}

TEST(FormatTest, TextPlaceholders) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // Doubled braces come out as single ones, while an index without an argument, a name or an
    // unclosed brace stays as written.
    const std::vector<Case> cases = {
        {Format::Text("Turn {0}", 12), "Turn 12"},
        {Format::Text(" ({0} / {1})", 3, 7), " (3 / 7)"},
        {Format::Text("{1}{0}{1}", "a", std::string("b")), "bab"},
        {Format::Text("Gold: {0}", 2.5f), "Gold: 2.5"},
        {Format::Text("{0:F1} and {0:P0}", 0.25f), "0.3 and 25%"},
        {Format::Text("{{0}} is {0}", true), "{0} is True"},
        {Format::Text("{2} stays, {x} too, {0", 1), "{2} stays, {x} too, {0"},
        {Format::Text("no placeholders"), "no placeholders"},
    };
    for (const Case& k : cases) EXPECT_EQ(k.got, k.expected);
}

TEST(FormatTest, CutUtf8AtWholeCharacters) {
    struct Case {
        const char* text;
        size_t n;
        const char* expected;
    };
    // The limit counts characters, not bytes: four characters of the Polish text take six bytes,
    // and the emoji counts as one although it takes four.
    const std::vector<Case> cases = {
        {"Tarnhollow City", 10, "Tarnhollow"},
        {"short", 10, "short"},
        {"Zażółć gęślą", 4, "Zażó"},
        {"日本語のまち", 2, "日本"},
        {"a😀b", 2, "a😀"},
        {"abc", 0, ""},
        {"", 3, ""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Format::CutUtf8(k.text, k.n), k.expected) << k.text;
        EXPECT_LE(Format::CountUtf8(Format::CutUtf8(k.text, k.n)), k.n);
    }
}
