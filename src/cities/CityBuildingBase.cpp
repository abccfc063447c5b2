#include "cities/CityBuildingBase.h"

#include <algorithm>

int CityBuildingBase::GetBlockedWorkers() const {
    int men = 0;
    for (const CreatedUnit& order : unitsInProduction) men += order.unitCount;
    return men;
}

bool CityBuildingBase::UpdateConstruction() {
    BuildingProgress =
        std::min(100.0f, BuildingProgress + BuildingConstructionEffort * static_cast<float>(WorkersBuilding * 5));
    return BuildingProgress >= 100.0f;
}
