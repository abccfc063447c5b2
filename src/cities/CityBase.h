#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "units/UnitID.h"

class PlayerBase;
class Unit;
struct SaveData;

// Common base of player cities, bandit camps and spider nests: the component on the
// place's scene object, with its centre cell, owner, garrison and population.
class CityBase : public engine::Component {
public:
    CityBase();
    ~CityBase() override;

    int HexId = 0;
    // The garrison: units whose home is this camp or nest. Player cities never fill it.
    std::vector<std::unique_ptr<Unit>> mUnits;
    int Population = 401;

    void SetPlayer(PlayerBase* iPlayer) { PlayerOwner = iPlayer; }
    PlayerBase* GetPlayerOwner() const { return PlayerOwner; }
    virtual void RemoveUnit(Unit* unit, bool beforeSceneReload);
    void ClearUnits(bool beforeSceneReload);

    virtual void PreapreForRemove(bool beforeSceneReload) {}
    virtual void AddUnit(PlayerBase* player, UnitID unitID) {}
    virtual void UpdateUnitsState() {}
    virtual void PrepareForNewOrders() {}
    virtual void DistributeNewPopulationToAllBuildings() {}
    virtual void SetCityName(int id, std::string firstCityName);
    virtual bool AttackedByUnit(Unit* enemy) { return true; }
    // The garrison list, or nullptr when the place keeps none (a player city).
    virtual std::vector<std::unique_ptr<Unit>>* GetAllUnits() { return nullptr; }
    virtual void ClearUnitsPointers() {}
    virtual void AddPopulation(int v) { Population += v; }
    // A camp or nest appends its record (position idx in its opponent's list) to the save,
    // and restores itself from it; a player city is saved by its player.
    virtual void SaveCityData(SaveData& data, int idx) {}
    virtual void LoadCityData(const SaveData& data, int idx) {}

protected:
    PlayerBase* PlayerOwner = nullptr;
};
