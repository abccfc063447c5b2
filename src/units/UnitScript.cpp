/*
 * Turns pointer events on a unit's figure into a tap or a long press, and drives the figure's
 * animator and sounds. OnPointerDown starts a press, OnFrame adds up its time, and OnPointerUp
 * acts as a tap if that time stayed within LongPressTime. mIsDown is the state they share: long
 * press, release, exit and disabling each clear it, so one press leads to one action at most.
 */
#include "units/UnitScript.h"

#include <string>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Time.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/Unit.h"

namespace {
const char* ButtonName(int button) {
    switch (button) {
        case 0: return "Left";
        case 1: return "Right";
        case 2: return "Middle";
        default: return "Unknown";
    }
}

std::string FigureName(const engine::Component& c) { return c.Owner() ? c.Owner()->Name() : std::string(); }
}  // namespace

void UnitScript::OnCreated() {
    // An animator set beforehand is kept; otherwise the one on the figure's own object is used.
    if (!_animator && Owner()) _animator.Reset(Owner()->GetComponent<engine::Animator>());
}

void UnitScript::SetRunning(bool Running) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // The other flag is lowered first, so running and fighting are not both set. Turning running
    // off leaves "fight" as it is.
    if (Running) animator->SetBool("fight", false);
    animator->SetBool("running", Running);
}

void UnitScript::SetFighting(bool IsFighting) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    if (IsFighting) animator->SetBool("running", false);
    animator->SetBool("fight", IsFighting);
}

void UnitScript::PlayAttackSound() {
    const Unit* unit = mUnit.Get();
    if (!unit) return;
    switch (unit->unitType) {
        case UnitID::UNIT_SCOUT: NotificationText::InformUser(NotificationType::UNIT_ATTACK_SOUND, UnitID::INVALID); break;
        case UnitID::UNIT_LIGHT_WARRIOR:
        case UnitID::UNIT_SNIPER:
        case UnitID::ENEMY_BANDIT:
            NotificationText::InformUser(NotificationType::UNIT_ATTACK_SOUND_3, UnitID::INVALID);
            break;
        case UnitID::UNIT_ARTILERY: Sound::PlaySound(SoundID::SOUND_ARTILERY_SHOT, 1); break;
        default: break;
    }
}

void UnitScript::PlaySpiderSound() { Sound::PlaySound(SoundID::Spider_Grrr, 1); }

void UnitScript::OnAnimationEvent(std::string_view name) {
    if (name == "PlayAttackSound")
        PlayAttackSound();
    else if (name == "PlaySpiderSound")
        PlaySpiderSound();
}

void UnitScript::OnMyMouseDown() {
    Unit* unit = mUnit.Get();
    if (!unit) return;
    // The player's own unit is picked through its cell, an opponent's directly as a target.
    if (!Unit::IsOpponentType(unit->unitType)) {
        Game::TrySelectPlayerUnitOnTile(unit->UnitOnHex, true);
        return;
    }
    unit->ToggleSelection();
    Game::SelectEnemyUnit(unit);
}

void UnitScript::ReleaseHover() {
    if (Player* player = Game::myPlayer.get()) player->SetMouseOverIndex(-1);
}

void UnitScript::OnFrame() {
    // An idle figure leaves the hovered cell to the cells: clearing it every frame would
    // wipe the path preview of whatever cell the pointer rests on.
    if (!mIsDown) return;
    Player* player = Game::myPlayer.get();
    Unit* unit = mUnit.Get();
    if (unit && player) player->SetMouseOverIndex(unit->UnitOnHex);
    mClickDuration += engine::Time::DeltaTime();
    if (mClickDuration > LongPressTime) {
        // Cleared before the action, so that neither the next frame nor the coming release acts on
        // this press again.
        mIsDown = false;
        if (unit) Game::UnitRightButtonClicked(unit);
        ReleaseHover();
    }
}

void UnitScript::OnPointerDown(const engine::PointerEvent&) {
    engine::Log::Info("[UnitScript] Down on " + FigureName(*this));
    mClickDuration = 0.0f;
    mIsDown = true;
}

void UnitScript::OnPointerUp(const engine::PointerEvent& e) {
    engine::Log::Info("[UnitScript] Up on " + FigureName(*this));
    // Kept from before the reset: after a long press the hover is already released, and this
    // release must leave it alone.
    const bool wasDown = mIsDown;
    // Exactly LongPressTime is still a tap, since OnFrame needs more than that.
    if (mIsDown && mClickDuration <= LongPressTime && e.button == 0) OnMyMouseDown();
    mIsDown = false;
    if (wasDown) ReleaseHover();
}

void UnitScript::OnPointerExit(const engine::PointerEvent&) {
    mIsDown = false;
    ReleaseHover();
}

void UnitScript::OnDisabled() {
    // A figure that was not pressed holds no hover, so hiding it must not clear another cell's.
    if (!mIsDown) return;
    mIsDown = false;
    mClickDuration = 0.0f;
    ReleaseHover();
}

void UnitScript::OnPointerClick(const engine::PointerEvent& e) {
    engine::Log::Info("[UnitScript] Click on " + FigureName(*this) + " with button " + ButtonName(e.button));
}
