// Selecting an opponent's unit on the map.
#include "engine/StaticState.h"
#include "ui/UnitPanel.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

UnitRef MapEnemy::LastSelectedUnit;

static const engine::StaticReset mapEnemySelectionReset([] { MapEnemy::LastSelectedUnit.Reset(); });

void MapEnemy::SelectEnemyUnit(Unit* iUnit) {
    Unit* last = LastSelectedUnit.Get();
    if (last && last != iUnit) last->Select(false);
    if (iUnit) {
        // The tap has already toggled the mark: a set mark means it was just selected.
        if (iUnit->mSelected) iUnit->PlaySelectSound();
        UnitPanel::ShowEnemyUnitDetails(iUnit, iUnit->mSelected);
        LastSelectedUnit.Reset(iUnit);
        return;
    }
    if (!last) {
        LastSelectedUnit.Reset();
        return;
    }
    last->Select(false);
    UnitPanel::ShowEnemyUnitDetails(nullptr, false);
    LastSelectedUnit.Reset();
}
