#include "cities/BuildingUnderConstruction.h"

#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "ui/MainBar.h"

BuildingUnderConstruction::BuildingUnderConstruction() {
    BuildingType = CommonAssets::MapBuilding::GeneralBuild;
    MaxSlotWorkers = 20;
}

float BuildingUnderConstruction::CurrentBuildingSpeed() const {
    return constructionTimeModifier * (static_cast<float>(GetAllWorkersInBuilding()) * ProgressPerWorker);
}

void BuildingUnderConstruction::NextTourUpdate() {
    constructionProgress += CurrentBuildingSpeed();
    // The city swaps this site for its building; nothing of the site is used after it.
    if (constructionProgress >= FinishedAt && OwnerCity)
        OwnerCity->ConstructionFinished(this, TileIndex, buildingToConstruct);
}

void BuildingUnderConstruction::TryRefound() {
    // A finished site is paid for in full, even when its progress stopped just short of 1.
    if (constructionProgress >= FinishedAt || !Game::myPlayer) return;
    for (CommonAssets::Resources type : {CommonAssets::BuildingMaterials, CommonAssets::TechPoints,
                                         CommonAssets::CulturePoints, CommonAssets::Alloys, CommonAssets::Gold}) {
        const int price = MapBuildingCreator::GetBuildPrice(buildingToConstruct, type);
        // Nothing to give back must not touch the stock: adding 0 would lift a debt to 0.
        if (price != 0) Game::myPlayer->AddResource(type, (1.0f - constructionProgress) * static_cast<float>(price));
    }
    MainBar::UpdateLabels();
}

void BuildingUnderConstruction::OnPointerClick(const engine::PointerEvent&) { ShowInTilePanel(); }
