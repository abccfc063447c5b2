/*
 * Logs the click and hands the slot index to the building, if one is set.
 */
#include "ui/BuildingWorkersTile.h"

#include "cities/CityBuildingBase.h"
#include "engine/Log.h"
#include "engine/Object.h"

void BuildingWorkersTile::OnPointerClick(const engine::PointerEvent&) {
    engine::Log::Info(Owner()->Name() + " Game Object Clicked!");
    if (parent) parent->ToggleEnableSlot(index);
}
