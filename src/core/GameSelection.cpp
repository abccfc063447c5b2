// The game controller's routing of map clicks, the selection of cells and units, and
// the unit actions of the unit panel.
#include <string>
#include <vector>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "ui/CameraController.h"
#include "ui/CameraScript.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "ui/CityMenu.h"
#include "ui/HexPanel.h"
#include "ui/UnitPanel.h"

int Game::mHexClickCount = 0;

static const engine::StaticReset gameSelectionReset([] { Game::mHexClickCount = 0; });

namespace {
const char* Bool(bool value) { return value ? "True" : "False"; }

HexTile* TileOf(int index) {
    HexTileParent* hex = Game::GetHex(index);
    return hex ? hex->hexTile.Get() : nullptr;
}

Unit* PlayerUnit(int index) { return Game::myPlayer ? Game::myPlayer->GetUnit(index) : nullptr; }

// Steps 2 and 3 of a right click: with no unit selected the cell and the city panel
// close; with one selected, and outside a turn change, it is ordered to the cell.
void RightClickOrder(int tileIndex) {
    if (Game::mSelectedUnitIndex < 0) {
        if (HexTile* tile = TileOf(tileIndex)) tile->SelectThisTile(false);
        Game::CloseCityMenuClicked();
        return;
    }
    if (!Game::NextTourEntered && Game::myPlayer)
        Game::myPlayer->RightButtonPressedOnTile(Game::mSelectedUnitIndex, tileIndex);
}

void Inform(NotificationType type, const Unit& unit) { NotificationText::InformUser(type, unit.unitType); }
}  // namespace

// ---- Clicks ----

void Game::HexClicked(int tileIndex, CityBase* tTown, bool rightButton) {
    // Counted before any early return, so a click that hits no cell or merely selects a unit still
    // registers.
    ++mHexClickCount;
    engine::Log::Info("HexClicked: tileIndex=" + std::to_string(tileIndex) + ", rightButton=" + Bool(rightButton) +
                      ", isDragging=" + Bool(CameraScript::isDragging) +
                      ", wasDraggingLong=" + Bool(CameraScript::wasDraggingLong));
    MapEnemy::SelectEnemyUnit(nullptr);
    // Has to run before lastSelected is overwritten below, or the old cell would stay selected and
    // a city panel opened from it would stay up.
    DeselectlastTile();
    HexTileParent* hex = GetHex(tileIndex);
    if (!hex) return;

    if (rightButton) {
        hex->HexClicked(true);
        RightClickOrder(tileIndex);
        return;
    }

    if (TrySelectPlayerUnitOnTile(tileIndex, false)) return;
    hex->HexClicked(false);
    DeselectUnit();
    if (HexTile* tile = hex->hexTile.Get()) tile->SelectThisTile(true);
    lastSelected = tileIndex;
    if (tTown && myPlayer && hex->isCityCenter && CommonAssets::cityMenuPanel)
        ClieckedOnCity(tTown);
}

// SelectIndex carries the position in the cell's unit list from click to click. With two units on
// a cell, plain clicks give 0, then 1, then reach 2, which resets it to -1 and returns false so
// that the cell is selected; the next click gives 0 again. With ForceSelectUnit the 2 wraps to 0
// instead.
bool Game::TrySelectPlayerUnitOnTile(int taleIndex, bool ForceSelectUnit) {
    if (!myPlayer) return false;
    const std::vector<int> units = myPlayer->GetUnitsOnTile(taleIndex);
    if (units.empty()) return false;
    const int count = static_cast<int>(units.size());

    // Starting at -1 makes the increment below land on the first unit of a newly clicked cell.
    if (taleIndex != LastClickedIndex) SelectIndex = -1;
    SelectIndex += 1;
    // Past the last unit a plain click selects the cell; the next one starts again.
    if (!ForceSelectUnit && taleIndex == LastClickedIndex && SelectIndex >= count) {
        SelectIndex = -1;
        return false;
    }
    if (LastClickedIndex >= 0 && LastClickedIndex != taleIndex) HexPanel::ShowTileDetails(LastClickedIndex, false);
    DeselectlastTile();
    LastClickedIndex = taleIndex;
    if (SelectIndex >= count || SelectIndex < 0) SelectIndex = 0;
    SetSelectedUnit(units[static_cast<size_t>(SelectIndex)], false);
    return true;
}

// Works like a right click on the cell the unit stands on, but without counting a map click or
// passing the click to the cell itself.
void Game::UnitRightButtonClicked(Unit* unit) {
    if (!unit) return;
    DeselectlastTile();
    RightClickOrder(unit->UnitOnHex);
}

// The player's unit is let go first, and SetSelectedUnit clears the opponent's in turn, so the two
// selections don't stand side by side.
void Game::SelectEnemyUnit(Unit* unit) {
    if (IsGameBlockedByPanel()) return;
    DeselectUnit();
    MapEnemy::SelectEnemyUnit(unit);
}

// ---- Selection ----

void Game::SetSelectedUnit(int UnitIndex, bool MoveCamera) {
    if (IsGameBlockedByPanel() || !myPlayer) return;
    MapEnemy::SelectEnemyUnit(nullptr);
    if (mSelectedUnitIndex >= 0) {
        myPlayer->SelectUnit(mSelectedUnitIndex, false);
        UnitPanel::ShowUnitDetails(nullptr, false);
    }
    // The indices move only when the player accepts the unit. The previous one is kept so that
    // DeselectUnit can unmark it too: choosing 2 and then 5 leaves 2 as last and 5 as selected.
    if (UnitIndex >= 0 && myPlayer->SelectUnit(UnitIndex, true)) {
        mLastSelectedUnitIndex = mSelectedUnitIndex;
        mSelectedUnitIndex = UnitIndex;
        UnitPanel::ShowUnitDetails(PlayerUnit(UnitIndex), true);
    }
    if (MoveCamera)
        if (Unit* unit = PlayerUnit(mSelectedUnitIndex)) {
            engine::Object* figure = unit->visibleUnit.Get();
            CameraController::MoveCameraToTr(figure ? figure->Position() : unit->GetPosition(), false);
        }
}

void Game::DeselectUnit() {
    if (myPlayer) {
        // The earlier unit is skipped when it is also the selected one, which the next block
        // unmarks: after choosing 4 twice both indices are 4, and it is unmarked once.
        if (mLastSelectedUnitIndex >= 0 && mLastSelectedUnitIndex != mSelectedUnitIndex) {
            myPlayer->SelectUnit(mLastSelectedUnitIndex, false);
            UnitPanel::ShowUnitDetails(nullptr, false);
        }
        if (mSelectedUnitIndex >= 0) {
            myPlayer->SelectUnit(mSelectedUnitIndex, false);
            UnitPanel::ShowUnitDetails(nullptr, false);
        }
    }
    mSelectedUnitIndex = -1;
    mLastSelectedUnitIndex = -1;
}

void Game::DeselectlastTile() {
    if (lastSelected < 0) return;
    HexTileParent* hex = GetHex(lastSelected);
    if (HexTile* tile = hex ? hex->hexTile.Get() : nullptr) tile->SelectThisTile(false);
    if (hex && hex->isCityCenter) CloseCityMenuClicked();
    // Cleared even when the index no longer lies on the map; GetHex then gave null and there was
    // nothing to unmark.
    lastSelected = -1;
}

void Game::CloseCityMenuClicked() {
    Sound::PlayClickSound(false);
    if (engine::Object* panel = CommonAssets::cityMenuPanel.Get()) panel->SetActive(false);
    if (myPlayer)
        for (int i = 0; i < myPlayer->CityCount(); ++i)
            if (PlayerCity* city = myPlayer->GetPlayerCity(i)) city->RefreshBuildingsMenu();
}

void Game::ClieckedOnCity(CityBase* city) {
    if (IsGameBlockedByPanel() || !city) return;
    // Camps and nests open nothing.
    if (!dynamic_cast<PlayerCity*>(city)) return;
    if (engine::Object* panel = CommonAssets::cityMenuPanel.Get()) panel->SetActive(true);
    CityMenu::UpdateData(static_cast<PlayerCity*>(city), true);
    static_cast<PlayerCity*>(city)->RefreshBuildingsMenu();
}

// ---- Unit actions ----

void Game::PlayerUnitActionClicked(int unitIndex, int ActionID) {
    if (IsGameBlockedByPanel()) return;
    Sound::PlayClickSound(false);
    Unit* unit = PlayerUnit(unitIndex);
    // From here on myPlayer is known to exist, because PlayerUnit gives null without one; the
    // cases below use it unchecked.
    if (!unit) return;
    // To pass on: the next unit still waiting for orders gets the selection.
    auto passOn = [unitIndex] { myPlayer->SelectOtherUnit(unitIndex, true, true); };

    switch (static_cast<UnitActions>(ActionID)) {
        case UnitActions::Disband:
        case UnitActions::MergeWithCity: DisbandUnitInTheCity(unitIndex); break;
        // Unlike the other pending orders, waiting keeps the selection on this unit, and a unit
        // without action points is passed over in silence.
        case UnitActions::Wait:
            if (unit->ActionPoints < 1) break;
            unit->SetPendingAction(UnitActions::Wait);
            Inform(NotificationType::INFO_UNIT_WAITING, *unit);
            break;
        case UnitActions::Scout: {
            const HexTileParent* hex = GetHex(unit->UnitOnHex);
            // Missing points are reported first; after that a cell with discoverPercentage at 1.0
            // or more is refused, while 0.9 still accepts the order.
            if (unit->ActionPoints < 1) {
                Inform(NotificationType::INFO_UNIT_NO_ACTION_POINTS, *unit);
            } else if (!hex || hex->discoverPercentage >= 1.0f) {
                Inform(NotificationType::INFO_UNIT_SAY_NO, *unit);
            } else {
                unit->SetPendingAction(UnitActions::Scout);
                passOn();
                // The pointer still refers to the unit that got the order, so the message names
                // its type and not that of the newly selected one.
                Inform(NotificationType::INFO_UNIT_WAITING, *unit);
            }
            break;
        }
        case UnitActions::SelectNext: myPlayer->SelectOtherUnit(unitIndex, true, true); break;
        case UnitActions::SelectPrev: myPlayer->SelectOtherUnit(unitIndex, false, true); break;
        case UnitActions::Healing:
            // A unit with points but no wounded gets neither an order nor a message.
            if (unit->ActionPoints < 1) {
                Inform(NotificationType::INFO_UNIT_NO_ACTION_POINTS, *unit);
            } else if (unit->UnitWoundedCount >= 1) {
                unit->SetPendingAction(UnitActions::Healing);
                passOn();
                Inform(NotificationType::INFO_UNIT_WAITING, *unit);
            }
            break;
        case UnitActions::LookForMoreUnits: {
            CityBase* area = nullptr;
            // The place is tested before the action points, so a unit outside its own city area
            // hears the sound even when it has no points left.
            if (!unit->IsUnitInOwnCityArea(area)) {
                Sound::PlaySound(SoundID::SOUND_UNIT_REINFORCEMENT_ONLY_IN_TOWN, 0);
            } else if (unit->ActionPoints < 1) {
                Inform(NotificationType::INFO_UNIT_NO_ACTION_POINTS, *unit);
            } else {
                unit->SetPendingAction(UnitActions::LookForMoreUnits);
                passOn();
                Inform(NotificationType::INFO_UNIT_WAITING, *unit);
            }
            break;
        }
        case UnitActions::CreateNewTown:
            // The points are tested first, so WantToBuildNewTown isn't called for a unit that has
            // none; either failure ends in the same sound.
            if (unit->ActionPoints > 0 && unit->WantToBuildNewTown()) {
                // Let go of the settlers first, so their move area leaves the map with them.
                DeselectUnit();
                myPlayer->RemoveUnit(unit, false, false);
            } else
                Sound::PlaySound(SoundID::SOUND_CANNOT_CREATE_TOWN_HERE, 0);
            break;
        default: break;
    }
}

void Game::DisbandUnitInTheCity(int unitIndex) {
    Unit* unit = PlayerUnit(unitIndex);
    if (!unit) return;
    const HexTileParent* hex = GetHex(unit->UnitOnHex);
    if (!hex || !hex->isCityCenter || !hex->CityOwner) return;
    // Only an own city takes the men in; on a camp or nest centre the unit would simply
    // be lost, so it stays.
    auto* city = dynamic_cast<PlayerCity*>(hex->CityOwner);
    if (!city || city->GetPlayerOwner() != myPlayer.get()) return;
    // Must come before RemoveUnit, since the men are counted from the unit: a unit of 30 passes 30
    // to the city and is then removed.
    city->AddPopulation(unit->UnitCount);
    DeselectUnit();
    myPlayer->RemoveUnit(unit, false, false);
    // Called after the removal, so the disbanded unit is no longer there to be picked.
    myPlayer->SelectNextUnit(false);
}
