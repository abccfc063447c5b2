#pragma once

#include "engine/Handle.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"

// One feature of a cell (a forest or ruins) with its picture. A forest's picture has
// seven tree groups "Main/T1".."Main/T7" shown by density.
class HexAdditionalFeature {
public:
    HexAdditionalFeature(CommonAssets::MapFeatures featureID, engine::Object* obj, int hexID);

    engine::Handle<engine::Object> GameObj;
    CommonAssets::MapFeatures FeatureID = CommonAssets::MapFeatures::No;
    int HexID = -1;
    float featurePercent = 1.0f;
    engine::Handle<engine::Object> treePart1, treePart2, treePart3, treePart4, treePart5, treePart6, treePart7;

    void InitTreeLevel(float percent) { UpdateTreeLook(percent); }
    // A negative value redraws with the stored density.
    void UpdateTreeLook(float actualPercent);
    void loadTrees();

    // Whether tree group 1..7 shows at a density; a farm on the cell leaves only group 7.
    static bool TreeGroupShown(int group, float density, bool farmOnCell);
    // Density at which group 1..7 appears.
    static float TreeGroupThreshold(int group);

private:
    engine::Handle<engine::Object>* TreePart(int group);
};
