// The human player's side of selection: selecting units, orders by right click, the
// next and previous unit, the hovered cell and the move area of the selected unit.
#include <vector>

#include "core/Game.h"
#include "core/Player.h"
#include "map/HexTileParent.h"
#include "map/UnitMoveArea.h"
#include "ui/NotificationText.h"
#include "units/Unit.h"
#include "ui/UnitPanel.h"

Unit* Player::GetUnit(int index) const {
    if (index < 0 || index >= static_cast<int>(mUnits.size())) return nullptr;
    return mUnits[static_cast<size_t>(index)].get();
}

// Returns false if the index names no unit, or if a selection is asked for while some unit is
// busy. Deselecting has no busy test, so it goes through at any time.
bool Player::SelectUnit(int mUnitIndex, bool select) {
    Unit* unit = GetUnit(mUnitIndex);
    if (!unit) return false;
    if (select) {
        // The selection waits while a unit walks or shoots.
        if (AnyUnitIsNowBusy()) return false;
        if (mUnitIndex != MActualSelectedUnitIndex) {
            // The index is stored before the two calls because CalculateUnitMoveAfterMove takes
            // its unit from this field and would otherwise mark cells for the previous selection.
            MActualSelectedUnitIndex = mUnitIndex;
            UpadteMovePath(MouseOverTileIndex, mUnitIndex);
            CalculateUnitMoveAfterMove();
        }
    } else if (mUnitIndex == MActualSelectedUnitIndex) {
        // Only the currently selected unit owns the marked cells, so deselecting any other index
        // leaves the marks and the index alone.
        MActualSelectedUnitIndex = -1;
        ClearUnitMove();
    }
    unit->Select(select);
    return true;
}

void Player::RightButtonPressedOnTile(int mSelectedUnitIndex, int tileIndex) {
    Unit* unit = GetUnit(mSelectedUnitIndex);
    if (!unit) return;
    // This test comes before the busy test, so a click on the unit's own cell, or with exactly 0
    // points, deselects even while a unit is moving. Negative points pass on to the notice below.
    if (tileIndex == unit->UnitOnHex || unit->ActionPoints == 0) {
        Game::DeselectUnit();
        return;
    }
    if (AnyUnitIsNowBusy()) return;
    if (unit->ActionPoints < 0) {
        NotificationText::InformUser(NotificationType::INFO_UNIT_NO_ACTION_POINTS, unit->unitType);
        return;
    }
    unit->MoveOrAttactTile(tileIndex);
}

namespace {
bool Qualifies(const Unit& unit, bool skipUnitsWithPendingActions) {
    // Units at zero or in debt never qualify; the flag additionally drops those whose pending
    // action is not Idle.
    return unit.ActionPoints > 0 && (!skipUnitsWithPendingActions || unit.UnitPendingAction == UnitActions::Idle);
}
}  // namespace

void Player::SelectNextUnit(bool skipUnitsWithPendingActions) {
    for (size_t i = 0; i < mUnits.size(); ++i) {
        if (!Qualifies(*mUnits[i], skipUnitsWithPendingActions)) continue;
        UnitPanel::ShowUnitDetails(mUnits[i].get(), true);
        Game::SetSelectedUnit(static_cast<int>(i), true);
        return;
    }
    UnitPanel::ShowUnitDetails(nullptr, false);
}

void Player::SelectOtherUnit(int unitID, bool AfterThisOne, bool skipUnitsWithPendingActions) {
    // Runs before the range check, so a bad unitID still ends the current selection.
    Game::DeselectUnit();
    const int count = static_cast<int>(mUnits.size());
    if (unitID < 0 || unitID >= count) return;
    // Forward: after u to the last, then from the first round to u itself; backward the
    // mirror of it.
    for (int step = 1; step <= count; ++step) {
        // With 5 units and unitID 3, forward visits 4, 0, 1, 2, 3 and backward 2, 1, 0, 4, 3.
        // Adding count keeps the backward value from going negative, since step is at most count.
        // An empty list has already returned above, so the modulo never sees zero.
        const int i = AfterThisOne ? (unitID + step) % count : (unitID - step + count) % count;
        if (!Qualifies(*mUnits[static_cast<size_t>(i)], skipUnitsWithPendingActions)) continue;
        UnitPanel::ShowUnitDetails(mUnits[static_cast<size_t>(i)].get(), true);
        Game::SetSelectedUnit(i, true);
        return;
    }
    UnitPanel::ShowUnitDetails(nullptr, false);
}

void Player::SetMouseOverIndex(int index) {
    // Reporting the same cell again keeps the last different cell remembered.
    if (index != MouseOverTileIndex) LastMouseOverTileIndex = MouseOverTileIndex;
    MouseOverTileIndex = index;
}

void Player::UpdateUnitMoveOptionsOnTiles(int indexOfUnit, float) {
    // The counter runs 0 to 10 and advances even when the next line returns. Path and marks are
    // thus recomputed when the hovered cell changes, or on the one call in 11 where the counter is
    // 0.
    skipUpdateCounter = skipUpdateCounter + 1 >= 11 ? 0 : skipUpdateCounter + 1;
    if (MouseOverTileIndex == -1 || AnyUnitIsNowBusy()) return;
    if (skipUpdateCounter != 0 && MouseOverTileIndex == LastMouseUpdate) return;
    LastMouseUpdate = MouseOverTileIndex;
    UpadteMovePath(MouseOverTileIndex, indexOfUnit);
    CalculateUnitMoveAfterMove();
}

void Player::ClearUnitMove() {
    for (int index : mUnitMoveVisibleHex)
        if (HexTileParent* hex = Game::GetHex(index)) hex->ShowUnitCanMove(false, false);
    mUnitMoveVisibleHex.clear();
}

// Builds a fresh list of up to six neighbours and leaves mUnitMoveVisibleHex untouched; negative
// indices and cells without a hex are dropped.
std::vector<int> Player::AddAllRoundHexToMoveVector(int index) {
    std::vector<int> around;
    for (int neighbour : {HexTileParent::GetLeftTile(index), HexTileParent::GetUpLeftTile(index),
                          HexTileParent::GetDownLeftTile(index), HexTileParent::GetUpRightTile(index),
                          HexTileParent::GetRightTile(index), HexTileParent::GetDownRightTile(index)})
        if (neighbour >= 0 && Game::GetHex(neighbour)) around.push_back(neighbour);
    return around;
}

void Player::CalculateUnitMoveAfterMove() {
    // The old marks go first, since the list that remembers them is replaced below. A unit with 0
    // points therefore ends with no cell marked.
    ClearUnitMove();
    const Unit* unit = GetUnit(MActualSelectedUnitIndex);
    if (!unit || unit->ActionPoints == 0 || !Game::GetHex(unit->UnitOnHex)) return;
    // Points below zero (a debt) still mark the unit's own cell.
    mUnitMoveVisibleHex = unit->ActionPoints > 0 ? UnitMoveArea::Compute(unit->UnitOnHex, unit->ActionPoints)
                                                 : std::vector<int>{unit->UnitOnHex};
    for (int index : mUnitMoveVisibleHex)
        if (HexTileParent* hex = Game::GetHex(index)) hex->ShowUnitCanMove(true, false);
}
