/*
 * Checks the game's one information dialog: the texts, buttons and picture that each kind of news
 * gives it, and what an answer does. The static InfoPanelHelper functions open it, the small
 * helpers of the fixture read its parts back, and a click goes through the dialog's event receiver
 * to close it and, for survivors, to add a unit to the player. Game::isAnyPanelVisible has to
 * change together with the dialog. Type, tile and texts belong to whichever call opened it last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PanelsFixture.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "units/Unit.h"

namespace {

class InfoPanelTest : public PanelsFixture {
protected:
    bool Open() const { return Dialog()->ActiveSelf(); }
    // The scene's button names count from 1, while SetButtonText on the dialog's script takes 0
    // and 1.
    bool ButtonShown(int n) const { return DialogPart("Canvas/Button" + std::to_string(n))->ActiveSelf(); }
    std::string ButtonText(int n) const {
        return TextOf(DialogPart("Canvas/Button" + std::to_string(n) + "/ButtonText"));
    }
    // Clicks the component directly, with no check here that the button is shown, so a test has to
    // name a button its dialog really uses.
    void Press(int n) { DialogPart("Canvas/Button" + std::to_string(n))->GetComponent<engine::ui::Button>()->Click(); }
};

const std::string SurvivorsText = "Scouts have found a group of survivors who want to join us. Should we take them in?";

TEST_F(InfoPanelTest, TheDialogIsFoundHiddenAndAWelcomeOpensOnlyForANewWorld) {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Game::isAnyPanelVisible);

    // The order matters: false runs first, while the dialog is still hidden, and true runs last so
    // that the welcome is open for the checks after the loop. The receiver is returned in both
    // cases.
    for (bool newWorld : {false, true}) {
        SCOPED_TRACE(newWorld);
        auto receiver = InfoPanelHelper::PrepareGameStartPanel(newWorld);
        EXPECT_EQ(receiver, InfoPanelHelper::infoPanel);
        EXPECT_EQ(Open(), newWorld);
        EXPECT_EQ(Game::isAnyPanelVisible, newWorld);
    }
    EXPECT_EQ(Script().Tyepe, InfoType::GENERAL);
    EXPECT_EQ(TextOf(DialogPart("MainText")), InfoPanelHelper::entryTextBackap);
    EXPECT_EQ(TextOf(DialogPart("Title")), "");
    EXPECT_EQ(ButtonText(1), "Let's begin");
    EXPECT_TRUE(ButtonShown(1));
    EXPECT_FALSE(ButtonShown(2));
    EXPECT_EQ(SpriteOf(DialogPart("Panel")), "UI/PanelImgs/Start2");
}

// Each dialog opened over a survivors offer that is still open: there is no queue, and
// the new one sets everything the old one had set.
TEST_F(InfoPanelTest, EachDialogReplacesTheOpenOneWithItsTextsButtonsAndPicture) {
    struct Case {
        const char* name;
        // Kept as a function because it must run inside the loop, after the survivors offer it is
        // to replace has been opened.
        std::function<void()> open;
        InfoType type;
        std::string title, text, button1;
        bool twoButtons;
        std::string sprite;
    };
    const std::vector<Case> cases{
        {"new technology", [] { InfoPanelHelper::InformAboutNewTechnology(Technology::OldRuinsScav); },
         InfoType::NEW_TECH, "New Discovery: ",
         TechManager::GetTechName(Technology::OldRuinsScav) + " \n" +
             TechManager::GetTechDescription(Technology::OldRuinsScav),
         "OK", false, "UI/PanelImgs/TechBcg"},
        {"survivors", [] { InfoPanelHelper::AskForAddCivilians(9); }, InfoType::ADD_CIVIL_UNITS, "", SurvivorsText,
         "Yes", true, "UI/PanelImgs/Civ"},
        {"welcome", [] { InfoPanelHelper::PrepareGameStartPanel(true); }, InfoType::GENERAL, "",
         InfoPanelHelper::entryTextBackap, "Let's begin", false, "UI/PanelImgs/Start2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoPanelHelper::InformAboutNewTechnology(Technology::Alloys);  // a title and one button
        InfoPanelHelper::AskForAddCivilians(2);                         // two buttons, the old title gone
        EXPECT_EQ(TextOf(DialogPart("Title")), "");
        c.open();
        EXPECT_TRUE(Open());
        EXPECT_TRUE(Game::isAnyPanelVisible);
        EXPECT_EQ(Script().Tyepe, c.type);
        EXPECT_EQ(TextOf(DialogPart("Title")), c.title);
        EXPECT_EQ(TextOf(DialogPart("MainText")), c.text);
        EXPECT_EQ(ButtonText(1), c.button1);
        EXPECT_TRUE(ButtonShown(1));
        EXPECT_EQ(ButtonShown(2), c.twoButtons);
        // The second text is compared only when its button is shown; a dialog with one button
        // promises nothing about the hidden one's text.
        if (c.twoButtons) {
            EXPECT_EQ(ButtonText(2), "No");
        }
        EXPECT_EQ(SpriteOf(DialogPart("Panel")), c.sprite);
    }
}

TEST_F(InfoPanelTest, EitherAnswerClosesOnlyYesToSurvivorsTakesThemIn) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // 1 or 2, as in the scene's button names.
        int button;
        size_t unitsAfter;
    };
    const std::vector<Case> cases{
        {"survivors, yes", [] { InfoPanelHelper::AskForAddCivilians(5); }, 1, 1},
        {"survivors, no", [] { InfoPanelHelper::AskForAddCivilians(5); }, 2, 0},
        // News of a technology in the same turn replaces the offer: its OK adds nobody.
        {"survivors, then a technology",
         [] {
             InfoPanelHelper::AskForAddCivilians(5);
             InfoPanelHelper::InformAboutNewTechnology(Technology::WatchTowers);
         },
         1, 0},
        {"welcome", [] { InfoPanelHelper::PrepareGameStartPanel(true); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new player, so the count starts from no units. With a shared player,
        // the civilians taken in by the first case would still be counted in the second, which
        // expects 0.
        Game::myPlayer = std::make_shared<Player>();
        c.open();
        ASSERT_TRUE(Game::isAnyPanelVisible);
        Press(c.button);
        EXPECT_FALSE(Open());
        EXPECT_FALSE(Game::isAnyPanelVisible);
        // Fatal, because the lines below read mUnits[0], which must not happen on an empty list.
        ASSERT_EQ(Game::myPlayer->mUnits.size(), c.unitsAfter);
        if (c.unitsAfter) {
            // The number given with the offer, 5 here, is the tile on which the civilians appear.
            EXPECT_EQ(Game::myPlayer->mUnits[0]->UnitOnHex, 5);
            EXPECT_TRUE(Game::myPlayer->mUnits[0]->IsUnitCivilian());
        }
    }
}

// The dialog remembers one tile. After offers for 3 and then 11, a single Yes adds one unit, on
// 11, and nothing is left over for 3.
TEST_F(InfoPanelTest, ASecondOfferReplacesTheTileOfTheFirst) {
    InfoPanelHelper::AskForAddCivilians(3);
    InfoPanelHelper::AskForAddCivilians(11);
    Press(1);
    ASSERT_EQ(Game::myPlayer->mUnits.size(), 1u);
    EXPECT_EQ(Game::myPlayer->mUnits[0]->UnitOnHex, 11);
    EXPECT_FALSE(Open());
}

TEST_F(InfoPanelTest, ADevelopedTechnologyOpensItsDialog) {
    // Progress starts at zero so that the technology is not yet developed. The test relies on 50
    // being enough to finish it, and on the investment itself opening the dialog.
    Record(Technology::OldRuinsScav).progressState = 0.0f;
    TechManager::InvestInTechnology(Technology::OldRuinsScav, 50.0f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Script().Tyepe, InfoType::NEW_TECH);
    EXPECT_EQ(TextOf(DialogPart("Title")), "New Discovery: ");
}

TEST_F(InfoPanelTest, AMissingPictureKeepsTheLastOneAndAMissingDialogNeverBlocks) {
    InfoPanelHelper::AskForAddCivilians(1);
    // The offer has just set the Civ picture. A name that can't be found leaves that picture in
    // place instead of blanking the panel.
    Script().SetSprite("UI/PanelImgs/NoSuchPicture");
    EXPECT_EQ(SpriteOf(DialogPart("Panel")), "UI/PanelImgs/Civ");
    Script().SetButtonText(2, "ignored");  // only 0 and 1 name a button
    EXPECT_EQ(ButtonText(2), "No");
    // Answering No closes the offer before the dialog is taken away. Left open, it would keep
    // isAnyPanelVisible set and spoil the check further down.
    Press(2);

    // A scene without the dialog: nothing could ever close it, so nothing blocks.
    CommonAssets::InfoPanel.Reset();
    // Has to exist before the two calls whose message it is asked for.
    engine::LogCapture log;
    InfoPanelHelper::AskForAddCivilians(1);
    InfoPanelHelper::InformAboutNewTechnology(Technology::Alloys);
    EXPECT_FALSE(Game::isAnyPanelVisible);
    EXPECT_TRUE(log.Contains("InformationPanel not found; the dialog is not shown."));
}

TEST_F(InfoPanelTest, AnAnswerWithoutAReceiverDoesNothing) {
    InfoPanelHelper::AskForAddCivilians(1);
    // The click alone doesn't close the dialog; that is the receiver's part. With none set, the
    // dialog stays open, still counts as visible, and the offer is not taken up.
    Script().SetEventReceiver(nullptr);
    Press(1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Game::isAnyPanelVisible);
    EXPECT_TRUE(Game::myPlayer->mUnits.empty());
}

}  // namespace
