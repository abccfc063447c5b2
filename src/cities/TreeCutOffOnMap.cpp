/*
 * Works out what a tree cutter takes from the forest on its tile each turn and turns that into
 * building materials for the player. The cut depends on the workers and is capped by the forest's
 * level; the mode then sets the materials per unit cut and whether the forest shrinks or regrows.
 * Without a hex, a tile or a tree feature the cut and the yield are zero.
 */
#include "cities/TreeCutOffOnMap.h"

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTexts.h"

// Matches the initial isSlowCutOff = true; the two are separate fields.
TreeCutOffOnMap::TreeCutOffOnMap() { BuildingType = CommonAssets::MapBuilding::TreeCutOffSlow; }

HexAdditionalFeature* TreeCutOffOnMap::Forest() const {
    HexTileParent* hex = Game::GetHex(TileIndex);
    HexTile* tile = hex ? hex->hexTile.Get() : nullptr;
    return tile ? tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree) : nullptr;
}

int TreeCutOffOnMap::GetBuildingsMaterialsProduction() {
    return isSlowCutOff ? CommonAssets::BuildingMaterialsProductionTreeCutOffSlow
                        : CommonAssets::BuildingMaterialsProductionTreeCutOff;
}

float TreeCutOffOnMap::GetCurrentTreeCuttingOff() {
    HexAdditionalFeature* forest = Forest();
    if (!forest) return 0.0f;
    const float cut = static_cast<float>(GetAllWorkersInBuilding()) * CutPerWorker;
    const float level = forest->featurePercent;
    // Never more than is left: 5 workers cut 0.005, but a forest at 0.004 gives 0.004.
    return level - cut < 0.0f ? level : cut;
}

float TreeCutOffOnMap::GetTreesProduction() {
    return GetCurrentTreeCuttingOff() * static_cast<float>(GetBuildingsMaterialsProduction());
}

void TreeCutOffOnMap::NextTourUpdate() {
    HexAdditionalFeature* forest = Forest();
    // The yield is what this turn cuts, as the tile panel foretells it; reckoned after
    // a fast cut it would pay only for the wood left standing.
    const float materials = GetTreesProduction();
    if (!isSlowCutOff && forest) {
        const float cut = GetCurrentTreeCuttingOff();
        const float left = forest->featurePercent - cut;
        forest->UpdateTreeLook(left < 0.0f ? 0.0f : left);
    }
    if (Game::myPlayer) Game::myPlayer->AddResource(CommonAssets::BuildingMaterials, materials);
    if (materials > 0.0f)
        MapTexts::AddTextOnMap("+" + engine::Format::Fixed(materials, 1), TileCentre(), MapTexts::TextType::Materials);
    // The level is tested before the growth, so a step from just under 0.5 may end above it; the
    // next turn then adds nothing.
    if (isSlowCutOff && forest && forest->featurePercent < RegrowthBelow)
        forest->UpdateTreeLook(forest->featurePercent +
                               (static_cast<float>(GetAllWorkersInBuilding()) * CutPerWorker + Regrowth));
}

void TreeCutOffOnMap::OnPointerClick(const engine::PointerEvent&) { ShowInTilePanel(); }
