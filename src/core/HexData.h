/*
 * Carries the saved state of one map cell, handing each field by reference with its name to a
 * visitor, so one list of fields can serve reading and writing.
 */
#pragma once

#include <vector>

#include "core/HexAdditionalFeatureData.h"

// One saved cell, in the map's index order.
struct HexData {
    int HexId = 0;
    int HexType = 0;
    bool Visited = false;
    bool Visible = false;
    float DiscoveryProgress = 0.0f;
    std::vector<HexAdditionalFeatureData> AdditionalFeatures;

    template <class V>
    void Visit(V& v) {
        v("HexId", HexId);
        v("HexType", HexType);
        v("Visited", Visited);
        v("Visible", Visible);
        v("DiscoveryProgress", DiscoveryProgress);
        v("AdditionalFeatures", AdditionalFeatures);
    }
};
