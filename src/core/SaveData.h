#pragma once

#include <string>
#include <vector>

#include "core/EnemyCityData.h"
#include "core/EnemyUnitData.h"
#include "core/HexData.h"
#include "core/PlayerCityData.h"
#include "core/PlayerUnitData.h"
#include "core/TechnologyData.h"
#include "engine/Math.h"
#include "map/CommonAssets.h"

// The content of one save file. The members are written in this order, under these
// names; a file is read over a fresh record, so a missing member takes the default here.
struct SaveData {
    // "yyyy MM dd, HH:mm:ss"; empty until the record is saved.
    std::string lastSaveTime;
    std::string Version = "0.2";
    engine::Vector3 CameraPosition;
    int MapWidth = 0;
    int MapHeigth = 0;
    CommonAssets::DifficultyLevel Difficulty = CommonAssets::DifficultyLevel::Easy;
    bool IsWinter = false;
    int TourNumber = 0;
    int MinorTourNumber = 0;
    float GetFoodMultiplayer = 0.0f;
    // 12 entries; entry i is the i-th resource in value order (gold is entry 4).
    std::vector<float> resources;
    std::vector<HexData> Hexes;
    std::vector<PlayerCityData> PlayerCities;
    std::vector<PlayerUnitData> PlayerUnits;
    std::vector<EnemyUnitData> mEnemyUnits;
    std::vector<EnemyCityData> mEnemyCities;
    std::vector<EnemyUnitData> mEnemySpiderUnits;
    std::vector<EnemyCityData> mEnemySpiderCities;
    TechnologyData mTechnologyData;

    // The version every save of this game writes.
    static constexpr const char* CurrentVersion = "0.3";
    static constexpr int ResourceEntries = 12;

    template <class V>
    void Visit(V& v) {
        v("lastSaveTime", lastSaveTime);
        v("Version", Version);
        v("CameraPosition", CameraPosition);
        v("MapWidth", MapWidth);
        v("MapHeigth", MapHeigth);
        v("Difficulty", Difficulty);
        v("IsWinter", IsWinter);
        v("TourNumber", TourNumber);
        v("MinorTourNumber", MinorTourNumber);
        v("GetFoodMultiplayer", GetFoodMultiplayer);
        v("resources", resources);
        v("Hexes", Hexes);
        v("PlayerCities", PlayerCities);
        v("PlayerUnits", PlayerUnits);
        v("mEnemyUnits", mEnemyUnits);
        v("mEnemyCities", mEnemyCities);
        v("mEnemySpiderUnits", mEnemySpiderUnits);
        v("mEnemySpiderCities", mEnemySpiderCities);
        v("mTechnologyData", mTechnologyData);
    }
};
