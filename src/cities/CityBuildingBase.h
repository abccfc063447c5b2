#pragma once

#include <string>
#include <vector>

#include "map/CommonAssets.h"
#include "units/CreatedUnit.h"

class PlayerCity;

// A building inside a player city: the town centre, barracks, walls or library. The
// city places its workers here; a building that trains units holds its queue.
class CityBuildingBase {
public:
    enum BuildingUniqId { ID_TOWNCENTER = 0, ID_BARRACKS = 1, ID_WALLS = 2, ID_LIBRARY = 3 };

    CityBuildingBase() = default;
    virtual ~CityBuildingBase() = default;
    CityBuildingBase(const CityBuildingBase&) = delete;
    CityBuildingBase& operator=(const CityBuildingBase&) = delete;

    bool buildingEnabled = true;
    bool CanBeDestroyed = true;
    std::string BuildingName = "Building";
    int MaxSlotWorkers = 50;
    PlayerCity* OwnerCity = nullptr;
    int CurrentWorkersCount = 0;
    float BuildingProgress = 0.0f;
    float BuildingConstructionEffort = 1.0f;
    int WorkersBuilding = 0;
    int MaxConstructionWorkers = 10;
    std::vector<CreatedUnit> unitsInProduction;
    BuildingUniqId CreateUnicalID = ID_TOWNCENTER;

    virtual int GetBuildPrice(CommonAssets::Resources type) { return 0; }
    virtual float GetResourceProduction(CommonAssets::Resources type) { return 0.0f; }

    // Men held by the queued orders.
    int GetBlockedWorkers() const;
    // The production queue's turn.
    virtual void NextTour() {}
    // Progress of a construction; true when it has reached 100.
    bool UpdateConstruction();
    // Releases the building's panel entry and rows.
    virtual void PreDestroyBuilding() {}
    // Drops the panel rows of the queued orders (the queue itself stays).
    virtual void RemoveUnitFromProduction() {}
};
