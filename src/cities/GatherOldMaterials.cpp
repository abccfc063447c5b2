#include "cities/GatherOldMaterials.h"

#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Random.h"

GatherOldMaterials::GatherOldMaterials() { BuildingType = CommonAssets::MapBuilding::GatherOldMaterials; }

void GatherOldMaterials::NextTourUpdate() {
    const int draw = engine::Random::Range(CommonAssets::BuildingMaterialsProductionRuinsMin,
                                           CommonAssets::BuildingMaterialsProductionRuinsMax);
    const float haul = static_cast<float>(draw) * HaulPerWorker * static_cast<float>(GetAllWorkersInBuilding());
    if (Game::myPlayer) {
        Game::myPlayer->AddResource(CommonAssets::BuildingMaterials, haul);
        // Alloys are gathered before they are known; they are shown once researched.
        Game::myPlayer->AddResource(CommonAssets::Alloys, haul);
    }
    if (haul > 0.1f) {
        // MapTexts::AddTextOnMap(Fixed(haul, 1), TileCentre(), Materials) rises here with the floating texts.
        if (TechManager::IsTechnologyDeveloped(Technology::Alloys)) {
            // MapTexts::AddTextOnMap(Fixed(haul, 1), TileCentre(), Alloys) likewise.
        }
    }
}
