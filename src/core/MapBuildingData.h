#pragma once

#include <vector>

#include "map/CommonAssets.h"

// One saved map building of a city: its kind (for a construction site, also the kind
// being built), its cell, its progress and its slot switches.
struct MapBuildingData {
    CommonAssets::MapBuilding mType = CommonAssets::MapBuilding::DestroyObject;
    CommonAssets::MapBuilding mType2 = CommonAssets::MapBuilding::DestroyObject;
    int TileIndex = 0;
    float progress = 0.0f;
    int MaxWorkerSlots = 3;
    std::vector<bool> slotEnable{true, true, true};

    template <class V>
    void Visit(V& v) {
        v("mType", mType);
        v("mType2", mType2);
        v("TileIndex", TileIndex);
        v("progress", progress);
        v("MaxWorkerSlots", MaxWorkerSlots);
        v("slotEnable", slotEnable);
    }
};
