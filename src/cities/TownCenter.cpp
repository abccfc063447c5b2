/*
 * Sets the town centre up as a working building that yields a flat 20 tech points and 20 culture
 * points, and zero of any other resource.
 */
#include "cities/TownCenter.h"

#include "ui/Localization.h"

TownCenter::TownCenter(PlayerCity* owner) {
    OwnerCity = owner;
    buildingEnabled = true;
    BuildingName = Localization::Get("TownCenterName", "Town Center");
    MaxSlotWorkers = 20;
    unitsAvailable = {UnitID::UNIT_SCOUT, UnitID::UNIT_SETTLER};
    CanBeDestroyed = false;
}

float TownCenter::GetResourceProduction(CommonAssets::Resources type) {
    if (type == CommonAssets::TechPoints || type == CommonAssets::CulturePoints) return 20.0f;
    return 0.0f;
}
