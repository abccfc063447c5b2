/*
 * Checks the notice bar: the text and sound of each notice, how long it stays and which language
 * it speaks. InformUser sets the text and plays the sound at once, but the label is written and
 * the time counted by Update, so a test has to run an update before it reads the label.
 * NotificationText and Sound keep their state in statics, which is why the tables clear both
 * between rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SoundScene.h"
#include "engine/ui/Label.h"
#include "ui/LanguageChange.h"
#include "ui/Localization.h"
#include "ui/NotificationText.h"

namespace {

using T = NotificationType;
using S = SoundID;

// The game scene's notice area "InformationText" with its label child "txt", and the
// camera's sound sources with the game's own sounds.
class NotificationTextTest : public SoundScene {
protected:
    // The order counts: the sounds are loaded first so that ClipOf can name their clips, and the
    // area with its label must exist before Init, which looks them up and hides the area.
    void SetUp() override {
        SoundScene::SetUp();
        Sound::InitSounds();
        area = engine::CreateObject("InformationText");
        label = engine::CreateObject("txt", area)->AddComponent<engine::ui::Label>();
        label->SetText("before");
        NotificationText::Init();
    }
    bool Shown() const { return area->ActiveSelf(); }

    engine::Object* area = nullptr;
    engine::ui::Label* label = nullptr;
};

TEST_F(NotificationTextTest, InitHidesTheAreaAndBuildsTheTable) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(NotificationText::mMap.size(), 22u);
    EXPECT_EQ(NotificationText::uiText.Get(), label);
}

TEST_F(NotificationTextTest, EachNumberedNoticeShowsItsTextAndPlaysItsSound) {
    // Text and sound are independent of each other, so a notice may have both, one of them or
    // neither.
    struct Case {
        // Kept as a number and cast at the call, so the table can run from 1001 to 1023 and add
        // 999 from outside that run.
        int type;
        // No value means that the bar must stay closed and isDisplaying false, whatever sounds.
        std::optional<std::string> text;
        SoundID sound;
    };
    const std::vector<Case> cases{
        {1001, "Too many trees to build a farm, cut town at least 50% of trees.",
         S::SOUND_CANNOT_BUILD_FARM_TOO_MANY_TREES},
        {1002, "Not enough materials, cut off trees to gain more.", S::SOUND_NO_BUILDING_MATERIALS},
        {1003, "Not enough gold.", S::SOUND_NO_GOLD},
        {1004, "Speeding up production, decreases population happiness.", S::SOUND_SPEED_UP_CLICKED},
        {1005, "Unit lost.", S::SOUND_UNIT_LOST},
        {1006, std::nullopt, S::UNIT_ATTACK_1},
        {1007, "Unit is too wounded to attack.", S::SOUND_NONE},
        {1008, std::nullopt, S::SOUND_NONE},
        {1009, std::nullopt, S::SOUND_NONE},
        {1010, "Unit has no action points left.", S::SOUND_NONE},
        {1011, "A new city has been founded!", S::SETTLER_CITY_FOUNDED},
        {1012, std::nullopt, S::SOUND_NONE},
        {1013, "Not enough free peoples.", S::SOUND_NEED_PEOPLES},
        {1014, "Building has no workers.", S::SOUND_NO_WORKERS},
        {1015, std::nullopt, S::SOUND_NONE},
        {1016, "Can't build a city on a desert.", S::SOUND_NONE},
        {1017, "Can't build a city on a mountain.", S::SOUND_NONE},
        {1018, "Can't build a city, too close to another city.", S::SOUND_NONE},
        {1019, std::nullopt, S::UNIT_ATTACK_3},
        {1020, std::nullopt, S::SOUND_NEW_DISCOVERY},  // an empty line opens no bar
        {1021, "New unit created.", S::SOUND_NONE},
        {1022, "Unit is attacking from too far away.", S::SOUND_NONE},
        {1023, "Not enough alloys.", S::SOUND_NO_ALLOY},
        {999, std::nullopt, S::SOUND_NONE},
    };
    for (const auto& c : cases) {
        // Without this, a row that opens no bar would find the bar of the row before still open.
        // Quiet does the same for the sounds, whose count would otherwise grow from row to row.
        NotificationText::ClearText();
        Quiet();
        // The unit is INVALID in all rows, so no unit voice sounds here; the voices have a test of
        // their own further down.
        NotificationText::InformUser(static_cast<NotificationType>(c.type), UnitID::INVALID);
        EXPECT_EQ(NotificationText::isDisplaying, c.text.has_value()) << c.type;
        EXPECT_EQ(Shown(), c.text.has_value()) << c.type;
        if (c.text) {
            EXPECT_EQ(NotificationText::currentText, *c.text) << c.type;
            EXPECT_FLOAT_EQ(NotificationText::displayTime, 5.0f) << c.type;
        }
        if (c.sound == S::SOUND_NONE) {
            EXPECT_TRUE(Recorder().Plays().empty()) << c.type;
        } else {
            ASSERT_EQ(Recorder().Plays().size(), 1u) << c.type;
            EXPECT_EQ(Recorder().Plays()[0].clipPath, ClipOf(c.sound)) << c.type;
        }
    }
}

// Each row uses its name as the notice text, so the label check also tells which notice was
// written.
TEST_F(NotificationTextTest, ANoticeIsWrittenOnItsFirstUpdateAndTimesOut) {
    struct Case {
        const char* name;
        float time;
        float dt;
        int updatesShown;  // updates after which it is still shown
    };
    // The count starts at 0.1 and the bar closes once it reaches the time. With quarter-second
    // frames, 19 updates give 0.1 + 4.75 = 4.85, still shown, and the 20th gives 5.1 and closes
    // it. With time zero the first update already closes it.
    const std::vector<Case> cases{
        {"five seconds, one-second frames", 5.0f, 1.0f, 4},  // 0.1 + 5 reaches 5 at the 5th
        {"five seconds, quarter-second frames", 5.0f, 0.25f, 19},
        {"time zero", 0.0f, 0.016f, 0},
    };
    for (const auto& c : cases) {
        NotificationText::ClearText();
        // A known old text shows that SetText opens the bar but leaves the label alone until the
        // next update.
        label->SetText("old");
        NotificationText::SetText(c.name, c.time);
        EXPECT_TRUE(Shown()) << c.name;
        EXPECT_EQ(label->Text(), "old") << c.name;  // not before the first update
        for (int i = 0; i < c.updatesShown; ++i) {
            NotificationText::Update(c.dt);
            EXPECT_TRUE(Shown()) << c.name << " update " << i + 1;
        }
        // One update more than the bar survives. With time zero it is the first, and it still has
        // to write the label before it closes the bar, as the last check shows.
        NotificationText::Update(c.dt);
        EXPECT_FALSE(Shown()) << c.name;
        EXPECT_FALSE(NotificationText::isDisplaying) << c.name;
        EXPECT_EQ(NotificationText::currentText, "") << c.name;
        EXPECT_EQ(label->Text(), c.name) << c.name;  // the label keeps its text while hidden
    }
}

// There is no queue for texts: the later call overwrites the earlier one before any update has
// written it. Sounds go out inside InformUser, so both are heard.
TEST_F(NotificationTextTest, TheSecondNoticeOfAFrameReplacesTheFirstWhoseSoundStillPlays) {
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    NotificationText::InformUser(T::INFO_NO_MATERIALS, UnitID::INVALID);
    NotificationText::Update(0.016f);
    EXPECT_EQ(label->Text(), "Not enough materials, cut off trees to gain more.");
    EXPECT_EQ(Recorder().ClipPaths(),
              (std::vector<std::string>{ClipOf(S::SOUND_NO_GOLD), ClipOf(S::SOUND_NO_BUILDING_MATERIALS)}));
    EXPECT_EQ(Recorder().Plays()[1].sourceName, "sound2");  // the first is still sounding
}

// A new technology has a dialog of its own: its notice sounds and ends the notice on
// show, and never opens an empty bar.
TEST_F(NotificationTextTest, ANewTechnologySoundsAndShowsNoEmptyBar) {
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    // Puts the text on the label and leaves the bar open, since one second is well short of five.
    // There is now a notice for the new technology to end.
    NotificationText::Update(1.0f);
    ASSERT_TRUE(Shown());
    NotificationText::InformUser(T::NEW_TECH, UnitID::INVALID);
    // Checked before any update, so the bar must be closed by the call itself.
    EXPECT_FALSE(Shown());
    NotificationText::Update(0.016f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(NotificationText::isDisplaying);
    EXPECT_EQ(Recorder().ClipPaths(),
              (std::vector<std::string>{ClipOf(S::SOUND_NO_GOLD), ClipOf(S::SOUND_NEW_DISCOVERY)}));

    // The same for an empty text set directly; a later notice shows as usual.
    NotificationText::SetText("", 5.0f);
    // No notice is open at this point, so this proves that an empty text does not open the bar.
    EXPECT_FALSE(Shown());
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    NotificationText::Update(0.016f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->Text(), "Not enough gold.");
}

TEST_F(NotificationTextTest, UnitNoticesSpeakWithTheUnitsVoice) {
    struct Case {
        NotificationType type;
        UnitID unit;
        // The number the scripted random source hands out for this row; it picks between the lines
        // a unit has for the occasion.
        int draw;
        SoundID voice;  // SOUND_NONE: silent
        bool text;
    };
    // Only the notice about action points opens the bar as well as speaking. A missing unit and a
    // bandit have no voice, so their rows must stay silent whatever is drawn.
    const std::vector<Case> cases{
        {T::INFO_UNIT_WAITING, UnitID::UNIT_SCOUT, 1, S::SCOUT_OK, false},
        {T::INFO_UNIT_SAY_NO, UnitID::UNIT_LIGHT_WARRIOR, 0, S::WARIOR_NO, false},
        {T::UNIT_STARTED_MOVING, UnitID::UNIT_SETTLER, 4, S::SETTLER_OK, false},
        {T::INFO_UNIT_NO_ACTION_POINTS, UnitID::UNIT_SNIPER, 1, S::SOUND_SNIPER_NO, true},
        {T::INFO_UNIT_WAITING, UnitID::INVALID, 1, S::SOUND_NONE, false},
        {T::INFO_UNIT_SAY_NO, UnitID::ENEMY_BANDIT, 0, S::SOUND_NONE, false},
    };
    for (const auto& c : cases) {
        NotificationText::ClearText();
        Quiet();
        // Has to follow Quiet, which puts in a new random source and so drops any draw that an
        // earlier row left unused.
        random->PushInt(c.draw);
        NotificationText::InformUser(c.type, c.unit);
        EXPECT_EQ(NotificationText::isDisplaying, c.text) << static_cast<int>(c.type);
        if (c.voice == S::SOUND_NONE) {
            EXPECT_TRUE(Recorder().Plays().empty()) << static_cast<int>(c.type);
        } else {
            ASSERT_EQ(Recorder().Plays().size(), 1u) << static_cast<int>(c.type);
            EXPECT_EQ(Recorder().Plays()[0].clipPath, ClipOf(c.voice)) << static_cast<int>(c.type);
        }
    }
}

TEST_F(NotificationTextTest, WhileTheGameIsBlockedTheTextIsSetButNothingSounds) {
    // One of the two flags that silence the game. The call below goes through Sound, yet it sets
    // the notice text as well, and just the sound is held back.
    Game::isAnyPanelVisible = true;
    Sound::PlayNewCityFoundedSound();
    EXPECT_EQ(NotificationText::currentText, "A new city has been founded!");
    EXPECT_TRUE(Recorder().Plays().empty());
}

TEST_F(NotificationTextTest, WithoutTheNoticeAreaNoticesOnlySound) {
    engine::Destroy(area);
    // Run a second time so that the links are looked up anew after the area is gone; panel then
    // stays null and every later call has to cope with that.
    NotificationText::Init();
    EXPECT_EQ(NotificationText::panel.Get(), nullptr);
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    NotificationText::Update(1.0f);
    // The two updates make 6 seconds together, more than the 5 a notice lasts, so nothing may be
    // left displaying even with no bar to close.
    NotificationText::Update(5.0f);
    EXPECT_FALSE(NotificationText::isDisplaying);
    EXPECT_EQ(Recorder().Plays().size(), 1u);
}

TEST_F(NotificationTextTest, TextsStayInTheLanguageOfTheirTable) {
    // The texts are copied into the table when it is built, so changing the locale alone would not
    // alter them; the rebuild on the next line does.
    Localization::SetLocaleByIndex(1);
    NotificationText::RefreshMap();
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    EXPECT_EQ(NotificationText::currentText, "Za mało złota.");
    // The selector rebuilds the table before it switches, so Polish stays until the next
    // game scene builds it again.
    LanguageChange::ChangeLanguage(0);
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    EXPECT_EQ(NotificationText::currentText, "Za mało złota.");
    // Builds the table again, this time with English as the current language, and the new texts
    // take effect.
    NotificationText::Init();
    NotificationText::InformUser(T::INFO_NO_GOLD, UnitID::INVALID);
    EXPECT_EQ(NotificationText::currentText, "Not enough gold.");
}

}  // namespace
