/*
 * Checks how Json writes records to text and reads them back. Each record lists its members in a
 * Visit template, and the same list serves writing, reading over an existing record and building a
 * value tree. Reading accepts partial records, but on failure leaves the target untouched and
 * names the faulty path. Two parsers are involved, our own JsonDocument and nlohmann's, and two
 * ways of writing, straight text and the tree's dump; the later tests hold each pair to the same
 * results. Most tests walk a table and build a fresh record per case.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonDocument.h"

using namespace engine;

namespace {
enum class Terrain { Grass, Water, Mountain };
enum class SoundID { Click, Fight };
// This one table serves both directions: writing looks up the name for a value, reading the value
// for a name. The match is exact, so click in lower case is refused.
const std::vector<std::pair<SoundID, const char*>> SoundNames = {{SoundID::Click, "Click"}, {SoundID::Fight, "Fight"}};

// The defaults are not zero, so a test can tell a default-built element from one filled with
// zeros.
struct Hex {
    int TileType = 7;
    bool slotEnable = true;
    float height = 0.5f;
    template <class V>
    void Visit(V& v) {
        v("TileType", TileType);
        v("slotEnable", slotEnable);
        v("height", height);
    }
};

// Gathers the kinds of member the visitor has to handle: integers, floats, text, both styles of
// enumeration, a list of records, a fixed array and a nested vector. The order of calls in Visit
// is the order in the written text, and the string passed with each member is its key. Renaming a
// key would stop older texts from filling that member, because unknown keys are ignored and absent
// ones keep their value.
struct Save {
    int MapWidth = 30;
    int MapHeigth = 45;
    float Speed = 1.7f;
    std::string Name = "Tarn";
    Terrain terrain = Terrain::Water;
    std::vector<Hex> Hexes;
    std::array<float, 3> techProgress{1, 2, 3};
    Vector3 CameraPosition{1, 2, -10};
    SoundID sound = SoundID::Fight;
    uint8_t small = 1;
    template <class V>
    void Visit(V& v) {
        v("MapWidth", MapWidth);
        v("MapHeigth", MapHeigth);
        v("Speed", Speed);
        v("Name", Name);
        v("terrain", terrain);
        v("Hexes", Hexes);
        v("techProgress", techProgress);
        v("CameraPosition", CameraPosition);
        // With a name table the value is written as text, here Fight. The terrain member goes
        // through the plain call and is written as its number, so Water becomes 1.
        v.Enum("sound", sound, SoundNames);
        v("small", small);
    }
};

struct Voices {
    std::vector<SoundID> lines{SoundID::Click};
    template <class V>
    void Visit(V& v) {
        v.Enum("lines", lines, SoundNames);
    }
};

struct OneFloat {
    float value = 0;
    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
};
}  // namespace

TEST(JsonTest, WritesIndentedInDeclarationOrder) {
    Save save;
    save.Hexes.push_back(Hex{});
    save.Hexes.back().TileType = 2;
    // Whole floats keep a decimal part, such as 1.0, while integers have none. That difference
    // matters when reading back, because a number with a point is refused for an integer member.
    const char* expected = R"({
    "MapWidth": 30,
    "MapHeigth": 45,
    "Speed": 1.7,
    "Name": "Tarn",
    "terrain": 1,
    "Hexes": [
        {
            "TileType": 2,
            "slotEnable": true,
            "height": 0.5
        }
    ],
    "techProgress": [
        1.0,
        2.0,
        3.0
    ],
    "CameraPosition": {
        "x": 1.0,
        "y": 2.0,
        "z": -10.0
    },
    "sound": "Fight",
    "small": 1
})";
    EXPECT_EQ(Json::Write(save), expected);
}

TEST(JsonTest, FloatsRoundTripBitExactInShortestForm) {
    struct Case {
        float value;
        std::vector<std::string> texts;  // any of these is fine
    };
    const std::vector<Case> cases = {
        {1.7f, {"1.7"}}, {0.1f, {"0.1"}},   {1e-7f, {"1e-07", "1E-07", "1e-7"}}, {1.6999999f, {"1.6999999"}},
        {0.3f, {"0.3"}}, {-2.5f, {"-2.5"}}, {16777216.0f, {"16777216.0"}},       {3.4028235e38f, {"3.4028235e+38"}},
    };
    for (const Case& k : cases) {
        OneFloat record{k.value};
        std::string text = Json::Write(record);
        // The written record has a single member, so the number starts two characters after the
        // first colon, past the space, and ends at the line break.
        std::string number = text.substr(text.find(':') + 2);
        number = number.substr(0, number.find('\n'));
        EXPECT_NE(std::find(k.texts.begin(), k.texts.end(), number), k.texts.end()) << number;
        OneFloat back;
        std::string error;
        ASSERT_TRUE(Json::ReadOver(text, back, error)) << error;
        // Comparing the bytes is stricter than the equality operator, which treats zero and minus
        // zero as the same.
        EXPECT_EQ(std::memcmp(&back.value, &k.value, sizeof(float)), 0) << number;
    }
}

TEST(JsonTest, ReadOverKeepsAbsentAndRejectsWrongTypes) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        const char* errorPart;  // in the message when it fails
        // Left null in the failing cases; it is called only after a successful read.
        void (*check)(const Save&);
    };
    const std::vector<Case> cases = {
        {"absent members keep their values", R"({"MapWidth": 50})", true, "",
         [](const Save& s) {
             EXPECT_EQ(s.MapWidth, 50);
             EXPECT_EQ(s.MapHeigth, 99);
             EXPECT_EQ(s.Name, "Before");
         }},
        {"null keeps the value", R"({"MapHeigth": null, "Name": null})", true, "",
         [](const Save& s) {
             EXPECT_EQ(s.MapHeigth, 99);
             EXPECT_EQ(s.Name, "Before");
         }},
        {"unknown members are ignored", R"({"Extra": [1, 2], "MapWidth": 70})", true, "",
         [](const Save& s) { EXPECT_EQ(s.MapWidth, 70); }},
        {"list elements start from their defaults", R"({"Hexes": [{"TileType": 3}, null]})", true, "",
         [](const Save& s) {
             ASSERT_EQ(s.Hexes.size(), 2u);
             EXPECT_EQ(s.Hexes[0].TileType, 3);
             EXPECT_TRUE(s.Hexes[0].slotEnable);
             EXPECT_EQ(s.Hexes[0].height, 0.5f);
             // A null in a list still makes an element: it keeps the defaults of a new Hex, hence
             // 7. For a plain member null keeps the value the record already had.
             EXPECT_EQ(s.Hexes[1].TileType, 7);
         }},
        {"a short fixed array is padded", R"({"techProgress": [9]})", true, "",
         [](const Save& s) {
             // The missing places become zero; the earlier 2 and 3 do not survive. A fixed array
             // is therefore replaced as a whole, unlike a nested record, which is read over member
             // by member.
             EXPECT_EQ(s.techProgress, (std::array<float, 3>{9, 0, 0}));
         }},
        {"nested record reads over", R"({"CameraPosition": {"x": 4}})", true, "",
         [](const Save& s) { EXPECT_EQ(s.CameraPosition, Vector3(4, 2, -10)); }},
        {"enumeration by number and by exact name", R"({"terrain": 2, "sound": "Click"})", true, "",
         [](const Save& s) {
             EXPECT_EQ(s.terrain, Terrain::Mountain);
             EXPECT_EQ(s.sound, SoundID::Click);
         }},
        {"an integer may be read into a float", R"({"Speed": 3})", true, "",
         [](const Save& s) { EXPECT_EQ(s.Speed, 3.0f); }},
        {"string for an int", R"({"MapWidth": "50"})", false, "MapWidth", nullptr},
        {"float for an int", R"({"MapWidth": 2.5})", false, "MapWidth", nullptr},
        {"int overflow", R"({"MapWidth": 4294967296})", false, "out of range", nullptr},
        {"small int overflow", R"({"small": 256})", false, "small", nullptr},
        {"negative into unsigned", R"({"small": -1})", false, "small", nullptr},
        {"float overflow", R"({"Speed": 1e300})", false, "Speed", nullptr},
        {"wrong type deep in a list", R"({"Hexes": [{}, {"slotEnable": 1}]})", false, "Hexes[1].slotEnable", nullptr},
        {"object for a list", R"({"Hexes": {}})", false, "Hexes", nullptr},
        {"name in the wrong case", R"({"sound": "click"})", false, "click", nullptr},
        {"number for a named enumeration", R"({"sound": 1})", false, "sound", nullptr},
        {"not JSON", R"({"MapWidth": )", false, "JSON", nullptr},
        {"not an object", R"([1, 2])", false, "object", nullptr},
    };
    for (const Case& k : cases) {
        Save save;
        // These values differ from the defaults of Save, so a reader that reset the record before
        // filling it would be caught.
        save.MapHeigth = 99;
        save.Name = "Before";
        std::string error;
        bool ok = Json::ReadOver(k.text, save, error);
        EXPECT_EQ(ok, k.ok) << k.name << ": " << error;
        if (ok) {
            EXPECT_TRUE(error.empty()) << k.name;
            k.check(save);
        } else {
            EXPECT_NE(error.find(k.errorPart), std::string::npos) << k.name << ": " << error;
            // A failed read leaves the record as it was.
            EXPECT_EQ(save.MapWidth, 30) << k.name;
            EXPECT_EQ(save.Name, "Before") << k.name;
            // One failing text has a good first element and a bad second one. The list must still
            // be empty, so nothing read before the fault may reach the record.
            EXPECT_TRUE(save.Hexes.empty()) << k.name;
        }
    }
}

TEST(JsonTest, ListsOfNamedEnumerations) {
    Voices voices;
    voices.lines = {SoundID::Fight, SoundID::Click};
    std::string text = Json::Write(voices);
    // The line break and eight spaces show that each name stands on its own line, two levels deep.
    EXPECT_NE(text.find("\"Fight\",\n        \"Click\""), std::string::npos) << text;
    Voices back;
    std::string error;
    ASSERT_TRUE(Json::ReadOver(text, back, error)) << error;
    EXPECT_EQ(back.lines, voices.lines);
    EXPECT_FALSE(Json::ReadOver(R"({"lines": ["Fight", "Nope"]})", back, error));
    EXPECT_NE(error.find("lines[1]"), std::string::npos) << error;
    // The first name in the refused text is valid, yet the list still holds what the successful
    // read gave it.
    EXPECT_EQ(back.lines, voices.lines);
}

TEST(JsonTest, WriteThenReadGivesTheSameRecord) {
    Save save;
    save.MapWidth = 70;
    save.Speed = 0.1f;
    save.Name = "Zażółć \"quoted\"\n";
    save.Hexes.resize(2);
    save.Hexes[1].slotEnable = false;
    save.Hexes[1].height = 1e-7f;
    save.techProgress = {0.25f, 1.6999999f, 100};
    save.sound = SoundID::Click;
    Save back;
    // The target starts with more elements than the text holds, so reading must replace the list:
    // appending would give seven, and keeping the surplus five, instead of two.
    back.Hexes.resize(5);
    std::string error;
    ASSERT_TRUE(Json::ReadOver(Json::Write(save), back, error)) << error;
    // The records have no comparison operator, so equality is checked through their written texts.
    EXPECT_EQ(Json::Write(back), Json::Write(save));
}

// Parsing recurses once per level: a deep text is refused before it can use up the
// stack, whatever the brackets are; brackets inside strings do not count.
TEST(JsonTest, NestingDeeperThanTheCapIsRefused) {
    // The enclosing object is the first level, which is why one bracket fewer than the depth is
    // added: a depth of 64 means one object and 63 arrays.
    auto nested = [](int depth, char open, char close) {
        return "{\"a\": " + std::string(static_cast<size_t>(depth - 1), open) + "1" +
               std::string(static_cast<size_t>(depth - 1), close) + "}";
    };
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // The cases sit on both sides of the cap, 64 accepted and 65 refused. The last one puts an
    // escaped quote between two runs of brackets; a scan that took it for the end of the string
    // would count the 500 braces behind it and refuse the text.
    const std::vector<Case> cases = {
        {"64 levels of arrays", nested(64, '[', ']'), true},
        {"65 levels of arrays", nested(65, '[', ']'), false},
        {"100000 levels of arrays", nested(100000, '[', ']'), false},
        {"100000 unclosed brackets", std::string(100000, '['), false},
        {"brackets in a string", "{\"a\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        Json::Value value;
        EXPECT_EQ(Json::Parse(c.text, value, error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
        }
    }
    // Objects nest the same way.
    std::string objects;
    for (int i = 0; i < 70; ++i) objects += "{\"k\": ";
    objects += "1" + std::string(70, '}');
    Save save;
    std::string error;
    EXPECT_FALSE(Json::ReadOver(objects, save, error));
    // The text has 70 levels but the answer is 65: counting stops one past the cap, which is
    // enough to refuse it.
    EXPECT_EQ(Json::NestingDepth(objects), 65);
}

namespace {
// Holds what Save lacks: 64-bit integers, doubles, a list that stays empty and a negative zero.
// The value of big is one beyond 2 to the power 53 in size, so a detour through double would
// change its last digit, and huge is the largest unsigned 64-bit number.
struct Mixed {
    double wide = 0.1;
    int64_t big = -9007199254740993;
    uint64_t huge = 18446744073709551615u;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<std::string> names;
    std::vector<Hex> empty;
    std::vector<SoundID> voices;
    Vector2 at{0.5f, -0.0f};
    Save inner;
    template <class V>
    void Visit(V& v) {
        v("wide", wide);
        v("big", big);
        v("huge", huge);
        v("floats", floats);
        v("doubles", doubles);
        v("names", names);
        v("empty", empty);
        v.Enum("voices", voices, SoundNames);
        v("at", at);
        v("inner", inner);
    }
};
}  // namespace

// The text is written straight, without the value tree, and must be the tree's dump to
// the byte: saves written before read the same, and tools compare files.
TEST(JsonTest, TheWrittenTextIsTheValueTreesDumpToTheByte) {
    struct Case {
        const char* what;
        // Edits a default record in place, so a case names only the members it is about.
        void (*edit)(Mixed&);
    };
    const std::vector<Case> cases = {
        {"defaults", [](Mixed&) {}},
        {"floats of every form",
         [](Mixed& m) {
             // The values around 16777216 lie where a float stops holding every whole number.
             // Others reach the largest float, the smallest normal one and the smallest above
             // zero, where digits and exponent form are easiest to get wrong.
             m.floats = {16777215.0f,   16777216.0f,     -16777214.0f, 123456792.0f, 0.0f,  -0.0f, 1.0f,
                         1e-7f,         1e-5f,           1e-4f,        123456789.0f, 1e15f, 1e16f, 1e20f,
                         3.4028235e38f, 1.17549435e-38f, 1e-45f,       0.1f,         1.7f,  -2.5f};
             m.wide = 1e300;
             m.doubles = {0.0, -0.0, -5.0, 999999999999999.0, 1e15, -1e15, 9007199254740992.0, 0.5, 123.0, 1e-300};
         }},
        {"numbers that are not finite",
         [](Mixed& m) {
             // JSON has no notation for infinity or NaN, and nlohmann's dump puts null in their
             // place, so the direct writer has to do the same.
             m.floats = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
             m.wide = std::numeric_limits<double>::quiet_NaN();
         }},
        {"strings to escape and UTF-8",
         [](Mixed& m) {
             // The string with a nul inside is built with an explicit length of 5, since
             // construction from a plain literal would stop at the nul and lose the x. The control
             // characters need escaping in JSON, while 7F does not.
             m.names = {"",
                        "plain",
                        "quote \" and \\ back",
                        "tab\tnew\nline\r\b\f",
                        std::string("nul\0x", 5),
                        "\x01\x1f\x7f",
                        "Zażółć gęślą jaźń",
                        "/slash/"};
             m.inner.Name = "Tarn\u00e9";
         }},
        {"lists of records and names, and a name missing from the list",
         [](Mixed& m) {
             m.inner.Hexes.resize(3);
             m.inner.Hexes[2].height = 0.25f;
             // The casts produce values with no entry in SoundNames. Both writers must treat such
             // a value alike, in a list and as a single member; the plain enumeration below simply
             // carries a negative number.
             m.voices = {SoundID::Fight, SoundID::Click, static_cast<SoundID>(7)};
             m.inner.sound = static_cast<SoundID>(9);
             m.inner.terrain = static_cast<Terrain>(-3);
         }},
        {"the extremes of the integers",
         [](Mixed& m) {
             m.big = std::numeric_limits<int64_t>::min();
             m.huge = 0;
             m.inner.small = 255;
             m.inner.MapWidth = std::numeric_limits<int>::min();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixed record;
        c.edit(record);
        // The argument 4 is the indent width of the dump, matching the four spaces of the direct
        // writer.
        EXPECT_EQ(Json::Write(record), Json::ToValue(record).dump(4));
    }
    // Bytes that are not UTF-8 are refused as the tree's dump refuses them.
    Mixed broken;
    // The byte FF cannot occur in UTF-8. Both ways of writing must throw, so a broken string never
    // turns into a file that could not be read again.
    broken.names = {"ok", "bad \xff byte"};
    EXPECT_THROW(Json::Write(broken), std::exception);
    EXPECT_THROW(Json::ToValue(broken).dump(4), std::exception);
}

namespace {
// The starting values are unlike the ones the texts supply, so a member that was not read shows
// up: count stays -1 and name stays before.
struct Plain {
    int count = -1;
    uint8_t small = 9;
    float speed = -1.0f;
    std::string name = "before";
    template <class V>
    void Visit(V& v) {
        v("count", count);
        v("small", small);
        v("speed", speed);
        v("name", name);
    }
};
}  // namespace

// Saves are parsed by our own reader when they are plain JSON and by nlohmann's
// otherwise: either way a text is accepted exactly when it is JSON, gives the values
// JSON gives it, and a text that is not JSON gets the parser's message.
TEST(JsonTest, TextsAreAcceptedExactlyWhenTheyAreJson) {
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
        Plain expected;  // when accepted
    };
    // Builds an expected record. The member small is not a parameter and keeps its default of 9.
    auto with = [](int count, float speed, std::string name) {
        Plain p;
        p.count = count;
        p.speed = speed;
        p.name = std::move(name);
        return p;
    };
    const Plain unchanged;
    // Raw literals hand their backslashes to the parser as JSON escapes, while ordinary literals
    // put the actual bytes into the text. The pair D83D and DE00 joins into the one character
    // U+1F600, whose UTF-8 bytes are F0 9F 98 80. Range errors differ by direction: 1e-400 sinks
    // to zero and is accepted, but 1e400 has no finite double and is refused.
    const std::vector<Case> cases = {
        {"spaces of every kind", " \t\r\n{ \"count\" :\t3 ,\n\"speed\":0.5}\r\n ", true, with(3, 0.5f, "before")},
        {"long runs of spaces between tabs and new lines",
         std::string(20, ' ') + "{\n" + std::string(17, ' ') + "\t\"count\":" + std::string(9, ' ') + "\r\n5" +
             std::string(8, ' ') + "}" + std::string(16, ' '),
         true, with(5, -1.0f, "before")},
        {"the last of a twice named member counts", R"({"count": 1, "count": 2})", true, with(2, -1.0f, "before")},
        {"minus zero is an integer", R"({"count": -0})", true, with(0, -1.0f, "before")},
        {"exponents", R"({"speed": -1.5E+1, "count": 7})", true, with(7, -15.0f, "before")},
        {"a number too small for a double reads as zero", R"({"speed": 1e-400})", true, with(-1, 0.0f, "before")},
        {"simple escapes", R"({"name": "q\" b\\ s\/ \b\f\n\r\t"})", true, with(-1, -1.0f, "q\" b\\ s/ \b\f\n\r\t")},
        {"unicode escapes and a surrogate pair", R"({"name": "\u00e9\uD83D\uDE00"})", true,
         with(-1, -1.0f, "\xC3\xA9\xF0\x9F\x98\x80")},
        {"UTF-8 of two, three and four bytes", "{\"name\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}", true,
         with(-1, -1.0f, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {"a byte order mark first", "\xEF\xBB\xBF{\"count\": 4}", true, with(4, -1.0f, "before")},
        {"nothing", "", false, unchanged},
        {"spaces only", "  \n", false, unchanged},
        {"text after the value", R"({"count": 1} 2)", false, unchanged},
        {"a comma before the end", R"({"count": 1,})", false, unchanged},
        {"a missing comma", R"({"count": 1 "speed": 2})", false, unchanged},
        {"a key without quotes", R"({count: 1})", false, unchanged},
        {"a leading zero", R"({"count": 01})", false, unchanged},
        {"a point without digits", R"({"speed": 1.})", false, unchanged},
        {"no digit before the point", R"({"speed": .5})", false, unchanged},
        {"a plus sign", R"({"count": +1})", false, unchanged},
        {"a number too large for a double", R"({"speed": 1e400})", false, unchanged},
        {"a cut literal", R"({"name": nul})", false, unchanged},
        {"an unknown escape", R"({"name": "\x"})", false, unchanged},
        {"a tab inside a string", "{\"name\": \"a\tb\"}", false, unchanged},
        {"an unclosed string", R"({"name": "abc)", false, unchanged},
        {"an overlong UTF-8 form", "{\"name\": \"\xC0\x80\"}", false, unchanged},
        {"a UTF-8 surrogate", "{\"name\": \"\xED\xA0\x80\"}", false, unchanged},
        {"UTF-8 beyond U+10FFFF", "{\"name\": \"\xF4\x90\x80\x80\"}", false, unchanged},
        {"a cut UTF-8 character", "{\"name\": \"\xE2\x82\"}", false, unchanged},
        {"a lone continuation byte", "{\"name\": \"\x80\"}", false, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plain record;
        std::string error;
        const bool ok = Json::ReadOver(c.text, record, error);
        ASSERT_EQ(ok, c.accepted) << error;
        if (!ok) {
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix and leaves the rest of the message to the parser.
            EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
            EXPECT_EQ(record.count, unchanged.count);
            EXPECT_EQ(record.name, unchanged.name);
            continue;
        }
        EXPECT_EQ(record.count, c.expected.count);
        EXPECT_EQ(record.speed, c.expected.speed);
        EXPECT_EQ(record.name, c.expected.name);
    }
}

// Numbers keep their JSON kind: a whole number fits an integer field when it is in its
// range, one written with a point or beyond 64 bits does not.
TEST(JsonTest, NumbersAreReadByTheirKindAndRange) {
    struct Case {
        const char* text;
        const char* error;  // empty when read
        int count;
        uint8_t small;
    };
    // The two messages tell two stages apart. 18446744073709551615 still fits an unsigned 64-bit
    // integer, so it is an integer out of range for count; one more no longer fits and becomes a
    // floating number, reported as not an integer. 3.0 and 1e2 are whole in value but refused for
    // how they are written. In the failing rows the expected -1 and 9 are the defaults of Plain.
    const std::vector<Case> cases = {
        {R"({"count": 2147483647, "small": 255})", "", 2147483647, 255},
        {R"({"count": -2147483648, "small": 0})", "", -2147483647 - 1, 0},
        {R"({"count": 2147483648})", "count: integer out of range, found number", -1, 9},
        {R"({"small": -1})", "small: integer out of range, found number", -1, 9},
        {R"({"count": 18446744073709551615})", "count: integer out of range, found number", -1, 9},
        {R"({"count": 18446744073709551616})", "count: expected an integer, found number", -1, 9},
        {R"({"count": -9223372036854775809})", "count: expected an integer, found number", -1, 9},
        {R"({"count": 3.0})", "count: expected an integer, found number", -1, 9},
        {R"({"count": 1e2})", "count: expected an integer, found number", -1, 9},
        {R"({"count": true})", "count: expected an integer, found boolean", -1, 9},
        {R"({"count": "1"})", "count: expected an integer, found string", -1, 9},
        {R"({"count": [1]})", "count: expected an integer, found array", -1, 9},
        {R"({"count": {}})", "count: expected an integer, found object", -1, 9},
        {R"({"name": 1})", "name: expected a string, found number", -1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Plain record;
        std::string error;
        // An empty expected message stands for success, so one column decides both the outcome and
        // the text.
        EXPECT_EQ(Json::ReadOver(c.text, record, error), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(record.count, c.count);
        EXPECT_EQ(record.small, c.small);
    }
    // Where in a list of records the fault is.
    Save save;
    std::string error;
    // Indexes in the path count from zero, so the third element is Hexes[2]. The one record can
    // serve all three reads because a failed read leaves it unchanged.
    EXPECT_FALSE(Json::ReadOver(R"({"Hexes": [{}, {}, {"height": "high"}]})", save, error));
    EXPECT_EQ(error, "Hexes[2].height: expected a number, found string");
    // The null for y is skipped without complaint, so the first fault is z.
    EXPECT_FALSE(Json::ReadOver(R"({"CameraPosition": {"y": null, "z": false}})", save, error));
    EXPECT_EQ(error, "CameraPosition.z: expected a number, found boolean");
    EXPECT_FALSE(Json::ReadOver(R"({"techProgress": [1, 2, []]})", save, error));
    EXPECT_EQ(error, "techProgress[2]: expected a number, found array");
}

// Damaged texts, made by a seeded hand from a written record: our parser never takes a
// text that nlohmann's refuses, and where it takes one, the record read from it is the
// one read from nlohmann's value, to the message.
TEST(JsonTest, DamagedTextsParseAsNlohmannsParserParsesThem) {
    // The starting text holds escaped quotes, UTF-8 letters, an exponent, a nested record and
    // lists, giving the edits varied places to hit.
    Save save;
    save.Name = "Zażółć \"q\"";
    save.Hexes.resize(3);
    save.Hexes[1].height = 1e-7f;
    const std::string written = Json::Write(save);
    // These are the characters JSON is built from, plus a control character and bytes that break
    // UTF-8 when they land alone. Random printable letters would mostly damage the inside of
    // strings.
    const std::string pieces = "{}[]\",:0123456789.eE+-tfnul\\/ \t\n\r\x01\x80\xC3\xA9\xED\xF4\xFF";
    // The C++ standard fixes the sequence of mt19937 for a given seed, so a failing round comes
    // back on the next run.
    std::mt19937 random(1227);
    int takenFast = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = written;
        const int edits = 1 + static_cast<int>(random() % 3);
        // The check for an empty text guards the remainder below, which would otherwise divide by
        // zero after an erase took the last characters.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            const char piece = pieces[random() % pieces.size()];
            switch (random() % 3) {
                case 0:
                    text[at] = piece;
                    break;
                case 1:
                    text.erase(at, 1 + random() % 4);
                    // Removes one to four characters; near the end erase stops at the last one, so
                    // the count may reach past it.
                    break;
                default:
                    text.insert(at, 1, piece);
                    break;
            }
        }
        SCOPED_TRACE(text);
        JsonDocument document;
        // The check runs in one direction: the fast parser may decline a text that nlohmann's
        // accepts, but not the reverse. A decline is no failure, since ReadOver must still give
        // the right result for that text.
        const bool fast = document.ParseFast(text, Json::MaxDepth);
        Json::Value value;
        std::string treeError;
        const bool tree = Json::Parse(text, value, treeError);
        if (fast) {
            ++takenFast;
            ASSERT_TRUE(tree) << treeError;
            Save ours, theirs;
            std::string ourError, theirError;
            // A text can be good JSON and still not fit Save, for instance after a digit turned
            // into a quoted piece. Outcome and message are therefore compared before the records,
            // which must match even after a refusal.
            const bool ourRead = Json::ReadDocumentOver(document.Root(), ours, ourError);
            EXPECT_EQ(ourRead, Json::ReadValueOver(value, theirs, theirError));
            EXPECT_EQ(ourError, theirError);
            EXPECT_EQ(Json::Write(ours), Json::Write(theirs));
        }
        // And through the one entry the game uses, the outcome and message are nlohmann's.
        Save through, reference;
        std::string error, referenceError;
        const bool read = Json::ReadOver(text, through, error);
        if (!tree) {
            EXPECT_FALSE(read);
            // When the text is not JSON, the caller must get the tree parser's message, whichever
            // parser looked at it first.
            EXPECT_EQ(error, treeError);
        } else {
            EXPECT_EQ(read, Json::ReadValueOver(value, reference, referenceError));
            EXPECT_EQ(error, referenceError);
        }
    }
    // The edits leave many texts whole JSON: the comparison above is not empty.
    EXPECT_GT(takenFast, 300);
}
