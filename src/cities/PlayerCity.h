#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cities/CityBase.h"
#include "cities/CityBuildingBase.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"

class Building;
class BuildingUnderConstruction;

// A city of the human player: its people, food and mood, its territory and map
// buildings, the buildings inside it and where its people work.
class PlayerCity : public CityBase {
public:
    PlayerCity();
    ~PlayerCity() override;

    int Food = 0;
    int FoodStored = 200;
    int FoodMaxCapacity = 0;
    float GrowthFactor = 0.03f;
    float DieFactor = 0.6f;
    float Happiness = 90.0f;
    std::vector<int> mCityTiles;
    // Map buildings on the city's cells; components on their own scene objects.
    std::vector<Building*> mBuildings;
    std::vector<std::unique_ptr<CityBuildingBase>> mCityBuildings;
    std::vector<std::unique_ptr<CityBuildingBase>> mCityAvailableBuildings;
    std::vector<std::unique_ptr<CityBuildingBase>> mCityBuildingsUnderConstruction;
    int CityIndex = 0;
    engine::Handle<engine::Object> mRoad0, mRoad1, mRoad2, mRoad3, mRoad4, mRoad5;
    engine::Handle<engine::Object> Happy1, Happy2, Happy3;
    engine::Handle<engine::Object> BuildingAvailebleStart, BuildingStart, BuildingConstrStart;

    std::string CityName;

    // ---- Population, food and happiness ----
    void InitializeCity(int id, int pop);
    void NextTour();
    void GetNewPopulation(int& newPopulation, float& newHappiness, int& newFoodStored, bool duringUpdate);
    void CalculatePopulationChange();
    void CalculateGrowthFactor();
    void GetExpectedPopChange(int& popchange, int& newStorageChange);
    int GetCityFoodProduction();
    void UpdateNameLabel();

    // ---- Workers and output ----
    void DistributeWorkers();
    void DistributeNewPopulationToAllBuildings() override;
    void AddPopulation(int unitCount) override;
    void UpdateWorkestInBuildingsAfterChangeIn(CityBuildingBase* building);
    int GetMaximumWorkersNeeded() const;
    int GetBlockedWorkers() const;
    int GetFreePopulation() const;
    float GetResourceProduction(CommonAssets::Resources resource);
    float GetAllUnitsExpense(CommonAssets::Resources gold);

    // ---- Territory ----
    void AddTileToCity(int v);
    void RemoveTileFromCity(int v);
    void UpdateCityBorders();
    void SelectAllCityTiles(bool select);
    int FindGrassAroundCity() const;
    // The first neighbour of cell idx, not water and not a city centre, where a farm may
    // stand (trees allowed); -1 when there is none.
    int FindFreePlaceAroundTile(int idx) const;
    void UpdateHexVisibility();

    // ---- Map buildings ----
    void AddBuilding(Building* obj);
    void UpdateRoadsAfterBuildingAdd(int buildingTileId);
    void DeconstructFarBuilding(Building* building);
    // Shows or hides the map-building menus of the city's cells (and of the free cells
    // by its farms) and the worker slots of its map buildings.
    void ShowOutsideCityBuildingsOptions(bool show);
    // New offers, the menus as the city panel stands, and the workers placed anew.
    void RefreshBuildingsMenu();
    // A paid construction site of a farm or watch tower on the cell.
    bool StartFarBuilding(int hexTile, CommonAssets::MapBuilding modification);
    // Makes a finished building of that kind on the cell, or with DestroyObject removes
    // that very building from it (refunded, no redistribution).
    bool ModifyFarBuilding(int hexTile, CommonAssets::MapBuilding modification, Building* building);
    // A site has finished: it gives way to its building.
    void ConstructionFinished(BuildingUnderConstruction* construction, int tileIndex,
                              CommonAssets::MapBuilding buildingToConstruct);
    Building* FindBuildingOnHex(int hexId) const;
    Building* FindMapBuilding(CommonAssets::MapBuilding buildingToConstruct, int tileIndex) const;

    // ---- City buildings ----
    // Appends a finished building of that kind; a value that names no kind adds nothing.
    void AddBuilding(CityBuildingBase::BuildingUniqId id, bool distributePop);
    // Adds the offers that developed technologies unlock, and the larger food store.
    void UpdateUnlockedThings();
    // False while a finished building or a construction of that kind exists.
    bool CanBuildCityBuilding(CityBuildingBase::BuildingUniqId id) const;
    // Pays the pattern's price from the human player's stock; false (nothing paid) when short.
    bool TryBuyCityBuilding(CityBuildingBase* myBuildingPattern);
    void StartBuildingConstruction(CityBuildingBase::BuildingUniqId id);
    // Cancels construction number id with a refund of its unbuilt share.
    void RemoveConstructedBuilding(int id);
    // Tears down finished building number id, with no refund.
    void RemoveBuilding(int id);
    // A hurried order: happiness falls with its men and unfinished share, not below 5.
    void AddPenaltyForSpeedUp(int pop, float percent);

    // ---- Defence, size, name, removal ----
    bool HasCityBuilding(CityBuildingBase::BuildingUniqId id) const;
    int CalculateCityDeffence() const;
    bool AttackedByUnit(Unit* enemy) override;
    CommonAssets::CitySize GetCitySize() const;
    void SetCityName(int id, std::string firstCityName) override;
    // The name field's end of edit: at most 10 characters.
    void NameChanged();
    void PreapreForRemove(bool beforeSceneReload) override;

    static constexpr int MaxCityNameLength = 10;

private:
    engine::Object* FindChildObject(const char* path) const;
    // The turn of the constructions, last to first; finished ones join the buildings.
    void UpdateConstructions();
    // The panels that show this city's numbers.
    void RefreshPanels();
    // The shortage warning over the city.
    void ShowNotEnoughFood();
    // Townspeople plus the men of the human player's units that call this city home.
    int TotalCityPopulation() const;
    // A map building gone from a cell: the road to it goes unless another building stands
    // there, and a forest under a farm grows back to its density, as a load draws them.
    void AfterMapBuildingRemoved(int tile);
    // The city's road piece toward a neighbouring cell, or null.
    engine::Object* RoadToward(int tile) const;
    static void RefreshForestLook(int tile);
};
