#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"
#include "units/CreatedUnit.h"
#include "units/UnitID.h"

class PlayerCity;
struct CityBuildingData;

// A building inside a player city: the town centre, barracks, walls or library. The
// city places its workers here; a building that trains units holds its queue of at most
// MaxOrdersInProduction orders. A bought building first stands in the city's
// construction list with its progress.
class CityBuildingBase {
public:
    enum BuildingUniqId : int { ID_TOWNCENTER = 0, ID_BARRACKS = 1, ID_WALLS = 2, ID_LIBRARY = 3 };

    CityBuildingBase() = default;
    virtual ~CityBuildingBase() = default;
    CityBuildingBase(const CityBuildingBase&) = delete;
    CityBuildingBase& operator=(const CityBuildingBase&) = delete;

    bool buildingEnabled = true;
    bool CanBeDestroyed = true;
    std::string BuildingName = "Building";
    int MaxSlotWorkers = 50;
    PlayerCity* OwnerCity = nullptr;
    engine::Handle<engine::Object> CitybuildingObjEntry;
    int CurrentWorkersCount = 0;
    float BuildingProgress = 0.0f;
    float BuildingConstructionEffort = 1.0f;
    int WorkersBuilding = 0;
    int MaxConstructionWorkers = 10;
    engine::Handle<engine::Object> WorkerIcon;
    std::vector<engine::Handle<engine::Object>> BuildingCostIcons;
    std::vector<engine::Handle<engine::Object>> unitsInProductionObj;
    std::vector<CreatedUnit> unitsInProduction;
    std::vector<engine::Handle<engine::Object>> unitsAvailableObj;
    std::vector<UnitID> unitsAvailable;
    int MenuId = 0;
    BuildingUniqId CreateUnicalID = ID_TOWNCENTER;

    static constexpr int MaxOrdersInProduction = 3;

    // Whether a value names one of the four kinds (saves and callers may bring others).
    static bool IsKnownBuildingId(int id) { return id >= ID_TOWNCENTER && id <= ID_LIBRARY; }

    // ---- Per kind ----
    // Moves the price icons under parent and shows them.
    virtual void FillBuildCost(engine::Object* parent);
    virtual int GetBuildPrice(CommonAssets::Resources type);
    virtual float GetResourceProduction(CommonAssets::Resources type);
    // "12 / 20"; white when full, yellow otherwise.
    virtual std::string GetWorkersInfo(engine::Color& iColor);
    virtual std::string GetBonusInfo();
    virtual void reloadAvailableUnits() {}
    // Whether the kind trains this type once every technology is known; a saved order of
    // any other type cannot have been placed here.
    virtual bool CanTrain(UnitID type) const;

    // ---- Construction ----
    // Progress of a construction; true when it has reached 100.
    bool UpdateConstruction();
    // Gives back the unbuilt share of every price.
    void TryRefound();
    // The index is not used: a city building has one switch.
    void ToggleEnableSlot(int index);

    // ---- Workers ----
    void SetWorkersToSlot(int workers);
    // Adds workers when the sum stays within MaxSlotWorkers; false (and no change) otherwise.
    bool AddWorkersToBuilding(int workers);
    void SetMaximumWorkersInBuilding();
    int GetMaximumWorkersInBuilding() const;
    // Workers now employed (none while disabled) plus the men of the queued orders.
    int GetAllWorkersInBuilding() const;
    // Men held by the queued orders.
    int GetBlockedWorkers() const;

    // ---- Production queue (CityBuildingProduction.cpp) ----
    // False when the order is refused; the caller then gives its price back.
    bool AddUnitToProduction(const CreatedUnit& unitID);
    // True when no new order may enter: the building is disabled (told to the player) or
    // its queue is full (silently).
    bool CantAddMoreToProduction() const;
    // The queue's turn: every order advances at the building's staffing rate.
    void NextTour();
    // Drops an order and gives back the unspent share of its price.
    void CancelUnitBuild(int unitIndex);
    // Delivers an order at once, at a cost in the city's happiness.
    void OnSpeedUpClicked(int unitIndex);
    void Save(CityBuildingData& buildingData) const;
    void Load(const CityBuildingData& buildingData);

    // ---- Panel entry ----
    // Builds or refreshes the city panel entry of a finished building, with its unit-type
    // rows and queued-order rows, and appends it to the list (CityBuildingEntry.cpp).
    void RebuildBuildingDetails(PlayerCity* city, engine::Object* BuildingsContainerLayout);
    void UpdateWithouRebuild() { UpdateBuildingWorkersLabel(); }
    void UpdateBuildingWorkersLabel();
    void UpdateCreatedUnitText(int i, float buildingProductivity);
    // The entry of a construction, made once; its cancel control follows its position.
    void RebuildConstructionBuildingDetails(PlayerCity* city, engine::Object* buildingsContainerLayout);
    void UpdateConstructionBuildingWithouRebuild();
    // An offer whose entry the panel has made joins the list.
    void RebuildAvailableBuilding(PlayerCity* city, engine::Object* BuildingsContainerLayout);
    // Scales obj to 0.86 of the city panel's width.
    static void ScaleSizeToFitPanel(engine::Object* obj);
    // Shows the enabled icon of the entry exactly while the building is enabled.
    void UpdateBuildingEnableIcon();
    // Drops the panel rows of the offered unit types.
    void RemoveAllRowsForUnitsAvailable();
    // Drops the panel rows of the queued orders (the queue itself stays).
    void RemoveUnitFromProduction();
    void CaclceProduction() { RemoveUnitFromProduction(); }
    // Destroys the building's panel entry.
    void DestroyCoreEntry();
    // The price icons made with the record; a construction that ends or is cancelled
    // takes them with it.
    void DestroyCostIcons();
    // Releases every panel object of the building: rows, entry and price icons.
    void PreDestroyBuilding();

protected:
    // The materials and gold icons of a priced kind, from the shared cost templates.
    void MakeBuildCostIcons();

private:
    // A queued order leaves the queue as a unit of the human player at the city.
    void DeliverOrder(int unitIndex);
};
