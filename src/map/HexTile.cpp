/*
 * Keeps a cell's list of features, one entry per type, and destroys their pictures when they are
 * removed. Removal ends by asking the neighbouring cells to redo their forest joins, reached
 * through the parent cell's index list; adding a feature does not.
 */
#include "map/HexTile.h"

#include "core/Game.h"
#include "map/HexTileParent.h"

namespace {
void HideAndDestroy(HexAdditionalFeature& feature) {
    if (engine::Object* obj = feature.GameObj.Get()) {
        // Hidden first, so the picture is out of sight whenever the engine gets round to removing
        // it.
        obj->SetActive(false);
        engine::Destroy(obj);
    }
    feature.GameObj.Reset();
}
}  // namespace

int HexTile::AddOtherObject(CommonAssets::MapFeatures type, engine::Object* obj) {
    for (size_t i = 0; i < AdditionalFeatures.size(); ++i)
        if (AdditionalFeatures[i]->FeatureID == type) return static_cast<int>(i);
    const int hexId = parent ? parent->tileIndex : -1;
    AdditionalFeatures.push_back(std::make_unique<HexAdditionalFeature>(type, obj, hexId));
    return static_cast<int>(AdditionalFeatures.size()) - 1;
}

void HexTile::RemoveAllAdditionalFeatures() {
    for (auto& feature : AdditionalFeatures) HideAndDestroy(*feature);
    AdditionalFeatures.clear();
    // Must follow the clearing: the neighbours ask this cell whether it still has trees.
    UpdateSurroundingFeatures();
}

void HexTile::removeAdditionalFeature(CommonAssets::MapFeatures type) {
    for (auto it = AdditionalFeatures.begin(); it != AdditionalFeatures.end(); ++it) {
        if ((*it)->FeatureID != type) continue;
        HideAndDestroy(**it);
        // Erasing invalidates the iterator, so the loop has to be left here; with one entry per
        // type there is nothing more to find.
        AdditionalFeatures.erase(it);
        UpdateSurroundingFeatures();
        return;
    }
}

void HexTile::UpdateSurroundingFeatures() {
    if (!parent) return;
    // Through the indices, so a rebuilt neighbour is reached rather than its old record.
    for (int index : parent->mRoundIndexes)
        if (HexTileParent* neighbour = Game::GetHex(index)) neighbour->UpdateFeatures();
}

HexAdditionalFeature* HexTile::GetAdditionalFeature(CommonAssets::MapFeatures type) const {
    for (const auto& feature : AdditionalFeatures)
        if (feature->FeatureID == type) return feature.get();
    return nullptr;
}

void HexTile::UpdateCitySelection() {
    if (parent) parent->UpdateCitySelection();
}
