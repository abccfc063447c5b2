/*
 * Chooses which of a forest picture's seven tree groups are visible at a given density and
 * switches their objects on or off. UpdateTreeLook drives this: it settles the density, finds the
 * group objects if needed, asks the cell's tile about a farm and applies TreeGroupShown to each
 * group.
 */
#include "map/HexAdditionalFeature.h"

#include "core/Game.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"

HexAdditionalFeature::HexAdditionalFeature(CommonAssets::MapFeatures featureID, engine::Object* obj, int hexID)
    : GameObj(obj), FeatureID(featureID), HexID(hexID) {}

float HexAdditionalFeature::TreeGroupThreshold(int group) {
    static constexpr float thresholds[7] = {0.9f, 0.75f, 0.6f, 0.45f, 0.3f, 0.2f, 0.1f};
    // Any other group gets 2.0, which a density of up to 1 does not reach.
    return group >= 1 && group <= 7 ? thresholds[group - 1] : 2.0f;
}

bool HexAdditionalFeature::TreeGroupShown(int group, float density, bool farmOnCell) {
    if (farmOnCell && group != 7) return false;
    // At density 0.5 groups 4 to 7 show, while group 3 waits for 0.6.
    return density >= TreeGroupThreshold(group);
}

engine::Handle<engine::Object>* HexAdditionalFeature::TreePart(int group) {
    engine::Handle<engine::Object>* parts[7] = {&treePart1, &treePart2, &treePart3, &treePart4,
                                                &treePart5, &treePart6, &treePart7};
    return group >= 1 && group <= 7 ? parts[group - 1] : nullptr;
}

void HexAdditionalFeature::loadTrees() {
    engine::Object* obj = GameObj.Get();
    if (!obj) return;
    static const char* const names[7] = {"Main/T1", "Main/T2", "Main/T3", "Main/T4", "Main/T5", "Main/T6", "Main/T7"};
    for (int group = 1; group <= 7; ++group) TreePart(group)->Reset(obj->FindChild(names[group - 1]));
}

void HexAdditionalFeature::UpdateTreeLook(float actualPercent) {
    if (actualPercent >= 0.0f) featurePercent = actualPercent;
    // The first part stands for all seven when deciding whether to search.
    if (!treePart1) loadTrees();
    bool farm = false;
    if (HexID >= 0)
        if (HexTileParent* cell = Game::GetHex(HexID))
            if (HexTile* tile = cell->hexTile.Get()) farm = tile->HasFarmOnTile();
    for (int group = 1; group <= 7; ++group)
        if (engine::Object* part = TreePart(group)->Get()) part->SetActive(TreeGroupShown(group, featurePercent, farm));
}
