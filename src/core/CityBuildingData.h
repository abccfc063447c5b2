/*
 * Plain record whose Visit passes each member by reference under a text name, so a visitor can
 * read or overwrite it; mCreatingUnits is handed over as one whole vector, whose records have a
 * Visit of their own.
 */
#pragma once

#include <vector>

#include "cities/CityBuildingBase.h"
#include "core/CreatingUnitData.h"

// One saved building inside a city, with its production queue.
struct CityBuildingData {
    CityBuildingBase::BuildingUniqId cityBuildingType = CityBuildingBase::ID_TOWNCENTER;
    int MaxSlotWorkers = 0;
    bool buildingEnabled = false;
    float BuildingProgress = 0.0f;
    int MaxConstructionWorkers = 0;
    std::vector<CreatingUnitData> mCreatingUnits;

    template <class V>
    void Visit(V& v) {
        v("cityBuildingType", cityBuildingType);
        v("MaxSlotWorkers", MaxSlotWorkers);
        v("buildingEnabled", buildingEnabled);
        v("BuildingProgress", BuildingProgress);
        v("MaxConstructionWorkers", MaxConstructionWorkers);
        v("mCreatingUnits", mCreatingUnits);
    }
};
