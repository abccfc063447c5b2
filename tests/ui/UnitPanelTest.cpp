/*
 * Checks the panels for own and foreign units on a small map: which one is on show, what its
 * labels, bars and buttons hold, and what a click does to the unit. The fixture builds the panels
 * and the map; the tests add units, show one through UnitPanel or Game, and read the scene objects
 * back by child path. Both classes keep their state in static members, so the order in which a
 * test shows, changes and refreshes units decides what the labels hold. The last test checks the
 * action labels alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/TilePanel.h"
#include "content/UnitPanels.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "ui/HexPanel.h"
#include "ui/UnitActionScript.h"
#include "ui/UnitActionStrings.h"
#include "ui/UnitPanel.h"
#include "units/UnitTestSupport.h"

namespace {

using engine::Object;

// The order matters: entry i is compared with UnitPanel::mButtons[i] and with the action at the
// same place in the first test's list.
const std::vector<std::string> AllButtons{"UnitDisband",   "UnitHold",  "UnitSelectLeft", "UnitSelectRight",
                                          "UnitScout",     "UnitHeal",  "UnitHeal2",      "UnitCreateCity",
                                          "UnitJoinCity"};

// The game scene's tile and unit panels over a 6 x 6 grass map, found and hidden as the
// start-up finds them, with the human player and a scripted opponent.
class UnitPanelTest : public UnitFixture {
protected:
    // The panels are built before the map because loading the map looks them up and hides them.
    // With the order reversed there would be nothing to find, and the first test expects both to
    // be found and hidden.
    void SetUp() override {
        UnitFixture::SetUp();
        BuildTilePanel();
        BuildUnitPanels();
        BuildUniformMap(6, 6, MapTileFactory::Grass);  // the registry's load hides both panels
    }

    // The name is taken from the list's size after the unit is added, so units added in a row get
    // different names and a label shows which of them was written. The number starts again once a
    // test clears the list.
    Unit* Human(UnitID type, int men, int hex = 7) {
        Unit* unit = AddHuman(type, men, hex);
        unit->Name = "Unit " + std::to_string(Game::myPlayer->mUnits.size());
        return unit;
    }

    static Object* Own() { return UnitPanel::UnitDetailsPanel.Get(); }
    static Object* Enemy() { return UnitPanel::UnitEnemyPanel.Get(); }
    // A missing panel counts as hidden, so tests that need the object itself also check the
    // pointer. An inactive parent hides a child too.
    static bool Shown(Object* o) { return o && o->ActiveInHierarchy(); }
    // A missing object or label gives "<missing>" and not an empty string, because an empty text
    // is a valid result: the "Exp" label is blank for units without a level.
    static std::string TextOf(Object* panel, const std::string& path) {
        Object* o = panel ? panel->FindChild(path) : nullptr;
        auto* label = o ? o->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->Text() : std::string("<missing>");
    }
    // A missing bar gives -1, which cannot be mistaken for the height 0 of an empty bar.
    static float HeightOf(const std::string& path) {
        Object* o = Own() ? Own()->FindChild(path) : nullptr;
        return o ? engine::ui::UiRect::Of(o)->Height() : -1.0f;
    }
    // Tests compare the whole set, so a button shown by mistake fails just as a missing one does.
    // The order of the buttons plays no part here.
    static std::set<std::string> VisibleButtons() {
        std::set<std::string> names;
        for (const MyUnitUiButton& button : UnitPanel::mButtons)
            if (button.IsShown()) names.insert(button.mButton.Get()->Name());
        return names;
    }
    // Returns the first of the button's two scripts. Calling Click on it runs the action without
    // any layout or pointer input.
    static UnitActionScript* ScriptOf(const std::string& name) {
        for (const MyUnitUiButton& button : UnitPanel::mButtons)
            if (Object* o = button.mButton.Get(); o && o->Name() == name) return button.action1.Get();
        return nullptr;
    }
};

TEST_F(UnitPanelTest, StartsHiddenWithNineWiredButtons) {
    ASSERT_NE(Own(), nullptr);
    ASSERT_NE(Enemy(), nullptr);
    EXPECT_FALSE(Shown(Own()));
    EXPECT_FALSE(Shown(Enemy()));
    // This must stop the test on a wrong size, since the loop below indexes the list by position.
    ASSERT_EQ(UnitPanel::mButtons.size(), 9u);
    const std::vector<UnitActions> order{UnitActions::Disband, UnitActions::Wait, UnitActions::SelectPrev,
                                         UnitActions::SelectNext, UnitActions::Scout, UnitActions::Healing,
                                         UnitActions::LookForMoreUnits, UnitActions::CreateNewTown,
                                         UnitActions::MergeWithCity};
    for (size_t i = 0; i < order.size(); ++i) {
        const MyUnitUiButton& button = UnitPanel::mButtons[i];
        SCOPED_TRACE(AllButtons[i]);
        ASSERT_NE(button.mButton.Get(), nullptr);
        EXPECT_EQ(button.mButton.Get()->Name(), AllButtons[i]);
        EXPECT_EQ(button.mAction, order[i]);
        ASSERT_NE(button.action1.Get(), nullptr);
        ASSERT_NE(button.action2.Get(), nullptr);
        // Both scripts of a button carry its action in param1. The unit's index travels separately
        // in param2 and is set when a unit is shown.
        EXPECT_EQ(button.action1.Get()->param1, static_cast<int>(order[i]));
        EXPECT_EQ(button.action2.Get()->param1, static_cast<int>(order[i]));
        EXPECT_EQ(button.action1.Get()->mObject, UnitPanel::MyInstance);
        EXPECT_FALSE(button.mSelect.Get()->ActiveSelf());  // the marker stays hidden
    }
    // The template's copy sits in its holder.
    EXPECT_EQ(UnitPanel::mButtons[0].mButton.Get()->Parent(), UnitPanel::DisbandPlace.Get());
}

// One unit to show and the texts expected for it. The power text includes the bracketed bonus, and
// an empty bonus means the plain figure alone.
struct OwnCase {
    const char* label;
    UnitID type;
    int men;
    int wounded;
    int fights;  // level 1 below 2 fights, level 2 from 2
    int actionPoints;
    UnitActions pending;
    std::string power;
    std::string status;
    bool levelShown;
    std::set<std::string> buttons;
};

TEST_F(UnitPanelTest, OwnPanelShowsTheUnitsFiguresBarsAndButtons) {
    const std::set<std::string> soldier{"UnitDisband", "UnitHold",  "UnitSelectLeft", "UnitSelectRight",
                                        "UnitScout",   "UnitHeal",  "UnitHeal2"};
    std::set<std::string> settler = soldier;  // a civilian type: it does not scout
    settler.erase("UnitScout");
    settler.insert("UnitCreateCity");
    const std::set<std::string> civil{"UnitDisband", "UnitHold", "UnitSelectLeft", "UnitSelectRight", "UnitHeal",
                                      "UnitJoinCity"};
    // Power is healthy men x attack x level factor, cut to a whole number, and the bonus appears
    // only if that number differs from men x attack. Ten men with attack 3 have a base of 30:
    // level 1 gives 30.9, shown as 30 without a bonus, and level 2 gives 31.8, shown as 31 (+1).
    // The sniper has 8 - 3 = 5 healthy men, so 15.45 becomes 15.
    const std::vector<OwnCase> cases{
        {"level 1 keeps the plain figure (30.9 truncated)", UnitID::UNIT_LIGHT_WARRIOR, 10, 0, 0, 2, UnitActions::Idle,
         "30", "WAITING FOR ORDERS", true, soldier},
        {"level 2 shows its bonus (31.8 truncated)", UnitID::UNIT_LIGHT_WARRIOR, 10, 0, 2, 2, UnitActions::Idle,
         "31 (+1)", "WAITING FOR ORDERS", true, soldier},
        {"all men wounded fight with nothing", UnitID::UNIT_SCOUT, 10, 10, 0, 1, UnitActions::Healing, "0",
         "HEAL WOUNDED", true, soldier},
        {"no action points left", UnitID::UNIT_SNIPER, 8, 3, 0, 0, UnitActions::Idle, "15",
         "NO MORE ACTION POINTS", true, soldier},
        {"a settler has no level", UnitID::UNIT_SETTLER, 5, 0, 0, 1, UnitActions::Wait, "15", "HOLDING POSITION",
         false, settler},
        {"a civilian has no level", UnitID::UNIT_CIVIL, 4, 1, 0, 1, UnitActions::LookForMoreUnits, "9",
         "RECRUITING NOW", false, civil},
    };
    // Units from earlier rounds stay in the player's list, so the index expected on the buttons
    // changes from round to round. The panel also keeps its old texts until they are overwritten,
    // which lets a later case catch a leftover.
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.label);
        Unit* unit = Human(c.type, c.men);
        // A fixed attack replaces the type's own value, so the power texts in the table can be
        // worked out by hand.
        unit->attack = 3;
        unit->UnitWoundedCount = c.wounded;
        unit->HowManyTimesWasFighting = c.fights;
        unit->ActionPoints = c.actionPoints;
        // The field is set directly because SetPendingAction would refresh the panel by itself.
        // Here ShowUnitDetails alone has to fill it. An idle unit's status then depends on its
        // points: waiting for orders with some left, no more action points at 0.
        unit->UnitPendingAction = c.pending;
        UnitPanel::ShowUnitDetails(unit, true);

        ASSERT_TRUE(Shown(Own()));
        EXPECT_FALSE(Shown(Enemy()));
        EXPECT_EQ(TextOf(Own(), "TileDescription1"), unit->Name);
        EXPECT_EQ(TextOf(Own(), "UnitSize"), std::to_string(c.men));
        EXPECT_EQ(TextOf(Own(), "UnitActionPoints"), std::to_string(c.actionPoints));
        EXPECT_EQ(TextOf(Own(), "PowerValue"), c.power);
        EXPECT_EQ(TextOf(Own(), "UnitStatus"), c.status);
        const int healthy = c.men - c.wounded;
        const int defence = unit->GetDefense(false);
        // The expected text has brackets only if the defence differs from defence points x healthy
        // men. A plus sign is added by hand, while a negative difference brings its own minus: 31
        // against 30 reads "31 (+1)", and 28 against 30 reads "28 (-2)".
        const int base = unit->deffPoints * healthy;
        EXPECT_EQ(TextOf(Own(), "DeffValue"),
                  defence == base ? std::to_string(defence)
                                  : std::to_string(defence) + " (" + (defence >= base ? "+" : "") +
                                        std::to_string(defence - base) + ")");
        EXPECT_EQ(TextOf(Own(), "Upkeep"), "Upkeep: " + engine::Format::Fixed(unit->GetUpkeepCostPerTurn(), 2));
        EXPECT_EQ(Shown(Own()->FindChild("WoundedInfo")), c.wounded > 0);
        if (c.wounded > 0) {
            EXPECT_EQ(TextOf(Own(), "WoundedInfo"), std::to_string(c.wounded) + " WOUNDED");
        }
        // A unit without a level must blank this label. The settler follows soldiers in the table,
        // so a level text left from them would show up here.
        EXPECT_EQ(TextOf(Own(), "Exp"), c.levelShown ? "Level: " + unit->GetLevelString() : "");
        EXPECT_TRUE(Shown(Own()->FindChild("Image")));

        const float full = HeightOf("UnitHPMax");
        const float most = static_cast<float>(unit->UnitMaxCount);
        // The "UnitWounded" bar stands for all men, wounded or not, and the green bar for the
        // healthy ones; the difference between them is the wounded share. Both are measured
        // against the unit's largest count and not its present one.
        EXPECT_FLOAT_EQ(HeightOf("UnitWounded"), static_cast<float>(c.men) / most * full);
        EXPECT_FLOAT_EQ(HeightOf("UnitHPGreen"), static_cast<float>(healthy) / most * full);

        EXPECT_EQ(VisibleButtons(), c.buttons);
        const int index = Game::myPlayer->IndexOfUnit(unit);
        for (const MyUnitUiButton& button : UnitPanel::mButtons)
            if (button.IsShown()) {
                // The buttons act on a unit through its place in the player's list, so showing a
                // unit has to write the new index into each visible button.
                EXPECT_EQ(button.action1.Get()->param2, index);
            }
    }
}

// With a maximum of 10, 6 men of whom 2 are wounded give bars of 6/10 and 4/10 of the full height.
TEST_F(UnitPanelTest, BarsFollowTheMostMenAndAFigureChangeRefreshesTheShownUnit) {
    Unit* unit = Human(UnitID::UNIT_LIGHT_WARRIOR, 10);
    unit->UnitMaxCount = 10;
    unit->UnitCount = 6;
    unit->UnitWoundedCount = 2;
    UnitPanel::ShowUnitDetails(unit, true);
    const float full = HeightOf("UnitHPMax");
    EXPECT_FLOAT_EQ(HeightOf("UnitWounded"), 0.6f * full);
    EXPECT_FLOAT_EQ(HeightOf("UnitHPGreen"), 0.4f * full);

    // The model refreshes through the pending action.
    unit->SetPendingAction(UnitActions::Wait);
    EXPECT_EQ(TextOf(Own(), "UnitStatus"), "HOLDING POSITION");

    // A unit without a maximum shows empty bars instead of dividing by zero.
    unit->UnitMaxCount = 0;
    // Assigning the field refreshes nothing, so the update is called by hand. It works on the
    // panel because this unit is still the one on show.
    UnitPanel::UpdateUnitState(unit);
    EXPECT_FLOAT_EQ(HeightOf("UnitWounded"), 0.0f);
    EXPECT_FLOAT_EQ(HeightOf("UnitHPGreen"), 0.0f);
}

// Orders given to other units (a stack waiting, a foe hit in a fight) refresh only the
// unit on show; before, any unit's figures landed under the shown unit's name.
TEST_F(UnitPanelTest, AChangeToAUnitNotOnShowLeavesThePanelsAlone) {
    Unit* scout = Human(UnitID::UNIT_SCOUT, 5);
    scout->attack = 3;
    scout->ActionPoints = 2;
    Unit* other = Human(UnitID::UNIT_LIGHT_WARRIOR, 40, 14);
    other->attack = 3;
    other->HowManyTimesWasFighting = 1;  // level 1: 1.03 x 40 x 3 = 123.6, shown 123 (+3)
    other->ActionPoints = 4;
    UnitPanel::ShowUnitDetails(scout, true);
    ASSERT_EQ(TextOf(Own(), "PowerValue"), "15");
    ASSERT_EQ(TextOf(Own(), "UnitActionPoints"), "2");
    // The status is remembered and not spelled out, since the test only needs it to stay the same
    // while the other unit changes.
    const std::string status = TextOf(Own(), "UnitStatus");

    other->SetPendingAction(UnitActions::Wait);  // the model refreshes through the pending action
    // The update is tried both through the pending action and by a direct call, because either
    // could write the wrong unit's figures.
    UnitPanel::UpdateUnitState(other);
    EXPECT_EQ(TextOf(Own(), "TileDescription1"), scout->Name);
    EXPECT_EQ(TextOf(Own(), "PowerValue"), "15");
    EXPECT_EQ(TextOf(Own(), "UnitActionPoints"), "2");
    EXPECT_EQ(TextOf(Own(), "UnitStatus"), status);

    // Once the other unit is on show its own figures are written.
    UnitPanel::ShowUnitDetails(other, true);
    EXPECT_EQ(TextOf(Own(), "PowerValue"), "123 (+3)");
    EXPECT_EQ(TextOf(Own(), "UnitStatus"), "HOLDING POSITION");
    // Hidden, the panel shows no unit: a later change writes nothing into it.
    UnitPanel::ShowUnitDetails(nullptr, false);
    // With all 40 men wounded the power would drop to 0, so finding the old text below proves that
    // the hidden panel was not written.
    other->UnitWoundedCount = 40;
    UnitPanel::UpdateUnitState(other);
    EXPECT_EQ(TextOf(Own(), "PowerValue"), "123 (+3)");

    // The same for foreign units: only the one on show is written.
    Unit* shownFoe = AddEnemy(UnitID::ENEMY_BANDIT, 10, 20);
    shownFoe->attack = 2;
    Unit* otherFoe = AddEnemy(UnitID::ENEMY_BANDIT, 30, 21);
    otherFoe->attack = 2;
    UnitPanel::ShowEnemyUnitDetails(shownFoe, true);
    ASSERT_EQ(TextOf(Enemy(), "PowerValue"), "20");
    // The other foe's 30 men x attack 2 make 60 before any level bonus, so a wrong write would be
    // plain to see against 20.
    UnitPanel::UpdateUnitState(otherFoe);
    EXPECT_EQ(TextOf(Enemy(), "PowerValue"), "20");
}

TEST_F(UnitPanelTest, EnemyPanelShowsTheForeignUnitAndTheTwoPanelsExcludeEachOther) {
    struct EnemyCase {
        UnitID type;
        int men;
        std::string description;
    };
    const std::vector<EnemyCase> cases{
        {UnitID::ENEMY_BANDIT, 12,
         "These ruthless groups prey on the weak, plundering settlements and ambushing travelers"},
        {UnitID::ENEMY_SPIDER, 5, "Monster spiders"},
    };
    Unit* own = Human(UnitID::UNIT_SCOUT, 6);
    for (const EnemyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Unit* enemy = AddEnemy(c.type, c.men, 20);
        enemy->Name = "Foe";
        enemy->attack = 2;
        // The own panel is opened first in each round, so showing the foe has to close a panel
        // that is really open. The calls further down check the way back.
        UnitPanel::ShowUnitDetails(own, true);
        ASSERT_TRUE(Shown(Own()));

        UnitPanel::ShowEnemyUnitDetails(enemy, true);
        EXPECT_TRUE(Shown(Enemy()));
        EXPECT_FALSE(Shown(Own()));
        EXPECT_EQ(TextOf(Enemy(), "UnitName"), "Foe");
        EXPECT_EQ(TextOf(Enemy(), "Description"), c.description);
        EXPECT_EQ(TextOf(Enemy(), "UnitSize"), "Size: " + std::to_string(c.men));
        // The expected value comes from the panel's own calculation, so this checks that the
        // figure reaches the label and not the formula. The fixed numbers in the other tests cover
        // the formula.
        EXPECT_EQ(TextOf(Enemy(), "PowerValue"), std::to_string(UnitPanel::ShownStrength(*enemy)));
        EXPECT_EQ(TextOf(Enemy(), "DeffValue"), std::to_string(enemy->GetDefense(false)));
        // A foreign unit never writes into the own panel.
        EXPECT_NE(TextOf(Own(), "TileDescription1"), "Foe");

        UnitPanel::ShowUnitDetails(own, true);
        EXPECT_TRUE(Shown(Own()));
        EXPECT_FALSE(Shown(Enemy()));
    }
    // Hiding leaves the flag that a unit was shown.
    UnitPanel::ShowUnitDetails(nullptr, false);
    EXPECT_FALSE(Shown(Own()));
    // Both panels are hidden at this point and IsVisible still answers true, so it cannot be used
    // to tell whether a panel is on screen.
    EXPECT_TRUE(UnitPanel::IsVisible());
}

TEST_F(UnitPanelTest, LookupsAreRepeatedOnceTheSceneObjectsAreGone) {
    Unit* unit = Human(UnitID::UNIT_SCOUT, 6);
    UnitPanel::ShowUnitDetails(unit, true);
    // Kept only to compare addresses later. The object is destroyed in the next step, so this
    // pointer must not be followed.
    Object* first = Own();
    for (Object* canvas : engine::FindAllNamed("UnitCanvas")) engine::Destroy(canvas);
    EXPECT_EQ(UnitPanel::UnitDetailsPanel.Get(), nullptr);
    UnitPanel::ShowUnitDetails(unit, true);  // nothing left to show: no crash

    BuildUnitPanels();
    UnitPanel::ShowUnitDetails(unit, true);
    ASSERT_NE(Own(), nullptr);
    EXPECT_NE(Own(), first);
    EXPECT_EQ(TextOf(Own(), "TileDescription1"), unit->Name);
    // Nine and not eighteen: the second lookup has to replace the entries of the destroyed
    // buttons, not add to them.
    EXPECT_EQ(UnitPanel::mButtons.size(), 9u);
    EXPECT_FALSE(VisibleButtons().empty());
}

// One click on the first unit's panel and its outcome. A refused action leaves the unit idle and
// the selection where it was.
struct ClickCase {
    const char* button;
    int actionPoints;
    int wounded;
    float discovered;  // of the unit's cell
    UnitActions pendingAfter;
    bool selectionMoves;  // to the second unit
};

TEST_F(UnitPanelTest, ClicksReachTheGamesActionsWhichMayRefuse) {
    const std::vector<ClickCase> cases{
        {"UnitHold", 2, 0, 0.5f, UnitActions::Wait, false},
        {"UnitHold", 0, 0, 0.5f, UnitActions::Idle, false},  // no points: refused
        {"UnitScout", 2, 0, 0.5f, UnitActions::Scout, true},
        {"UnitScout", 2, 0, 1.0f, UnitActions::Idle, false},  // nothing left to scout
        {"UnitHeal", 2, 3, 0.5f, UnitActions::Healing, true},
        {"UnitHeal", 2, 0, 0.5f, UnitActions::Idle, false},  // nobody to heal
        {"UnitHeal2", 2, 0, 0.5f, UnitActions::Idle, false},  // not in an own city
        {"UnitSelectRight", 2, 0, 0.5f, UnitActions::Idle, true},
        {"UnitSelectLeft", 2, 0, 0.5f, UnitActions::Idle, true},
        {"UnitDisband", 2, 0, 0.5f, UnitActions::Idle, false},  // only inside an own city
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.actionPoints) + " points");
        // The selection is dropped before the list is emptied, so it does not point at a unit that
        // has gone. The new units then take the indices 0 and 1 again.
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        Unit* unit = Human(UnitID::UNIT_LIGHT_WARRIOR, 10, 7);
        unit->ActionPoints = c.actionPoints;
        unit->UnitWoundedCount = c.wounded;
        // All rounds share the map, so the value is written each time; otherwise the fully
        // discovered cell of one case would make scouting fail in the next.
        Cell(7).discoverPercentage = c.discovered;
        Unit* other = Human(UnitID::UNIT_SCOUT, 4, 14);
        other->ActionPoints = 2;
        Game::SetSelectedUnit(0, false);
        ASSERT_EQ(Game::mSelectedUnitIndex, 0);
        ASSERT_TRUE(Shown(Own()));

        UnitActionScript* script = ScriptOf(c.button);
        ASSERT_NE(script, nullptr);
        // Click is called directly and not through the pointer, so the test checks separately that
        // a player could see this button.
        ASSERT_TRUE(script->Owner()->ActiveInHierarchy());
        script->Click();

        EXPECT_EQ(unit->UnitPendingAction, c.pendingAfter);
        // With two units, both the previous and the next one from index 0 are index 1, as stepping
        // back wraps round. Scouting and healing also move on to the other unit once accepted,
        // while holding stays.
        EXPECT_EQ(Game::mSelectedUnitIndex == 1, c.selectionMoves);
        EXPECT_EQ(Game::myPlayer->mUnits.size(), 2u);
    }
}

TEST_F(UnitPanelTest, ClicksDoNothingWhileTheGameIsBlockedOrTheUnitIsGone) {
    Unit* unit = Human(UnitID::UNIT_LIGHT_WARRIOR, 10);
    unit->ActionPoints = 2;
    Game::SetSelectedUnit(0, false);
    UnitActionScript* hold = ScriptOf("UnitHold");
    ASSERT_NE(hold, nullptr);

    // The flags are raised one at a time and lowered again, so each has to block the click alone
    // and neither disturbs the clicks that follow.
    for (bool* blocker : {&Game::isAnyPanelVisible, &Game::GAMEOver}) {
        *blocker = true;
        hold->Click();
        EXPECT_EQ(unit->UnitPendingAction, UnitActions::Idle);
        *blocker = false;
    }

    // A button still carrying the index of a unit that left the list.
    hold->SetUnitId(5);
    hold->Click();
    hold->SetUnitId(-1);
    hold->Click();
    EXPECT_EQ(unit->UnitPendingAction, UnitActions::Idle);

    // The same button works once its index is valid and no flag is set, which shows that the
    // earlier clicks were refused and the button was not simply dead.
    hold->SetUnitId(0);
    hold->Click();
    EXPECT_EQ(unit->UnitPendingAction, UnitActions::Wait);
}

TEST_F(UnitPanelTest, APointerClickOnAShownButtonActs) {
    engine::Screen::SetSize(1920, 1080);
    Unit* unit = Human(UnitID::UNIT_LIGHT_WARRIOR, 10);
    unit->ActionPoints = 2;
    Game::SetSelectedUnit(0, false);
    // The button's bounds are read right after this step; before it the layout may not yet match
    // the screen size set above.
    engine::App::Step(1.0f / 60.0f);  // lays the panel out

    Object* hold = Own()->FindChild("UnitHold/ActionItem");
    ASSERT_NE(hold, nullptr);
    const engine::Rect box = engine::ui::UiRect::Of(hold)->CanvasBounds();
    const engine::Vector2 centre{box.x + box.width / 2.0f, box.y + box.height / 2.0f};
    engine::ScriptedInput input;
    // The press and the release are scripted as separate frames, and nothing happens until Play
    // runs them. This covers the way from pointer to script that the direct Click calls skip.
    input.Frame().PressAt(centre);
    input.Frame().Release();
    input.Play();
    EXPECT_EQ(unit->UnitPendingAction, UnitActions::Wait);
}

// Samples each kind of label: an empty text for Invalid, written texts for button actions, the
// name in capitals without spaces for Idle and DistanceAttack, and the digits for a value cast
// from 13. These differ from the status texts on the panel: Wait is "HOLD POSITION" here and
// "HOLDING POSITION" there.
TEST(UnitActionStringsTest, EveryActionHasItsLabel) {
    const std::vector<std::pair<UnitActions, std::string>> cases{
        {UnitActions::Invalid, ""},
        {UnitActions::Disband, "DISBAND UNIT"},
        {UnitActions::Wait, "HOLD POSITION"},
        {UnitActions::SelectPrev, "SELECT PREVIOUS UNIT"},
        {UnitActions::LookForMoreUnits, "RECRUIT"},
        {UnitActions::MergeWithCity, "Join city"},
        {UnitActions::Idle, "IDLE"},
        {UnitActions::DistanceAttack, "DISTANCEATTACK"},
        {static_cast<UnitActions>(13), "13"},
    };
    for (const auto& [action, text] : cases) EXPECT_EQ(UnitActionStrings::GetActionText(action), text);
}

}  // namespace
