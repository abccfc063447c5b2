/*
 * Drives an InputField with scripted presses, typing and key taps, and checks its text, its focus
 * and the two events it sends. A ScriptedInput only collects steps frame by frame; nothing reaches
 * the field until Play runs them. A press on the field has to come before any typing, because it
 * gives the focus. The listeners write into vectors of the fixture, so tests that loop over cases
 * clear these and build a new field each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/PointerSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using namespace engine::ui;

class InputFieldTest : public UiTest {
protected:
    // Builds a 400 × 48 field in the middle of the canvas, which is why the tests press at (960,
    // 540) on a 1920 × 1080 screen. The listeners capture the fixture and append to its vectors,
    // so the order and number of events can be checked. A limit of 0 means no limit.
    void Make(size_t limit = 0) {
        canvas = MakeCanvas();
        field = Style::MakeInputField(canvas, "Name");
        UiRect::Of(field->Owner())->Place({0.5f, 0.5f}, {0, 0}, {400, 48});
        field->SetCharacterLimit(limit);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    Object* canvas = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

// Typed text reaches the field only while it has the focus; the limit counts characters,
// not bytes, and input that would pass it is cut there.
TEST_F(InputFieldTest, TypingRespectsTheCharacterLimitInCodePoints) {
    struct Case {
        const char* what;
        size_t limit;
        std::vector<std::string> typedFrames;
        int backspaces;  // in the last frame, before its text
        std::string expected;
    };
    // With limit 3, "jaź" loses two characters to backspace and takes "ń", giving "jń". In the
    // malformed case \xC5 and \xE2\x82 are sequences cut short and \x01 is a control character, so
    // "abc" is left. That string is joined with + because a hex escape takes in every hex digit
    // after it: "\xC5b" would not be \xC5 and then b.
    const Case cases[] = {
        {"ascii within the limit", 10, {"Tarn", "hollow"}, 0, "Tarnhollow"},
        {"cut at the limit", 5, {"Tarnhollow"}, 0, "Tarnh"},
        {"Polish letters count once each", 6, {"Zażółć gęślą"}, 0, "Zażółć"},
        {"limit reached across frames", 4, {"żó", "łć!"}, 0, "żółć"},
        {"backspace removes a whole character", 0, {"gęś", ""}, 1, "gę"},
        {"backspace then typing", 3, {"jaź", "ń"}, 2, "jń"},
        {"malformed bytes and controls dropped", 0, {std::string("a\xC5") + "b\x01" + "c\xE2\x82"}, 0, "abc"},
        {"emoji is one character", 2, {"\xF0\x9F\x8F\xB0" "xy"}, 0, "\xF0\x9F\x8F\xB0" "x"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh app; the screen size is set again after the reset because
        // the presses below are given in its pixels.
        App::ResetForTests();
        Screen::SetSize(1920, 1080);
        changes.clear();
        ends.clear();
        Make(c.limit);
        ScriptedInput input;
        input.Frame().PressAt({960, 540}).Frame().Release();
        for (size_t i = 0; i < c.typedFrames.size(); ++i) {
            input.Frame();
            // Backspaces go only into the last frame and ahead of its text, so they remove what
            // earlier frames typed.
            if (i + 1 == c.typedFrames.size())
                for (int b = 0; b < c.backspaces; ++b) input.Tap(Key::Backspace);
            input.Type(c.typedFrames[i]);
        }
        input.Play();
        EXPECT_TRUE(field->IsFocused()) << c.what;
        EXPECT_EQ(field->Text(), c.expected) << c.what;
        if (c.limit > 0) {
            EXPECT_LE(Utf8::CodePointCount(field->Text()), c.limit) << c.what;
        }
        // The edit is still open here, so no end may have been reported.
        EXPECT_TRUE(ends.empty()) << c.what;
    }
}

TEST_F(InputFieldTest, EndOfEditOnEnterOnPressElsewhereAndWhenHidden) {
    struct Case {
        const char* what;
        // Adds the steps that may end the edit to a script that has already focused the field and
        // typed into it.
        std::function<void(ScriptedInput&)> finish;
        bool focusAfter;
    };
    // This table is built before Make, while field is still null. The hiding case therefore
    // captures the fixture and reads field only when the script plays; the frame after it lets the
    // UI notice the hidden field. The press at (970, 540) is still on the field, (100, 100) is
    // not.
    const Case cases[] = {
        {"enter", [](ScriptedInput& in) { in.Frame().Tap(Key::Enter); }, false},
        {"press elsewhere", [](ScriptedInput& in) { in.Frame().PressAt({100, 100}).Frame().Release(); }, false},
        {"field hidden", [this](ScriptedInput& in) { in.Frame().Do([this] { field->Owner()->SetActive(false); }).Frame(); },
         false},
        {"another press on the field keeps editing", [](ScriptedInput& in) { in.Frame().PressAt({970, 540}).Frame().Release(); },
         true},
    };
    for (const Case& c : cases) {
        App::ResetForTests();
        Screen::SetSize(1920, 1080);
        changes.clear();
        ends.clear();
        Make();
        ScriptedInput input;
        input.Frame().PressAt({960, 540}).Frame().Release().Frame().Type("Gródek");
        c.finish(input);
        input.Play();
        EXPECT_EQ(field->IsFocused(), c.focusAfter) << c.what;
        // The whole name is typed in one frame, so there is one change, and ending the edit must
        // not add a second.
        EXPECT_EQ(changes, std::vector<std::string>{"Gródek"}) << c.what;
        if (c.focusAfter)
            EXPECT_TRUE(ends.empty()) << c.what;
        else
            EXPECT_EQ(ends, std::vector<std::string>{"Gródek"}) << c.what;
    }
}

TEST_F(InputFieldTest, CodeSetTextNotifiesChangeButNeverEndsTheEdit) {
    Make(8);
    // The limit applies to code as well: the first 8 characters are "Nowa Wie", and the listener
    // gets the cut text.
    field->SetText("Nowa Wieś nad Wisłą");  // set by code, cut to the limit
    EXPECT_EQ(field->Text(), "Nowa Wie");
    EXPECT_EQ(changes, std::vector<std::string>{"Nowa Wie"});
    field->SetTextWithoutNotify("Kraków");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(ends.empty());
    // Nothing typed reaches a field without the focus.
    ScriptedInput input;
    // There is no press first, so the field has no focus and both the letter and Enter must pass
    // it by.
    input.Frame().Type("x").Frame().Tap(Key::Enter);
    input.Play();
    EXPECT_EQ(field->Text(), "Kraków");
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, IntegerFieldTakesDigitsOnly) {
    Make();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    ScriptedInput input;
    // A minus is kept only at the start: "-1a2.5" loses the letter and the point and becomes
    // "-125", and the later "-" is dropped.
    input.Frame().PressAt({960, 540}).Frame().Release().Frame().Type("-1a2.5").Frame().Type("-");
    input.Play();
    EXPECT_EQ(field->Text(), "-125");
}

// The city's name field stands on a world canvas: a press at its place on the screen
// (through the camera's mapping) focuses it, and typing and enter work as on the screen.
TEST_F(InputFieldTest, WorksOnAWorldCanvas) {
    // One world unit is 100 screen pixels, the world origin at the screen's centre.
    PointerSystem::SetScreenToWorld([](Vector2 s) { return Vector2{(s.x - 960) / 100, (s.y - 540) / 100}; });
    Object* city = CreateObject("Town1");
    city->SetPosition({3, 2, -1});
    // The canvas centre is the city's position plus the offset, (3, 3), and 300 × 60 canvas units
    // are 3 × 0.6 world units.
    Object* square = Style::WorldCanvas("Canvas", city, {0, 1, 0}, {300, 60});
    InputField* name = Style::MakeInputField(square, "A");
    UiRect::Of(name->Owner())->Stretch();
    name->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    name->SetTextWithoutNotify("Tarn");
    ScriptedInput input;
    // The field covers world x 1.5..4.5, y 2.7..3.3: screen x 1110..1410, y 810..870.
    input.Frame().PressAt({1300, 840}).Frame().Release().Frame().Type("ów").Frame().Tap(Key::Enter);
    input.Play();
    EXPECT_EQ(name->Text(), "Tarnów");
    EXPECT_EQ(ends, std::vector<std::string>{"Tarnów"});
    // Screen (1300, 840) maps to world (3.4, 3), inside the field; (1000, 840) maps to (0.4, 3),
    // left of its edge at 1.5.
    EXPECT_TRUE(UiSystem::IsPointerOverUi({1300, 840}));
    EXPECT_FALSE(UiSystem::IsPointerOverUi({1000, 840}));
}
