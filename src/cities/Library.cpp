/*
 * Sets up a city building whose workers yield tech points and whose price follows the difficulty
 * setting.
 */
#include "cities/Library.h"

#include "ui/Localization.h"

Library::Library(PlayerCity* owner) {
    OwnerCity = owner;
    buildingEnabled = true;
    CreateUnicalID = ID_LIBRARY;
    BuildingName = Localization::Get("LibraryName", "Library");
    bonusInfo = Localization::Get("LibraryBonus", "Add tech bonus.");
    MaxSlotWorkers = 10;
    MakeBuildCostIcons();
}

int Library::PriceFor(CommonAssets::DifficultyLevel difficulty) {
    switch (difficulty) {
        case CommonAssets::DifficultyLevel::Easy:
            return 90;
        case CommonAssets::DifficultyLevel::Hard:
            return 130;
        default:
            return 100;
    }
}

// The difficulty is read at the call, not kept: Hard asks 130 materials and also 130 gold, and
// other resources cost nothing.
int Library::GetBuildPrice(CommonAssets::Resources type) {
    if (type == CommonAssets::BuildingMaterials || type == CommonAssets::Gold)
        return PriceFor(CommonAssets::Difficulty);
    return 0;
}

// Uses the count the city last placed here, so 4 workers give 4.0 tech points.
float Library::GetResourceProduction(CommonAssets::Resources type) {
    return type == CommonAssets::TechPoints ? static_cast<float>(CurrentWorkersCount) : 0.0f;
}

std::string Library::GetBonusInfo() { return bonusInfo; }
