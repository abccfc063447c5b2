/*
 * Fills in the texts, prices and unit list of a city's barracks; which units are on offer depends
 * on the Artillery technology, looked up each time the list is rebuilt.
 */
#include "cities/Barracks.h"

#include "cities/TechManager.h"
#include "ui/Localization.h"

Barracks::Barracks(PlayerCity* owner) {
    OwnerCity = owner;
    buildingEnabled = true;
    CreateUnicalID = ID_BARRACKS;
    BuildingName = Localization::Get("Barracks", "Barracks");
    bonusInfo = Localization::Get("BarrackBonusInfo", "Unlocks new units.");
    MaxSlotWorkers = 20;
    reloadAvailableUnits();
    MakeBuildCostIcons();
}

int Barracks::GetBuildPrice(CommonAssets::Resources type) {
    if (type == CommonAssets::BuildingMaterials) return CommonAssets::CostsMaterialsBuildBaracks;
    if (type == CommonAssets::Gold) return GoldPrice;
    return 0;
}

std::string Barracks::GetBonusInfo() { return bonusInfo; }

void Barracks::reloadAvailableUnits() {
    // Assigning the whole list drops its old entries, so calls after the constructor's own never
    // list a unit twice.
    unitsAvailable = {UnitID::UNIT_LIGHT_WARRIOR};
    if (TechManager::IsTechnologyDeveloped(Technology::Artillery)) {
        unitsAvailable.push_back(UnitID::UNIT_ARTILERY);
        unitsAvailable.push_back(UnitID::UNIT_SNIPER);
    }
}

// Answers for the kind alone: UNIT_SNIPER gives true even while unitsAvailable holds just the
// light warrior.
bool Barracks::CanTrain(UnitID type) const {
    return type == UnitID::UNIT_LIGHT_WARRIOR || type == UnitID::UNIT_ARTILERY || type == UnitID::UNIT_SNIPER;
}
