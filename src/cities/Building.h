#pragma once

#include <vector>

#include "engine/Component.h"
#include "map/CommonAssets.h"

class PlayerCity;

// A map building on one cell of a city's territory (farm, watch tower, ...): the base
// with its worker slots. The kinds add their yields and turn steps.
class Building : public engine::Component {
public:
    Building();

    CommonAssets::MapBuilding BuildingType = CommonAssets::MapBuilding::No;
    int MaxWorkerSlots = 3;
    int MaxSlotWorkers = 50;
    std::vector<int> workersInSlots{0, 0, 0};
    std::vector<bool> slotEnable{true, true, true};
    PlayerCity* OwnerCity = nullptr;
    int TileIndex = 0;

    virtual int GetFoodProduction() { return 0; }
    virtual int GetBuildingsMaterialsProduction() { return 0; }
    virtual void PreDestroyBuilding(bool beforeSceneReload);
    virtual void NextTourUpdate() {}
    virtual void TryRefound() {}
    virtual void ShowBuildingOptions(bool show) {}
    virtual void Initialize(PlayerCity* ownerCity, int tileIndex);

    int GetAllWorkersInBuilding() const;
    // Fills enabled slots one worker at a time, at most freeWorkers; none while an
    // enemy stands on the cell.
    int AddWorkerToBuilding(int freeWorkers);
    void SetZeroWorkersInBuilding();
    void SetMaxWorkersInBuilding();
    int GetMaxWorkersInBuilding() const;
    // Redraws the worker markers.
    virtual void UpdateLookAfterWorkersChange() {}

protected:
    // Whether an opponent unit stands on the building's cell.
    virtual bool EnemyOnTile() const;
};
