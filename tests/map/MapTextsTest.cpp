/*
 * Checks how floating map texts are placed, coloured, stacked, raised and removed. Each test adds
 * texts through AddTextOnMap, moves time on with Update and then compares the records in
 * ActiveTexts with the scene objects they point to. ActiveTexts is shared by all these calls, and
 * a text already standing at a place can push the next one down, so tests that loop over cases
 * call KillAll before each case. Time passes only through the seconds given to Update, which makes
 * positions and lifetimes exact enough to compare with fixed numbers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/TextLabel.h"
#include "map/CommonAssets.h"
#include "map/MapTexts.h"

namespace {

using TextType = MapTexts::TextType;

class MapTextsTest : public EngineTest {
protected:
    // Follows record, object, child and label in turn and gives null as soon as one is absent, so
    // a test can assert on the result instead of crashing.
    static engine::TextLabel* LabelOf(const TextObject& text) {
        engine::Object* obj = text.obj.Get();
        engine::Object* child = obj ? obj->FindChild("Canvas/Text") : nullptr;
        return child ? child->GetComponent<engine::TextLabel>() : nullptr;
    }
};

TEST_F(MapTextsTest, StartOffsetAndColourByType) {
    struct Case {
        TextType type;
        float x, y;  // start of a text for the cell at (10, 20, 0)
        // Empty means the type sets no colour of its own and the label must keep the one from the
        // template.
        std::optional<engine::Color> colour;
    };
    // The shifts are fractions of the 2.74 cell distance: Materials moves by -0.15 x 2.74 = -0.411
    // on both axes, giving 9.589 and 19.589, and TechPoints by +0.1 x 2.74 = 0.274.
    const std::vector<Case> cases = {
        {TextType::Default, 10.0f, 20.0f, std::nullopt},
        {TextType::Materials, 9.589f, 19.589f, engine::Color{0.8705883f, 0.7215686f, 0.5294118f, 1}},
        {TextType::CityMsg, 10.0f, 20.0f, engine::Color{0, 0, 0, 1}},
        {TextType::Gold, 10.0f, 20.0f, engine::Color{1, 0.9215686f, 0.01568628f, 1}},
        {TextType::TechPoints, 10.274f, 20.274f, engine::Color{0, 0, 1, 1}},
        {TextType::Alloys, 10.0f, 20.0f, engine::Color{0.6901961f, 0.7686275f, 0.8705883f, 1}},
    };
    // An untouched copy of the template supplies the expected default colour, so the test need not
    // repeat that colour as a number.
    engine::Object* plain = engine::Resources::Instantiate(MapTexts::TemplatePath);
    const engine::Color templateColour =
        plain->FindChild("Canvas/Text")->GetComponent<engine::TextLabel>()->GetColour();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MapTexts::KillAll();  // alone at the cell, so it keeps its own start
        MapTexts::AddTextOnMap("+1.5", {10.0f, 20.0f, 0.0f}, c.type);
        // The reference points into ActiveTexts, so it is good only until the list changes; the
        // next round's KillAll comes after its last use.
        const TextObject& text = MapTexts::ActiveTexts.back();
        EXPECT_NEAR(text.Position.x, c.x, 1e-4f);
        EXPECT_NEAR(text.Position.y, c.y, 1e-4f);
        // The record and the scene object each hold a position, so both are checked: a correct
        // record with an unmoved object would still draw in the wrong place.
        EXPECT_NEAR(text.obj.Get()->Position().y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(text.MaxLifetime, 1.5f);
        ASSERT_NE(LabelOf(text), nullptr);
        EXPECT_EQ(LabelOf(text)->Text(), "+1.5");
        EXPECT_EQ(LabelOf(text)->GetColour(), c.colour.value_or(templateColour));
    }
}

// Texts that start together at one place stack a line apart (0.55 down each) instead of
// covering each other; one elsewhere, or after the last has risen clear, keeps its start.
TEST_F(MapTextsTest, TextsStartedTogetherStackALineApart) {
    struct Add {
        float x, y;
        // Zero means the same frame as the text before it, as Update is then not called at all.
        float wait;       // seconds that pass before it is added
        float expectedY;  // its start
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
    };
    // Texts rise 0.5 a second. After 1.2 s the first is at 20.6, more than 0.55 above the start,
    // so 20 is free again; after 0.5 s it is only at 20.25, so the new one goes to 19.45. In the
    // last case 1.6 s is longer than the 1.5 s lifetime of both earlier texts, which leaves the
    // place empty.
    const std::vector<Case> cases = {
        {"three in one frame", {{10, 20, 0, 20}, {10, 20, 0, 19.45f}, {10, 20, 0, 18.9f}}},
        {"a cell further along", {{10, 20, 0, 20}, {12.74f, 20, 0, 20}}},
        {"the first has risen clear", {{10, 20, 0, 20}, {10, 20, 1.2f, 20}}},
        {"the first is still close above", {{10, 20, 0, 20}, {10, 20, 0.5f, 19.45f}}},
        {"a gap left by an expired text", {{10, 20, 0, 20}, {10, 20, 0, 19.45f}, {10, 20, 1.6f, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapTexts::KillAll();
        for (const Add& add : c.adds) {
            if (add.wait > 0) MapTexts::Update(add.wait);
            // Gold has no start offset, so any difference from y = 20 comes from stacking alone.
            MapTexts::AddTextOnMap("+1", {add.x, add.y, 0}, TextType::Gold);
            EXPECT_NEAR(MapTexts::ActiveTexts.back().Position.y, add.expectedY, 1e-4f);
            EXPECT_NEAR(MapTexts::ActiveTexts.back().obj.Get()->Position().y, add.expectedY, 1e-4f);
        }
    }
    MapTexts::KillAll();
}

// A long line reaches over the next cell: a city's shortage and the wood of the lumber camp
// beside it, started in one turn change, must not lie on each other. Headless, a character is
// 0.55 of the font size (0.42) wide and a plate adds 0.2 of it each side, so the shortage's
// plate reaches 17 x 0.231 / 2 + 0.084 = 2.0475 to the side and "+4.1"'s 0.546; the wood
// starts 2.74 - 0.411 = 2.329 to the right, inside 2.5935, and takes the line under it.
// Short texts a cell apart still keep their starts.
TEST_F(MapTextsTest, TextsStartedTogetherDoNotCoverEachOthersWidth) {
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        float secondX;
        TextType secondType;
        float expectedY;  // the second one's start
    };
    // With d = 2.74 the wood's own start is 20 - 0.411 = 19.589, and one line lower is 19.039. The
    // 17 in the sum above counts characters: three letters of the shortage take two bytes each in
    // UTF-8, so the string's size() would be 20.
    const float d = CommonAssets::HexDistance;
    // Two cells on, the wood is 5.48 - 0.411 = 5.069 away, well beyond the 2.5935 at which the
    // plates touch. For the short pair, "+1" reaches 2 x 0.231 / 2 + 0.084 = 0.315, and 0.315 +
    // 0.546 = 0.861 is less than 2.329.
    const std::vector<Case> cases = {
        {"a shortage and the wood beside it", "Za ma\u0142o \u017cywno\u015bci!", "+4.1", 10 + d, TextType::Materials,
         20 - 0.15f * d - MapTexts::LineSpacing},
        {"a shortage and wood two cells on", "Za ma\u0142o \u017cywno\u015bci!", "+4.1", 10 + 2 * d,
         TextType::Materials, 20 - 0.15f * d},
        {"two short yields a cell apart", "+1", "+4.1", 10 + d, TextType::Materials, 20 - 0.15f * d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapTexts::KillAll();
        MapTexts::AddTextOnMap(c.first, {10, 20, 0}, TextType::CityMsg);
        MapTexts::AddTextOnMap(c.second, {c.secondX, 20, 0}, c.secondType);
        ASSERT_EQ(MapTexts::ActiveTexts.size(), 2u);
        // The text that was there first must stay put; only the newcomer gives way.
        EXPECT_NEAR(MapTexts::ActiveTexts[0].Position.y, 20.0f, 1e-4f);
        EXPECT_NEAR(MapTexts::ActiveTexts[1].Position.y, c.expectedY, 1e-4f);
        EXPECT_NEAR(MapTexts::ActiveTexts[1].obj.Get()->Position().y, c.expectedY, 1e-4f);
    }
    MapTexts::KillAll();
}

TEST_F(MapTextsTest, CreateMovesTheCallersPosition) {
    engine::Vector3 position{10.0f, 20.0f, 0.0f};
    // The position is passed by reference and comes back with the type's offset applied, so a
    // caller that needs the original point has to keep a copy.
    engine::Object* obj = MapTexts::CreateNewTextOnMap("x", position, TextType::Materials);
    ASSERT_NE(obj, nullptr);
    EXPECT_NEAR(position.x, 9.589f, 1e-4f);
    EXPECT_NEAR(position.y, 19.589f, 1e-4f);
    EXPECT_TRUE(MapTexts::ActiveTexts.empty()) << "only AddTextOnMap registers a text";
}

TEST_F(MapTextsTest, TextRisesAndIsRemovedAfterOneAndAHalfSeconds) {
    MapTexts::AddTextOnMap("+3", {10.0f, 20.0f, 0.0f}, TextType::Materials);
    // Kept apart from the record because the last step removes the record, and the object's state
    // is still asked for after that.
    engine::Object* obj = MapTexts::ActiveTexts.front().obj.Get();
    struct Step {
        float dt;
        float y;  // of the object after the frame
        bool alive;
    };
    // From 19.589 the text gains 0.25 in each half second. The last step brings the lifetime to
    // exactly 1.5, which already counts as expired; its y of 0 is a filler that is not compared.
    // Halves and quarters add up without rounding, so the limit is hit exactly.
    const std::vector<Step> steps = {
        {0.5f, 19.839f, true}, {0.5f, 20.089f, true}, {0.25f, 20.214f, true}, {0.25f, 0.0f, false}};
    for (const Step& step : steps) {
        MapTexts::Update(step.dt);
        ASSERT_EQ(MapTexts::ActiveTexts.size(), step.alive ? 1u : 0u);
        ASSERT_EQ(obj->IsAlive(), step.alive);
        if (step.alive) {
            EXPECT_NEAR(obj->Position().x, 9.589f, 1e-4f);
            EXPECT_NEAR(obj->Position().y, step.y, 1e-4f);
        }
    }
}

TEST_F(MapTextsTest, RemovingExpiredTextsUpdatesEveryOtherTextOnce) {
    // Made 0.5 s apart: each frame one of them expires while the others keep rising.
    MapTexts::AddTextOnMap("a", {0, 0, 0}, TextType::Default);
    MapTexts::Update(0.5f);
    MapTexts::AddTextOnMap("b", {0, 0, 0}, TextType::Default);
    MapTexts::Update(0.5f);
    MapTexts::AddTextOnMap("c", {0, 0, 0}, TextType::Default);
    MapTexts::AddTextOnMap("d", {0, 0, 0}, TextType::Default);
    // The lifetimes go from a 1.0, b 0.5, c 0, d 0 to a 1.5, b 1.0, c 0.5, d 0.5. If removing a
    // made the loop skip its successor, b would stay at 0.5; if b were updated twice, it would be
    // gone.
    MapTexts::Update(0.5f);  // a expires
    ASSERT_EQ(MapTexts::ActiveTexts.size(), 3u);
    struct Expected {
        const char* text;
        float lifetime;
    };
    const Expected expected[3] = {{"b", 1.0f}, {"c", 0.5f}, {"d", 0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        // The order of adding must survive a removal, since the survivors are looked up by index.
        EXPECT_EQ(MapTexts::ActiveTexts[i].Text, expected[i].text);
        EXPECT_FLOAT_EQ(MapTexts::ActiveTexts[i].Lifetime, expected[i].lifetime) << expected[i].text;
    }
    // Several neighbours expire together here, b at 2.0 and c and d at 1.5, which a loop that
    // steps over the entry after a removed one would not clear in a single call.
    MapTexts::Update(1.0f);  // b, c and d all expire in one frame
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
}

TEST_F(MapTextsTest, KillAllDestroysEveryText) {
    MapTexts::KillAll();  // nothing to do
    std::vector<engine::Object*> objects;
    for (TextType type : {TextType::Materials, TextType::TechPoints, TextType::Alloys}) {
        MapTexts::AddTextOnMap("+1", {0, 0, 0}, type);
        // The objects are collected beforehand because KillAll empties the list through which they
        // could be reached.
        objects.push_back(MapTexts::ActiveTexts.back().obj.Get());
    }
    MapTexts::KillAll();
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
    for (engine::Object* obj : objects) EXPECT_FALSE(obj->IsAlive());
}

TEST_F(MapTextsTest, TextWhoseSceneWentStillExpires) {
    MapTexts::AddTextOnMap("+1", {0, 0, 0}, TextType::Gold);
    // Destroys only the scene object and leaves its record in the list, as happens when a scene is
    // unloaded under a running text.
    engine::Destroy(MapTexts::ActiveTexts.front().obj.Get());
    engine::LogCapture log;
    // The first second leaves the record at 1.0, still active, so Update has to handle a record
    // without a living object; the next takes it past 1.5 and removes it.
    MapTexts::Update(1.0f);
    MapTexts::Update(1.0f);
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MapTextsTest, MissingTemplateWarnsAndIsTriedAgain) {
    engine::Resources::HideForTests(MapTexts::TemplatePath);
    engine::LogCapture log;
    MapTexts::AddTextOnMap("+1", {0, 0, 0}, TextType::Materials);
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
    // Two warnings in a fixed order: the resource lookup reports the path first, then AddTextOnMap
    // reports that it gives up. No record may be left behind.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "Prefab Prefabs/Writing not found in Resources.");
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].text, "WritingObject prefab not loaded, cannot add text.");

    engine::Resources::UnhideAllForTests();
    // A failed load must not be remembered: once the template can be found again, the very next
    // call has to succeed.
    MapTexts::AddTextOnMap("+1", {0, 0, 0}, TextType::Materials);
    EXPECT_EQ(MapTexts::ActiveTexts.size(), 1u);
}

TEST_F(MapTextsTest, TemplateWithoutLabelWarnsButTheTextStillExpires) {
    // The path Canvas/Text exists but carries no TextLabel, so finding the child works and only
    // the component lookup fails.
    engine::Resources::RegisterTemplate("Tests/WritingWithoutLabel", [](engine::Object& root) {
        engine::CreateObject("Text", engine::CreateObject("Canvas", &root));
    });
    MapTexts::WritingObject = "Tests/WritingWithoutLabel";
    engine::LogCapture log;
    MapTexts::AddTextOnMap("+1", {0, 0, 0}, TextType::Gold);
    // Without a label the text is still registered; otherwise nothing would remove the object that
    // was already created.
    ASSERT_EQ(MapTexts::ActiveTexts.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    engine::Object* obj = MapTexts::ActiveTexts.front().obj.Get();
    MapTexts::Update(1.5f);
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
    EXPECT_FALSE(obj->IsAlive());
}

}  // namespace
