#pragma once

#include <memory>

#include "cities/CityBuildingBase.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerCity;

// The create control of a buildable entry and the destroy control of a built entry in
// the city panel; also the factories of city buildings.
class BuildingManage : public engine::Component {
public:
    int buildingID = -1;
    CityBuildingBase::BuildingUniqId createId = CityBuildingBase::ID_TOWNCENTER;
    // Weak: a control that outlives its city reaches nobody (the pattern goes with the city).
    engine::Handle<PlayerCity> OwnerCity;
    CityBuildingBase* MyBuildingPattern = nullptr;

    // A finished building of that kind, or nullptr for a value that names none.
    static std::unique_ptr<CityBuildingBase> CreateBuilding(CityBuildingBase::BuildingUniqId id, PlayerCity* owner);
    // A new construction of that kind, or nullptr: a town centre is never built.
    static std::unique_ptr<CityBuildingBase> StartBuilding(CityBuildingBase::BuildingUniqId id, PlayerCity* owner);

    void AddBuildingClicked();
    void DestroyBuildingClicked();
};
