/*
 * Checks the unit panel's actions: what each does to the unit, the selection and the unit list,
 * when it is refused, and which sound or notice the player gets. The fixture builds the map, the
 * audio sources, a city and a camp, and the tests send actions through
 * Game::PlayerUnitActionClicked. Sounds are observed through the recording audio output, whose
 * clip paths are compared with those in the sound cache. Quiet has to run right before the call
 * under test, because selecting a unit also plays a sound.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/backend/RecordingAudioOutput.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/Unit.h"
#include "units/UnitTestSupport.h"

namespace {

using A = UnitActions;
using S = SoundID;

// A 15 x 15 grass map with a desert cell, the player's city, a bandit camp, and two
// units: the one the panel acts on (index 0) and another one waiting for orders (1).
// What the player is told is read back as the sounds played; the panel's own click is
// left out, so the two sources the game plays on are free for the rest.
class UnitActionsTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        Script();
        std::vector<int> terrain(225, MapTileFactory::Grass);
        // The terrain has to be in place before BuildMap; the city and the camp are put on the
        // finished map afterwards.
        terrain[static_cast<size_t>(Desert)] = MapTileFactory::Desert;
        BuildMap(15, 15, terrain);
        engine::Object* camera = engine::CreateObject("Main Camera");
        CommonAssets::audioSource = camera->AddComponent<engine::AudioSource>();
        CommonAssets::audioSource2 = engine::CreateObject("sound2", camera)->AddComponent<engine::AudioSource>();
        CommonAssets::audioSource3 = engine::CreateObject("sound3", camera)->AddComponent<engine::AudioSource>();
        CommonAssets::audioSource4 = engine::CreateObject("sound4", camera)->AddComponent<engine::AudioSource>();
        Sound::InitSounds();
        // Has to follow InitSounds, which fills the cache. With its clip gone, the click does not
        // show up in Played().
        Sound::soundClipsCache.erase(S::SOUND_CLICK_BUTTON);
        NotificationText::Init();
        city = Game::myPlayer->FoundNewCity(CityCell, "Home", 100);
        ASSERT_NE(city, nullptr);
        AddCamp(CampCell);
    }

    Unit* Acting() const { return Game::myPlayer->GetUnit(0); }
    // Stops every source and forgets what was played so far.
    static void Quiet() {
        // A source still playing from the previous case could be unavailable for the next sound,
        // so all four are stopped before the recording is emptied.
        for (auto* handle : {&CommonAssets::audioSource, &CommonAssets::audioSource2, &CommonAssets::audioSource3,
                             &CommonAssets::audioSource4})
            if (auto* source = handle->Get()) source->Stop();
        engine::Audio::Recorder()->Clear();
        // A notice left from an earlier case could otherwise satisfy the text check of the next
        // one.
        NotificationText::currentText.clear();
    }
    static std::vector<std::string> Played() { return engine::Audio::Recorder()->ClipPaths(); }
    static std::string ClipOf(S id) {
        auto it = Sound::soundClipsCache.find(id);
        // The fallback is no clip path, so a missing clip fails the comparison and the message
        // names the sound's number.
        return it == Sound::soundClipsCache.end() ? "(no clip for " + std::to_string(int(id)) + ")" : it->second->path;
    }
    static S Voice(UnitID type, UnitActionSound line) { return Sound::GetUnitActionSound(type, line); }

    // Cells are row x 15 + column: the field is 112, the desert 116, the city 48 with its land at
    // 49, and the camp 176.
    static constexpr int Field = 7 * 15 + 7;
    static constexpr int Desert = 7 * 15 + 11;
    static constexpr int CityCell = 3 * 15 + 3;
    static constexpr int CityLand = 3 * 15 + 4;
    static constexpr int CampCell = 11 * 15 + 11;
    PlayerCity* city = nullptr;
};

// Works through a table of single clicks on unit 0, each with a freshly made pair of units on the
// shared map.
TEST_F(UnitActionsTest, EachActionWithItsRefusalsAndWhatThePlayerIsTold) {
    const UnitID scout = UnitID::UNIT_SCOUT;
    const S ok = Voice(scout, UnitActionSound::Ok2);
    const S noPoints = Voice(scout, UnitActionSound::NoActionPoints2);
    const S cantDo = Voice(scout, UnitActionSound::CantDo);
    const S nextSelected = Voice(scout, UnitActionSound::SelectReady2);
    struct Case {
        const char* name;
        A action;
        UnitID type;
        int cell;
        int points;
        std::function<void(Unit&)> prepare;
        A pending;            // the unit's pending action after the click
        int selected;         // the selected unit after the click
        int units;            // units the player has after the click
        std::vector<S> told;  // sounds, in order
        const char* text;     // the notice shown, if any
    };
    const auto none = [](Unit&) {};
    // Writes to the cell, not the unit, and the map outlives the case. A new scouting case
    // therefore has to set its own percentage and not rely on what an earlier one left.
    const auto halfKnown = [](Unit& u) { Cell(u.UnitOnHex).discoverPercentage = 0.5f; };
    const auto known = [](Unit& u) { Cell(u.UnitOnHex).discoverPercentage = 1.0f; };
    const auto wounded = [](Unit& u) { u.UnitWoundedCount = 3; };
    const char* noPointsText = "Unit has no action points left.";
    // Scouting, healing and reinforcing pass the selection on to unit 1 when accepted, so its
    // ready voice comes before the confirmation. An accepted wait keeps unit 0 selected and plays
    // the confirmation alone. A refusal leaves the action at Idle and the selection at 0, with a
    // sound, a notice or nothing at all.
    const std::vector<Case> cases = {
        {"wait", A::Wait, scout, Field, 2, none, A::Wait, 0, 2, {ok}, ""},
        {"wait without points", A::Wait, scout, Field, 0, none, A::Idle, 0, 2, {}, ""},
        {"scout", A::Scout, scout, Field, 2, halfKnown, A::Scout, 1, 2, {nextSelected, ok}, ""},
        {"scout without points", A::Scout, scout, Field, 0, halfKnown, A::Idle, 0, 2, {noPoints}, noPointsText},
        {"scout a known cell", A::Scout, scout, Field, 2, known, A::Idle, 0, 2, {cantDo}, ""},
        {"heal", A::Healing, scout, Field, 2, wounded, A::Healing, 1, 2, {nextSelected, ok}, ""},
        {"heal the unhurt", A::Healing, scout, Field, 2, none, A::Idle, 0, 2, {}, ""},
        {"heal without points", A::Healing, scout, Field, 0, wounded, A::Idle, 0, 2, {noPoints}, noPointsText},
        {"reinforce in the field", A::LookForMoreUnits, scout, Field, 2, none, A::Idle, 0, 2,
         {S::SOUND_UNIT_REINFORCEMENT_ONLY_IN_TOWN}, ""},
        {"reinforce in the city", A::LookForMoreUnits, scout, CityLand, 2, none, A::LookForMoreUnits, 1, 2,
         {nextSelected, ok}, ""},
        {"reinforce without points", A::LookForMoreUnits, scout, CityLand, 0, none, A::Idle, 0, 2, {noPoints},
         noPointsText},
        {"a town on the desert", A::CreateNewTown, UnitID::UNIT_SETTLER, Desert, 2, none, A::Idle, 0, 2,
         {S::SOUND_CANNOT_CREATE_TOWN_HERE}, "desert"},
        {"a town without points", A::CreateNewTown, UnitID::UNIT_SETTLER, Field, 0, none, A::Idle, 0, 2,
         {S::SOUND_CANNOT_CREATE_TOWN_HERE}, ""},
        {"disband in the field", A::Disband, scout, Field, 2, none, A::Idle, 0, 2, {}, ""},
        // The camp would swallow the men without a trace: refused, the unit stays.
        {"disband on a camp", A::Disband, scout, CampCell, 2, none, A::Idle, 0, 2, {}, ""},
        {"fortify does nothing", A::Fortify, scout, Field, 2, none, A::Idle, 0, 2, {}, ""},
        {"an unknown action", static_cast<A>(99), scout, Field, 2, none, A::Idle, 0, 2, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        Unit* unit = AddHuman(c.type, 10, c.cell, city);
        Unit* other = AddHuman(scout, 10, Field + 2, city);
        // The second unit has points and no orders, so there is always one to pass the selection
        // to; without it the index 1 in the table could not be reached.
        other->ActionPoints = 2;
        unit->ActionPoints = c.points;
        c.prepare(*unit);
        Game::SetSelectedUnit(0, false);
        // Comes after the selection, so that the unit's own voice is not counted among the sounds
        // of the action.
        Quiet();

        Game::PlayerUnitActionClicked(0, static_cast<int>(c.action));

        // The unit is read after the click, so a case in this table must not remove it; the rows
        // all expect both units to remain.
        EXPECT_EQ(unit->GetPendingAction(), c.pending);
        EXPECT_EQ(Game::mSelectedUnitIndex, c.selected);
        EXPECT_EQ(Game::myPlayer->mUnits.size(), static_cast<size_t>(c.units));
        std::vector<std::string> told;
        for (S id : c.told) told.push_back(ClipOf(id));
        // Compares whole lists, so an extra sound or a different order fails as well as a missing
        // one.
        EXPECT_EQ(Played(), told);
        // The text only has to occur within the notice, so "desert" is enough to recognise a
        // longer sentence.
        EXPECT_NE(NotificationText::currentText.find(c.text), std::string::npos) << NotificationText::currentText;
    }
}

TEST_F(UnitActionsTest, DisbandingInAnOwnCityAddsTheMenAndSelectsTheNextUnit) {
    // Both actions have to give the same result when the unit stands in its own city.
    for (A action : {A::Disband, A::MergeWithCity}) {
        SCOPED_TRACE(int(action));
        Game::DeselectUnit();
        Game::myPlayer->mUnits.clear();
        AddHuman(UnitID::UNIT_CIVIL, 12, CityCell, city);
        Unit* next = AddHuman(UnitID::UNIT_SCOUT, 10, Field, city);
        next->ActionPoints = 2;
        Game::SetSelectedUnit(0, false);
        // Read anew in each pass, because the city keeps the 12 men from the first one.
        const int before = city->Population;
        Game::PlayerUnitActionClicked(0, static_cast<int>(action));
        EXPECT_EQ(city->Population, before + 12);
        ASSERT_EQ(Game::myPlayer->mUnits.size(), 1u);
        // Removing index 0 moves the scout from 1 down to 0, so the selected index is 0 again
        // although it now means another unit.
        EXPECT_EQ(Game::myPlayer->GetUnit(0), next);
        EXPECT_EQ(Game::mSelectedUnitIndex, 0);
        EXPECT_TRUE(next->mSelected);
    }
}

TEST_F(UnitActionsTest, SettlersFoundATownAndAreGone) {
    Unit* settlers = AddHuman(UnitID::UNIT_SETTLER, 10, Field, city);
    // A single point is enough to found a town; the table above covers the refusal at zero.
    settlers->ActionPoints = 1;
    Game::SetSelectedUnit(0, false);
    const int cities = Game::myPlayer->CityCount();
    Game::PlayerUnitActionClicked(0, static_cast<int>(A::CreateNewTown));
    EXPECT_EQ(Game::myPlayer->CityCount(), cities + 1);
    EXPECT_TRUE(Game::myPlayer->mUnits.empty());
    // The settlers were the only unit, so there is none to pass the selection to and the index has
    // to end at -1.
    EXPECT_EQ(Game::mSelectedUnitIndex, -1);
    EXPECT_TRUE(Cell(Field).isCityCenter);
}

TEST_F(UnitActionsTest, NothingHappensWhileAPanelBlocksTheGame) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, Field, city);
    unit->ActionPoints = 2;
    Game::SetSelectedUnit(0, false);
    // The flag is static and is put back at the end, or later tests would find their clicks
    // ignored.
    Game::isAnyPanelVisible = true;
    Game::PlayerUnitActionClicked(0, static_cast<int>(A::Wait));
    EXPECT_EQ(unit->GetPendingAction(), A::Idle);
    Game::isAnyPanelVisible = false;
}

TEST_F(UnitActionsTest, SelectingAUnitWithoutPointsTellsSoInsteadOfItsVoice) {
    Unit* unit = AddHuman(UnitID::UNIT_SCOUT, 10, Field, city);
    unit->ActionPoints = 0;
    Quiet();
    Game::SetSelectedUnit(0, false);
    // Exactly one sound is expected: the warning replaces the unit's ready voice and is not added
    // to it.
    EXPECT_EQ(Played(), std::vector<std::string>{ClipOf(Voice(UnitID::UNIT_SCOUT, UnitActionSound::NoActionPoints2))});
    EXPECT_EQ(NotificationText::currentText, "Unit has no action points left.");
    // The unit is let go and the recording cleared, so the second selection is a new one and its
    // sound stands alone in the list.
    Game::DeselectUnit();
    unit->ActionPoints = 2;
    Quiet();
    Game::SetSelectedUnit(0, false);
    EXPECT_EQ(Played(), std::vector<std::string>{ClipOf(Voice(UnitID::UNIT_SCOUT, UnitActionSound::SelectReady2))});
}

}  // namespace
