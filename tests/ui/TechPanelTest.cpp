/*
 * Tests the technology panel, its ten entries, and the canvas button that opens the panel and
 * shows how far the current research has come. Most tests write progress straight into a
 * technology's record, then open the panel or step the engine by a frame, and read texts, colours
 * and positions back from the scene objects. That order matters: the entries are expected to be
 * right once the panel has opened, and the button once a frame has run. Progress and choice are
 * reached through statics of TechManager, so tests with several rows set them anew for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PanelsFixture.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "ui/TechPanelScript.h"
#include "ui/TechnologyEntry.h"

namespace {

using engine::Color;

// The web colour goldenrod, 218, 165 and 32 out of 255, written as shares: 218 / 255 = 0.854902.
constexpr Color Goldenrod{0.854902f, 0.6470588f, 0.1254902f, 1.0f};

// Compares channel by channel, so a failure names the channel that is off. The tolerance of 1e-4
// absorbs float rounding but is far below one step of an 8-bit channel, 1 / 255 or about 0.004.
void ExpectColour(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class TechPanelTest : public PanelsFixture {
protected:
    static engine::Object* Panel() { return TechManager::TechPanel.Get(); }
    // Searches by techID rather than by position, and skips handles whose object is gone. It
    // throws when nothing matches, because a reference cannot be null; the test then fails at this
    // point instead of reading a bad entry.
    static TechnologyEntry& Entry(Technology id) {
        for (const auto& handle : TechManager::TechnologyList)
            if (handle.Get() && handle.Get()->techID == id) return *handle.Get();
        throw std::logic_error("no entry");
    }
    // Gives null for an empty handle, so a caller that dereferences the result needs the label to
    // exist.
    static engine::ui::Label* LabelOf(const engine::Handle<engine::Object>& o) {
        return o.Get() ? o.Get()->GetComponent<engine::ui::Label>() : nullptr;
    }
    static Color HighlightOf(TechnologyEntry& entry) {
        return entry.selectGraphicsImage.Get()->GetComponent<engine::ui::Image>()->GetColour();
    }
    static TechPanelScript& Button() {
        return *engine::Find("Canvas/TechnologyButton")->GetComponent<TechPanelScript>();
    }
    static Color BackgroundColour() { return Button().bcg.Get()->GetComponent<engine::ui::Image>()->GetColour(); }
    static engine::ui::UiRect& Fill() { return *engine::ui::UiRect::Of(Button().ProgressCenter.Get()); }
    static float FrameHeight() { return engine::ui::UiRect::Of(Button().ProgressBcg.Get())->Height(); }
};

TEST_F(TechPanelTest, EveryTechnologyHasAnEntryAndThePanelStartsHidden) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->ActiveSelf());
    ASSERT_EQ(TechManager::TechnologyList.size(), 10u);
    // Ids start at 1 and the list at 0, so the entry with id i must sit at index i - 1: id 10 is
    // found at index 9.
    for (int i = 1; i <= 10; ++i) {
        TechnologyEntry* entry = TechManager::TechnologyList[static_cast<size_t>(i - 1)].Get();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(static_cast<int>(entry->techID), i);
        EXPECT_EQ(entry->Owner(),
                  Panel()->FindChild("ScrollView/Viewport/Content/Tech" + std::to_string(i) + "/TechButton"));
        EXPECT_GE(entry->progressSliserStartX, 0.0f) << "measured at its resting place";
    }
}

TEST_F(TechPanelTest, EntriesShowProgressLockAndDevelopedState) {
    struct Case {
        const char* name;
        Technology id;
        float progress;
        std::string percent;  // "" when locked
        float sliderShare;    // of the slider's width, from its resting place
        bool locked, developed;
    };
    // The slider travels 0.8 of its own width for a whole technology, so sliderShare is 0.8 times
    // progress over cost: 300 of 600 gives 0.4, 90 of 240 gives 0.3, and 50 of 50 gives the full
    // 0.8.
    const std::vector<Case> cases{
        {"untouched", Technology::BasicWeapons, 0.0f, "0.0%", 0.0f, false, false},
        {"half", Technology::BasicWeapons, 300.0f, "50.0%", 0.4f, false, false},
        {"a fraction", Technology::Librarys, 90.0f, "37.5%", 0.3f, false, false},
        {"locked behind watch towers", Technology::CityWalls, 0.0f, "", 0.0f, true, false},
        {"developed", Technology::OldRuinsScav, 50.0f, "100.0%", 0.8f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes what the row before wrote, so that the one record set below is the only progress
        // this row depends on.
        TechManager::ResetTechnologyProgressWhenNewGame();
        Record(c.id).progressState = c.progress;
        TechManager::OpenTechPanelClicked();
        TechnologyEntry& entry = Entry(c.id);

        EXPECT_EQ(TextOf(entry.progress.Get()), c.percent);
        EXPECT_EQ(entry.progress.Get()->ActiveSelf(), !c.locked);
        EXPECT_EQ(entry.LockedTech.Get()->ActiveSelf(), c.locked);
        const float width = engine::ui::UiRect::Of(entry.progressSlider.Get())->Width();
        // Measured from the entry's stored start and not from the slider's present place, so
        // repeated openings must not add up: the half row always ends 0.4 widths to the right of
        // the start.
        EXPECT_NEAR(entry.progressSlider.Get()->LocalPosition().x, entry.progressSliserStartX + c.sliderShare * width,
                    1e-3f);
        EXPECT_EQ(TextOf(entry.title.Get()), TechManager::GetTechName(c.id));
        EXPECT_EQ(TextOf(entry.description.Get()), TechManager::GetTechDescription(c.id));
        EXPECT_EQ(TextOf(entry.UnlockDescription.Get()), TechManager::GetTechBonus(c.id));
        // These costs are also the divisors behind the percentages in the table above: 90 / 240 is
        // 37.5%.
        EXPECT_EQ(TextOf(entry.techCost.Get()), c.id == Technology::CityWalls      ? "1000"
                                                : c.id == Technology::Librarys     ? "240"
                                                : c.id == Technology::OldRuinsScav ? "50"
                                                                                   : "600");
        if (c.developed) {
            ExpectColour(LabelOf(entry.title)->GetColour(), Goldenrod, "title");
            ExpectColour(LabelOf(entry.progress)->GetColour(), Goldenrod, "percent");
        }
        // Nothing has been chosen in this test, so the highlight stays black even for a developed
        // technology.
        ExpectColour(HighlightOf(entry), Color::Black(), "highlight");
        TechManager::CloseTechPanelClicked();
    }
}

TEST_F(TechPanelTest, PressingAnEntryChoosesItUnlessLockedOrDeveloped) {
    // The full cost of 50 makes this technology developed, which serves twice: its own entry must
    // refuse a press, and the technology that depends on it opens up.
    Record(Technology::OldRuinsScav).progressState = 50.0f;
    TechManager::OpenTechPanelClicked();
    // Goes through the entry's own button, so the test also covers the link from button to
    // handler.
    auto press = [](Technology id) { Entry(id).Owner()->GetComponent<engine::ui::Button>()->Click(); };

    press(Technology::CityWalls);     // locked
    press(Technology::OldRuinsScav);  // developed
    EXPECT_EQ(TechManager::SelectedTechnology(), Technology::None);

    // The capture has to exist before the press, or the line it looks for would already have gone
    // by.
    engine::LogCapture log;
    press(Technology::Alloys);  // open now that the ruins are known
    EXPECT_EQ(TechManager::SelectedTechnology(), Technology::Alloys);
    EXPECT_TRUE(log.Contains("SelectTechnology clicked Alloys"));
    press(Technology::Librarys);
    EXPECT_EQ(TechManager::SelectedTechnology(), Technology::Librarys);
    // Exactly one entry may be white. Alloys was chosen just before, so this also proves that
    // choosing another technology turns the earlier highlight black again.
    for (const auto& handle : TechManager::TechnologyList)
        ExpectColour(HighlightOf(*handle.Get()),
                     handle.Get()->techID == Technology::Librarys ? Color::White() : Color::Black(),
                     TechManager::TechnologyName(handle.Get()->techID));
}

TEST_F(TechPanelTest, OpeningIsRefusedWhileBlockedAndClosingHides) {
    TechPanelScript& button = Button();
    Game::isAnyPanelVisible = true;
    // Called directly here, while the next opening goes through the button's click, so both the
    // refusal and the wiring are covered.
    button.OpenPenelClicked();
    EXPECT_FALSE(Panel()->ActiveSelf());

    Game::isAnyPanelVisible = false;
    engine::Find("Canvas/TechnologyButton")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(Panel()->ActiveSelf());
    EXPECT_EQ(TextOf(Entry(Technology::BasicWeapons).progress.Get()), "0.0%");

    Panel()->FindChild("Close")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(Panel()->ActiveSelf());

    // A press beside the panel closes it too.
    button.OpenPenelClicked();
    Panel()->FindChild("Backdrop")->GetComponent<engine::ui::Backdrop>()->onPressed.Invoke();
    EXPECT_FALSE(Panel()->ActiveSelf());
}

TEST(TechPanelColourTest, BlinkRunsRedToWhiteAndBackFillRunsBlueToGreen) {
    struct Case {
        float t;
        Color blink;
    };
    // Green and blue rise together to 1 at half the cycle and fall back, 1 - |2t - 1|: t = 0.25
    // gives 0.5, and t = 0.999 gives 0.002, almost red again, so there is no jump when the cycle
    // restarts.
    for (const auto& c : std::vector<Case>{{0.0f, {1, 0, 0, 1}},
                                           {0.25f, {1, 0.5f, 0.5f, 1}},
                                           {0.5f, {1, 1, 1, 1}},
                                           {0.75f, {1, 0.5f, 0.5f, 1}},
                                           {0.999f, {1, 0.002f, 0.002f, 1}}})
        ExpectColour(TechPanelScript::BlinkColour(c.t), c.blink, "t " + std::to_string(c.t));
    // Green equals the filled share and blue is the rest: 0.25 gives green 0.25 and blue 0.75.
    for (float f : {0.0f, 0.25f, 1.0f}) ExpectColour(TechPanelScript::FillColour(f), {0, f, 1 - f, 1}, "f");
}

TEST_F(TechPanelTest, TheButtonBlinksWhileAChoiceIsDueAndStopsWhite) {
    constexpr float Frame = 0.1f;
    engine::App::Step(Frame);
    EXPECT_TRUE(Button().blinkingToRed);
    ExpectColour(BackgroundColour(), {1, 0, 0, 1}, "first frame");

    // A quarter of a cycle later (1 / 0.3 s a cycle) it is half way to white.
    const double start = Button().blinkStartTime;
    while (engine::Time::RunningTime() - start < 0.5 / 0.3 - 1e-6) engine::App::Step(Frame);
    // Half the cycle has passed here, where the blink is white. The loop can overshoot by up to
    // one frame, 0.1 * 0.3 = 0.03 of a cycle, which costs about 0.06 of green; the bound of 0.9
    // leaves room for that.
    EXPECT_GT(BackgroundColour().g, 0.9f);
    // After the full cycle the next frame starts again at red.
    while (engine::Time::RunningTime() - start < 1.0 / 0.3) engine::App::Step(Frame);
    engine::App::Step(Frame);
    EXPECT_LT(BackgroundColour().g, 0.1f);

    TechManager::SetSelectWorkingOn(&Entry(Technology::WatchTowers), Technology::WatchTowers);
    // The button takes up a change of choice in its frame update, so a step is needed before its
    // colour is read.
    engine::App::Step(Frame);
    EXPECT_FALSE(Button().blinkingToRed);
    ExpectColour(BackgroundColour(), Color::White(), "chosen");

    // The research completes in a turn, which clears the choice: the next frame is red.
    Record(Technology::WatchTowers).progressState = 200.0f;
    TechManager::NextTour();
    EXPECT_EQ(TechManager::SelectedTechnology(), Technology::None);
    engine::App::Step(Frame);
    ExpectColour(BackgroundColour(), {1, 0, 0, 1}, "after completion");
}

TEST_F(TechPanelTest, TheBarFillsUpwardFromBlueToGreen) {
    struct Case {
        float progress;  // of 600
        float f;
    };
    TechManager::SetSelectWorkingOn(&Entry(Technology::BasicWeapons), Technology::BasicWeapons);
    const float h = FrameHeight();
    // With a height of zero the expected sizes and positions below would all be zero and would
    // prove nothing.
    ASSERT_GT(h, 0.0f);
    // Progress beyond the cost is capped: 900 of 600 fills the bar just as 600 does.
    for (const auto& c :
         std::vector<Case>{{0.0f, 0.0f}, {150.0f, 0.25f}, {450.0f, 0.75f}, {600.0f, 1.0f}, {900.0f, 1.0f}}) {
        SCOPED_TRACE(c.progress);
        Record(Technology::BasicWeapons).progressState = c.progress;
        engine::App::Step(0.1f);
        EXPECT_NEAR(Fill().Height(), c.f * h, 1e-3f);
        // The centre moves up by half of the filled height, which keeps the lower edge fixed at -h
        // / 2. At a quarter the bar is 0.25h high with its centre at -0.375h, so it reaches from
        // -0.5h to -0.25h.
        EXPECT_NEAR(Button().ProgressCenter.Get()->LocalPosition().y, c.f * h * 0.5f - h * 0.5f, 1e-3f);
        ExpectColour(Button().ProgressCenter.Get()->GetComponent<engine::ui::Image>()->GetColour(),
                     {0, c.f, 1 - c.f, 1}, "fill");
    }
    // The last row left a full bar, so this shows that dropping the choice empties it.
    TechManager::SetSelectWorkingOn(nullptr, Technology::None);
    engine::App::Step(0.1f);
    EXPECT_EQ(Fill().Height(), 0.0f);
}

}  // namespace
