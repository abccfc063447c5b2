/*
 * Checks how a unit on the map is drawn by seven figure objects and how presses on those figures
 * turn into orders. The tests create units through the shared fixture, change strength, selection,
 * fog or animation state through the unit, then read the result from the figures, their renderers
 * and their animators. For input they take the UnitScript of one figure, call its pointer handlers
 * by hand and let time pass with App::Step, since the length of a press decides its meaning.
 * Game's selection, the player's unit list and the map's fog flag are shared static state, so
 * loops that reuse them put them back between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/HitShape.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "map/MapTileFactory.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "units/UnitBase.h"
#include "units/UnitScript.h"
#include "units/UnitTestSupport.h"

namespace {

// Position in this array equals the index in unitsObjects, so a template whose children come in
// another order fails the name check.
const char* const FigureNames[] = {"unit", "unit (1)", "unit (2)", "unit (3)", "unit (4)", "unit (5)", "unit (6)"};

// Units on a 15 x 15 grass map, drawn with their figure templates.
class UnitFiguresTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        BuildUniformMap(15, 15, MapTileFactory::Grass);
        CommonAssets::LoaddAssets();
    }
    // Walks unitsObjects in index order and skips dead handles and inactive figures. The order is
    // kept, so back() on the result is the shown figure with the highest index.
    static std::vector<std::string> ShownFigures(const Unit& unit) {
        std::vector<std::string> shown;
        for (const auto& handle : unit.unitsObjects)
            if (engine::Object* figure = handle.Get(); figure && figure->ActiveSelf()) shown.push_back(figure->Name());
        return shown;
    }
    // An index outside the figures throws through at(), but the object behind the handle is used
    // unchecked, so the figure must still be alive.
    static UnitScript* FigureScript(const Unit& unit, int i) {
        return unit.unitsObjects.at(static_cast<size_t>(i)).Get()->GetComponent<UnitScript>();
    }
    static engine::PointerEvent Left() { return engine::PointerEvent{}; }
};

// Goes through the unit types that have a template and follows the links in both directions: unit
// to figure, renderer to figure, and figure script back to unit. The press tests further down
// depend on that last link, as they reach the unit through a figure's script.
TEST_F(UnitFiguresTest, EveryTypeWithATemplateGetsSevenFiguresAndAMarker) {
    struct Case {
        UnitID type;
        const char* path;
    };
    const std::vector<Case> cases = {
        {UnitID::UNIT_SCOUT, "Prefabs/Units/UnitAnimatedScout"}, {UnitID::UNIT_LIGHT_WARRIOR, "Prefabs/Units/UnitAnimatedLW"},
        {UnitID::UNIT_SETTLER, "Prefabs/Units/UnitSettler"},     {UnitID::UNIT_SNIPER, "Prefabs/Units/UnitSniper"},
        {UnitID::ENEMY_BANDIT, "Prefabs/Units/EnemyBandit"},     {UnitID::ENEMY_SPIDER, "Prefabs/Units/EnemySpiders"},
        {UnitID::ENEMY_SPIDER2, "Prefabs/Units/EnemySpiders2"},  {UnitID::UNIT_CIVIL, "Prefabs/Units/UnitCivil"},
        {UnitID::UNIT_ARTILERY, "Prefabs/Units/UnitArtilery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(UnitBase::TemplateFor(c.type), c.path);
        // The type decides which side owns the unit. The units of earlier cases stay on the same
        // cell, so the checks use the returned pointer and never look the unit up by place.
        Unit* unit = Unit::IsOpponentType(c.type) ? AddEnemy(c.type, 25, At(7, 7)) : AddHuman(c.type, 25, At(7, 7));
        engine::Object* object = unit->visibleUnit.Get();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Name(), "Unit");
        EXPECT_FLOAT_EQ(object->Position().z, -3.0f);
        // These sizes are asserted, not just expected, because the loop below indexes the vectors
        // with no bounds check.
        ASSERT_EQ(unit->unitsObjects.size(), 7u);
        ASSERT_EQ(unit->spriteRenderers.size(), 7u);
        ASSERT_EQ(unit->mUnitScripts.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            engine::Object* figure = unit->unitsObjects[static_cast<size_t>(i)].Get();
            EXPECT_EQ(figure->Name(), FigureNames[i]);
            // Renderer i draws figure i.
            EXPECT_EQ(unit->spriteRenderers[static_cast<size_t>(i)].Get()->Owner(), figure);
            EXPECT_NE(figure->GetComponent<engine::Animator>(), nullptr);
            EXPECT_NE(figure->GetComponent<engine::HitShape>(), nullptr);
            EXPECT_EQ(FigureScript(*unit, i)->mUnit.Get(), unit);
            EXPECT_NE(unit->spriteRenderers[static_cast<size_t>(i)].Get()->GetSprite(), nullptr);
        }
        ASSERT_TRUE(unit->SelectedMarker);
        EXPECT_EQ(unit->SelectedMarker.Get()->Name(), "Select");
        // A fresh unit has its marker already built but hidden; selecting it later only switches
        // the object on.
        EXPECT_FALSE(unit->SelectedMarker.Get()->ActiveSelf());
    }
}

// Opponent types have templates but no panel picture, so a caller of GetUnitSprite has to expect
// null for them as well as for INVALID.
TEST_F(UnitFiguresTest, PanelPicturesExistForTheOwnTypesOnly) {
    for (UnitID type : {UnitID::UNIT_SCOUT, UnitID::UNIT_LIGHT_WARRIOR, UnitID::UNIT_SETTLER, UnitID::UNIT_SNIPER,
                        UnitID::UNIT_CIVIL, UnitID::UNIT_ARTILERY})
        EXPECT_NE(UnitBase::GetUnitSprite(type), nullptr) << int(type);
    for (UnitID type : {UnitID::ENEMY_BANDIT, UnitID::ENEMY_SPIDER, UnitID::ENEMY_SPIDER2, UnitID::INVALID})
        EXPECT_EQ(UnitBase::GetUnitSprite(type), nullptr) << int(type);
}

// The share of men to the maximum picks the number of figures: below 10% one, from 10% two, from
// 30% three, from 70% four and from 90% all seven. For example 24 of 25 is 96% and shows seven,
// while 15 of 25 is 60% and shows three. Five and six never occur in the table, and a count of
// zero still shows one figure.
TEST_F(UnitFiguresTest, TheFiguresShownFollowTheStrength) {
    struct Case {
        int men;
        int most;
        int figures;
    };
    const std::vector<Case> cases = {
        {2, 25, 1}, {15, 25, 3}, {24, 25, 7}, {9, 100, 1}, {10, 100, 2}, {29, 100, 2},
        {30, 100, 3}, {69, 100, 3}, {70, 100, 4}, {89, 100, 4}, {90, 100, 7}, {0, 100, 1},
    };
    // One unit serves all the cases, so figures must come back as well as go: 24 of 25 shows
    // seven, the next case drops to one, and 90 of 100 brings seven back.
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 25, At(7, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.men << " of " << c.most);
        // The maximum is written before the count, so that SetUnitCount works with the new pair
        // and not with the maximum of the previous case.
        unit->UnitMaxCount = c.most;
        unit->SetUnitCount(c.men);
        const std::vector<std::string> shown = ShownFigures(*unit);
        // Stops the test on a wrong size, which also keeps back() from being called on an empty
        // list.
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.figures));
        // The last figures stay; "unit (6)" is always among them.
        EXPECT_EQ(shown.back(), "unit (6)");
        // Counted apart from the active objects: the renderers of hidden figures must be disabled
        // too, so both numbers have to agree.
        int enabled = 0;
        for (const auto& renderer : unit->spriteRenderers) enabled += renderer.Get()->Enabled() ? 1 : 0;
        EXPECT_EQ(enabled, c.figures);
    }
}

TEST_F(UnitFiguresTest, TheMarkerFollowsTheSelection) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 25, At(7, 7));
    unit->ActionPoints = 2;
    unit->Select(true);
    EXPECT_TRUE(unit->SelectedMarker.Get()->ActiveSelf());
    unit->Select(false);
    EXPECT_FALSE(unit->SelectedMarker.Get()->ActiveSelf());
    // The unit is unselected at this point, so the toggle has to select it and must move the
    // marker together with mSelected.
    unit->ToggleSelection();
    EXPECT_TRUE(unit->mSelected);
    EXPECT_TRUE(unit->SelectedMarker.Get()->ActiveSelf());
}

// Running and fighting exclude each other: setting either flag through the unit clears the other
// one in the figure's animator. Without that, a unit that starts to walk out of a fight would keep
// both flags set.
TEST_F(UnitFiguresTest, RunningAndFightingSwitchTheAnimationsAndFacing) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 25, At(7, 7));
    engine::Animator* animator = unit->unitsObjects[6].Get()->GetComponent<engine::Animator>();
    unit->SetFiguresRunning(true);
    EXPECT_TRUE(animator->GetBool("running"));
    unit->SetFightingInScript(true, nullptr);
    EXPECT_FALSE(animator->GetBool("running"));
    EXPECT_TRUE(animator->GetBool("fight"));
    unit->SetFiguresRunning(true);
    EXPECT_FALSE(animator->GetBool("fight"));
    unit->SetFiguresRunning(false);
    // With both flags off the clip is read after a short step, which gives the animator time to
    // leave its previous state.
    engine::App::Step(0.01f);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    // Mirroring turns every figure from its template facing and back.
    const bool drawn = unit->spriteRenderers[0].Get()->FlipX();
    // The facing in the template is not assumed; it was read from renderer 0 beforehand. The loops
    // compare each renderer with that value, so they also require that the seven figures start out
    // facing the same way.
    unit->MirrorFigures(true);
    for (const auto& renderer : unit->spriteRenderers) EXPECT_NE(renderer.Get()->FlipX(), drawn);
    unit->MirrorFigures(false);
    for (const auto& renderer : unit->spriteRenderers) EXPECT_EQ(renderer.Get()->FlipX(), drawn);
}

// Four frames of 0.15 s make 0.6 s and still count as a tap, while five make 0.75 s and count as a
// long press, so the limit itself belongs to the tap. Leaving the figure or using button 1 yields
// neither.
TEST_F(UnitFiguresTest, PressesOnAFigureBecomeTapsAndLongPresses) {
    struct Case {
        const char* name;
        int frames;  // frames of 0.15 s the press is held
        bool leaves;
        int button;
        bool tap;
        bool longPress;
    };
    const std::vector<Case> cases = {
        {"a quick tap", 1, false, 0, true, false},
        {"released at exactly 0.6 s", 4, false, 0, true, false},
        {"held 0.75 s", 5, false, 0, false, true},
        {"pulled off the figure", 2, true, 0, false, false},
        {"a right button", 1, false, 1, false, false},
    };
    const int home = At(7, 7);
    const int there = At(9, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is dropped before the list is cleared, so no selected index outlives its
        // unit. LastClickedIndex is reset because each case presses the same cell and must not be
        // taken as a repeated click.
        Game::DeselectUnit();
        Game::LastClickedIndex = -1;
        Game::myPlayer->mUnits.clear();
        // The order of creation matters: the mover becomes index 0 and the target index 1, which
        // the selection call and the tap check below rely on. The cell between them stays free, so
        // an ordered mover has a step it can take.
        Unit* mover = AddHuman(UnitID::UNIT_SCOUT, 25, home);
        Unit* target = AddHuman(UnitID::UNIT_SCOUT, 25, there);
        mover->ActionPoints = 3;
        Game::SetSelectedUnit(0, false);
        UnitScript* script = FigureScript(*target, 6);
        engine::PointerEvent e;
        e.button = c.button;
        script->OnPointerDown(e);
        for (int i = 0; i < c.frames; ++i) engine::App::Step(0.15f);
        // The exit comes before the release, and the release is still delivered. It must then find
        // no press left to turn into a tap.
        if (c.leaves) script->OnPointerExit(e);
        script->OnPointerUp(e);
        // A tap selects the units of the figure's cell; a long press orders the selected one there.
        EXPECT_EQ(Game::mSelectedUnitIndex == 1, c.tap);
        EXPECT_EQ(mover->IsMoving, c.longPress);
        // Whatever the outcome, the script must not stay pressed, or later frames would go on
        // counting the hold.
        EXPECT_FALSE(script->mIsDown);
    }
}

// A figure hidden while pressed ends the press: shown again later, it gives no long
// press, whether the unit lost men or went into the fog.
TEST_F(UnitFiguresTest, AFigureHiddenWhilePressedGivesNoLongPressLater) {
    const int home = At(7, 7);
    const int there = At(9, 7);
    for (const bool fog : {false, true}) {
        SCOPED_TRACE(fog ? "an opponent gone into the fog" : "an own unit weakened");
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        Unit* mover = AddHuman(fog ? UnitID::UNIT_LIGHT_WARRIOR : UnitID::UNIT_SCOUT, 25, home);
        mover->ActionPoints = 3;
        Game::SetSelectedUnit(0, false);
        Unit* target = fog ? AddEnemy(UnitID::ENEMY_SPIDER, 20, there) : AddHuman(UnitID::UNIT_SCOUT, 25, there);
        // Figure 0 is pressed because the first figures go when a unit weakens. With 2 of 25 men
        // only "unit (6)" is left, so this one is certain to be hidden.
        UnitScript* script = FigureScript(*target, 0);
        engine::PointerEvent e;
        script->OnPointerDown(e);
        // 0.2 s is too short for a long press, so the press is still open when the figure
        // disappears.
        engine::App::Step(0.2f);
        ASSERT_TRUE(script->mIsDown);
        if (fog) {
            // Set only after the assertion above, which could otherwise leave the test early with
            // this static flag still on.
            HexTileParent::MAP_COVERED = true;
            Cell(there).Visible = false;
            target->CheckUnitVisible(-1);
        } else {
            target->SetUnitCount(2);  // the first figures go
        }
        // No release or exit was sent, so hiding the figure must itself have ended the press.
        EXPECT_FALSE(script->mIsDown);
        // The release lands nowhere; the figure shows again and time passes.
        if (fog) {
            Cell(there).Visible = true;
            target->CheckUnitVisible(-1);
        } else {
            target->SetUnitCount(25);
        }
        // Ten steps of 0.1 s add a full second, well beyond the 0.75 s that makes a long press, so
        // a press that survived would show up here.
        for (int i = 0; i < 10; ++i) engine::App::Step(0.1f);
        EXPECT_FALSE(script->mIsDown);
        // Against an opponent a long press could start a walk, a fight or a shot, hence the three
        // flags.
        EXPECT_FALSE(mover->IsMoving || mover->IsFighting || mover->IsAttackingFromDistance);
        HexTileParent::MAP_COVERED = false;
    }
}

// Down and up without a frame between them are enough for a tap. The first tap selects the
// opponent and records it in LastSelectedUnit, the second takes the selection and its marker away.
TEST_F(UnitFiguresTest, TappingAnOpponentTogglesItsSelection) {
    Unit* spider = AddEnemy(UnitID::ENEMY_SPIDER, 20, At(7, 7));
    UnitScript* script = FigureScript(*spider, 6);
    engine::PointerEvent e;
    script->OnPointerDown(e);
    script->OnPointerUp(e);
    EXPECT_TRUE(spider->mSelected);
    EXPECT_EQ(MapEnemy::LastSelectedUnit.Get(), spider);
    script->OnPointerDown(e);
    script->OnPointerUp(e);
    EXPECT_FALSE(spider->mSelected);
    EXPECT_FALSE(spider->SelectedMarker.Get()->ActiveSelf());
}

// Uses the right button, which gives neither a tap nor a long press, to show that logging does not
// depend on the press having an effect. The capture is created before the handlers run, so that
// their messages fall within its lifetime.
TEST_F(UnitFiguresTest, AFigureLogsItsPresses) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 25, At(7, 7));
    UnitScript* script = FigureScript(*unit, 6);
    engine::LogCapture log;
    engine::PointerEvent e;
    e.button = 1;
    script->OnPointerDown(e);
    script->OnPointerUp(e);
    script->OnPointerClick(e);
    EXPECT_TRUE(log.Contains("[UnitScript] Down on unit (6)"));
    EXPECT_TRUE(log.Contains("[UnitScript] Up on unit (6)"));
    EXPECT_TRUE(log.Contains("[UnitScript] Click on unit (6) with button Right"));
}

TEST_F(UnitFiguresTest, OnlyTheCentreFigureSoundsTheAttack) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 25, At(7, 7));
    // Summed over the seven figures. If each of them sounded, the total would be at least 7, so
    // the upper bound of 2 separates one voiced figure from many while leaving room for a second
    // strike in the same 0.6 s.
    int voiced = 0;
    for (const auto& handle : unit->unitsObjects) {
        engine::Animator* animator = handle.Get()->GetComponent<engine::Animator>();
        // Fight for one whole loop and count the strikes through a receiver.
        struct Counter : engine::Component, engine::AnimationEventReceiver {
            // Borrowed pointer to the test's local counter. It is filled in right after the
            // component is added and must be set before the animator advances, since the handler
            // does not check for null.
            int* strikes = nullptr;
            void OnAnimationEvent(std::string_view name) override {
                if (name == "PlayAttackSound") ++*strikes;
            }
        };
        handle.Get()->AddComponent<Counter>()->strikes = &voiced;
        animator->SetBool("fight", true);
        // An advance of zero lets the animator take up the flag without using time, so the six
        // steps that follow all fall into the fight.
        animator->Advance(0.0f);
        // The animator is advanced directly instead of through App::Step, so figures already
        // counted gain no extra time and cannot strike again.
        for (int i = 0; i < 6; ++i) animator->Advance(0.1f);
    }
    EXPECT_GE(voiced, 1);
    EXPECT_LE(voiced, 2);
}

}  // namespace
