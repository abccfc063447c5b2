/*
 * Sets the walls up as a building with no worker places and prices them at 400 building materials
 * and 300 gold, answering zero for any other resource.
 */
#include "cities/Walls.h"

#include "ui/Localization.h"

Walls::Walls(PlayerCity* owner) {
    OwnerCity = owner;
    buildingEnabled = true;
    CreateUnicalID = ID_WALLS;
    BuildingName = Localization::Get("CityWalls", "City walls");
    bonusInfo = Localization::Get("CityWallsBonusInfo", "Add defense bonus.");
    MaxSlotWorkers = 0;
    BuildingConstructionEffort = 0.2f;
    MakeBuildCostIcons();
}

int Walls::GetBuildPrice(CommonAssets::Resources type) {
    if (type == CommonAssets::BuildingMaterials) return MaterialsPrice;
    if (type == CommonAssets::Gold) return GoldPrice;
    return 0;
}

std::string Walls::GetBonusInfo() { return bonusInfo; }
