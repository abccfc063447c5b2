/*
 * Draws a random haul for the gatherer's workers, credits it to the human player as both building
 * materials and alloys, and shows the amount over the tile.
 */
#include "cities/GatherOldMaterials.h"

#include <string>

#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "map/MapTexts.h"

GatherOldMaterials::GatherOldMaterials() { BuildingType = CommonAssets::MapBuilding::GatherOldMaterials; }

void GatherOldMaterials::NextTourUpdate() {
    const int draw = engine::Random::Range(CommonAssets::BuildingMaterialsProductionRuinsMin,
                                           CommonAssets::BuildingMaterialsProductionRuinsMax);
    // The haul is a fraction, not truncated: a draw of 10 with 5 workers gives 10 * 0.006 * 5 =
    // 0.3 of both resources.
    const float haul = static_cast<float>(draw) * HaulPerWorker * static_cast<float>(GetAllWorkersInBuilding());
    if (Game::myPlayer) {
        Game::myPlayer->AddResource(CommonAssets::BuildingMaterials, haul);
        // Alloys are gathered before they are known; they are shown once researched.
        Game::myPlayer->AddResource(CommonAssets::Alloys, haul);
    }
    // A haul of 0.1 or less is still credited above; it only gets no text.
    if (haul > 0.1f) {
        const std::string text = engine::Format::Fixed(haul, 1);
        MapTexts::AddTextOnMap(text, TileCentre(), MapTexts::TextType::Materials);
        if (TechManager::IsTechnologyDeveloped(Technology::Alloys))
            MapTexts::AddTextOnMap(text, TileCentre(), MapTexts::TextType::Alloys);
    }
}
