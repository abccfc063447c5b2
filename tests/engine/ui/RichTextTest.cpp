/*
 * Follows rich text from markup to screen: Parse turns tags into runs of one style, Layout breaks
 * the runs into lines of pieces, and labels take their size from such a block. Parsing and layout
 * are tested as plain functions, with a NullTextRenderer passed in for measuring. The drawing
 * tests need the UI fixture and a canvas; one of them reads the order of draw calls from a
 * recording backend.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/backend/NullTextRenderer.h"
#include "engine/backend/RecordingRenderBackend.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

TEST(RichTextTest, TagsSplitTheTextIntoRuns) {
    struct Expected {
        std::string text;
        Color colour;
        bool bold;
        float size;
    };
    const Color white = Color::White();
    struct Case {
        const char* text;
        std::vector<Expected> runs;
    };
    // A tag that can't be understood stays in the text as it was written: an unknown name, a bad
    // colour, a negative size, or a closing tag with nothing open. A tag that is never closed
    // holds to the end of the text. Eight colour digits include alpha, so 80 gives 128 / 255,
    // about 0.5.
    const Case cases[] = {
        {"plain", {{"plain", white, false, 22}}},
        {"Gold <color=#e8c26a>12</color> left", {{"Gold ", white, false, 22}, {"12", Color(0xe8 / 255.0f, 0xc2 / 255.0f, 0x6a / 255.0f), false, 22},
                                                 {" left", white, false, 22}}},
        {"<b>Bold</b> and <size=30>big</size>", {{"Bold", white, true, 22}, {" and ", white, false, 22}, {"big", white, false, 30}}},
        {"<color=#ff000080><b>a</b></color>", {{"a", {1, 0, 0, 128 / 255.0f}, true, 22}}},
        {"<color=red>r</color>", {{"r", Color::Red(), false, 22}}},
        {"1 < 2 and <i>x</i>", {{"1 < 2 and <i>x</i>", white, false, 22}}},
        {"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", white, false, 22}}},
        {"</b>unopened", {{"</b>unopened", white, false, 22}}},
        {"<size=-3>x", {{"<size=-3>x", white, false, 22}}},
        {"<b>never closed", {{"never closed", white, true, 22}}},
    };
    for (const Case& c : cases) {
        std::vector<RichText::Run> runs = RichText::Parse(c.text, white, false, 22);
        // The counts must match before the loop, which indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_NEAR(runs[i].colour.r, c.runs[i].colour.r, 1e-4f) << c.text;
            EXPECT_NEAR(runs[i].colour.a, c.runs[i].colour.a, 1e-4f) << c.text;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.text;
        }
    }
    // The last argument turns tags off, so the markup comes back as plain text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", white, false, 22, false).front().text, "<b>x</b>");
}

// Headless, every character is 0.55 × size wide and a line 1.2 × size high (size 20:
// 11 pixels a character, 24 a line).
TEST(RichTextTest, LayoutBreaksAtNewlinesAndBetweenWords) {
    NullTextRenderer measure;
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
        float width;
    };
    // A line may fill the wrap width exactly: "wrap these" is 10 × 11 = 110. A style change inside
    // a word is no place to break, so "bo" and "ld" stay together as "bold". The space at a wrap
    // is dropped, but a leading one is kept and measured, and an empty line still counts towards
    // the height.
    const Case cases[] = {
        {"one line", 0, {"one line"}, 88},
        {"two\nlines", 0, {"two", "lines"}, 55},
        {"wrap these words", 110, {"wrap these", "words"}, 110},
        {"unbreakableword here", 55, {"unbreakableword", "here"}, 165},
        {" (12 / 20)", 0, {" (12 / 20)"}, 110},
        {"a\n\nb", 0, {"a", "", "b"}, 11},
        {"<b>bo</b>ld word", 44, {"bold", "word"}, 44},
        {"Zażółć gęślą jaźń", 77, {"Zażółć", "gęślą", "jaźń"}, 66},
    };
    for (const Case& c : cases) {
        RichText::Block block = RichText::Layout(RichText::Parse(c.text, Color::White(), false, 20), measure, 1, c.wrap);
        std::vector<std::string> lines;
        for (const auto& line : block.lines) {
            std::string text;
            // A line holds one piece or more, each with its own style, so the pieces are joined
            // before comparing with the expected text.
            for (const auto& piece : line.pieces) text += piece.run.text;
            lines.push_back(text);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(block.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(block.height, 24.0f * static_cast<float>(c.lines.size())) << c.text;
    }
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share a suite name.
class UiDrawTest : public UiTest {};

TEST_F(UiDrawTest, ScrollViewClipsItsContentAndBackdropCoversTheScreen) {
    Object* canvas = MakeCanvas();
    ScrollView* view = Style::MakeScrollView(canvas, "Scroll View", {400, 300});
    Style::Text(view->Content()->Owner(), "Row", "Row");
    Object* dialog = Style::Panel(canvas, "Dialog", {200, 100});
    Style::MakeBackdrop(dialog);
    RecordingRenderBackend backend(1920, 1080);
    backend.BeginFrame(Color::Black());
    UiSystem::Draw(backend);

    const auto& calls = backend.Calls();
    // Gives the index of the first call of a kind, or calls.size() if there is none; the ASSERT_LT
    // checks below rely on that before indexing.
    auto find = [&](RecordingRenderBackend::Kind kind, size_t from = 0) {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].kind == kind) return i;
        return calls.size();
    };
    size_t push = find(RecordingRenderBackend::Kind::PushClip);
    size_t pop = find(RecordingRenderBackend::Kind::PopClip);
    ASSERT_LT(push, calls.size());
    ASSERT_LT(pop, calls.size());
    // The viewport: the view's 400 × 300 less 8 around and 24 on the right.
    EXPECT_EQ(calls[push].rect.width, 368);
    // In numbers, the width is 400 - 8 - 24 = 368 and the height 300 - 2 × 8 = 284.
    EXPECT_EQ(calls[push].rect.height, 284);
    // The veil is drawn full screen, before the dialog's own panel.
    size_t veil = calls.size(), panel = calls.size();
    // The search starts at the end of the clip, so fills inside the scroll view are not mistaken
    // for the dialog's. Fills are told apart by width alone, 1920 for the veil and 200 for the
    // panel, and calls.size() marks one not found yet, so the first match is kept.
    for (size_t i = pop; i < calls.size(); ++i) {
        if (calls[i].kind != RecordingRenderBackend::Kind::Fill) continue;
        if (calls[i].rect.width == 1920 && veil == calls.size()) veil = i;
        if (calls[i].rect.width == 200 && panel == calls.size()) panel = i;
    }
    ASSERT_LT(veil, calls.size());
    ASSERT_LT(panel, calls.size());
    // Drawn the other way round, the veil would cover the dialog it belongs to.
    EXPECT_LT(veil, panel);
}

TEST_F(UiDrawTest, LabelPreferredSizeFollowsItsWrapWidth) {
    Label* label = Style::Text(MakeCanvas(), "MainText", "Explore this tile to see its details.", 20);
    UiRect::Of(label->Owner())->SetWidth(200);
    // 11 pixels a character: "Explore this tile to" (20) fits 220 > 200, so 3 lines.
    Vector2 size = label->PreferredSize();
    // The lines are "Explore this tile" (187), "to see its" (110) and "details."; adding the last
    // word to the second line would make 19 characters, 209 wide. Three lines of 24 give the
    // height of 72.
    EXPECT_EQ(label->LayoutBlock().lines.size(), 3u);
    EXPECT_FLOAT_EQ(size.y, 72);
    // Without wrapping, the width set on the rect no longer matters: all 37 characters go on one
    // line, 407 wide.
    label->SetWrap(false);
    EXPECT_FLOAT_EQ(label->PreferredSize().x, 37 * 11);
}
