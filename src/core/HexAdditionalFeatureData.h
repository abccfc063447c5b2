#pragma once

#include "map/CommonAssets.h"

// One feature of a saved cell.
struct HexAdditionalFeatureData {
    CommonAssets::MapFeatures FeatureType = CommonAssets::MapFeatures::No;
    float FeatureLevel = 0.0f;  // a forest's density 0..1; 1 for ruins

    template <class V>
    void Visit(V& v) {
        v("FeatureType", FeatureType);
        v("FeatureLevel", FeatureLevel);
    }
};
