#pragma once

#include <string>
#include <vector>

#include "core/CityBuildingData.h"
#include "core/MapBuildingData.h"

// One saved city of the human player.
struct PlayerCityData {
    int HexId = 0;
    std::vector<int> mCityTiles;
    std::vector<MapBuildingData> mBuildings;
    // The finished buildings first, then those under construction.
    std::vector<CityBuildingData> mCityBuildings;
    int Population = 0;
    float Happiness = 0.0f;
    int FoodStored = 0;
    std::string CityName;

    template <class V>
    void Visit(V& v) {
        v("HexId", HexId);
        v("mCityTiles", mCityTiles);
        v("mBuildings", mBuildings);
        v("mCityBuildings", mCityBuildings);
        v("Population", Population);
        v("Happiness", Happiness);
        v("FoodStored", FoodStored);
        v("CityName", CityName);
    }
};
