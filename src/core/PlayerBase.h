#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"
#include "map/PathFind.h"

class CityBase;
class CreatedUnit;
class HexTileParent;
class PlayerCity;
class Unit;

// Base of every player (the human player and the two opponents): its units, the scene
// objects of its cities, camps or nests, its resource stock and its side.
class PlayerBase {
public:
    PlayerBase();
    virtual ~PlayerBase();
    PlayerBase(const PlayerBase&) = delete;
    PlayerBase& operator=(const PlayerBase&) = delete;

    // The player's units; positions are the unit indices of selection and the unit panel.
    std::vector<std::unique_ptr<Unit>> mUnits;
    // One scene object per city, camp or nest, each with a CityBase component.
    std::vector<engine::Handle<engine::Object>> mCitys;
    int mLastTourWhenCiviliansWasAdded = 0;
    int TEAM_NUMBER = 0;
    std::array<float, 12> Resources{};
    // The one path search of this player (the preview of the selected unit's path).
    PathFind pathFindObject;

    // City number id, or nullptr for a number that is not one of this player's cities.
    virtual CityBase* GetCity(int id);
    virtual float GetExpectedResource(CommonAssets::Resources type) { return 0.0f; }
    virtual bool UnitMovedATile(int actualUnitMoveHex, Unit* iUnit) { return false; }
    virtual void UnitMoveEnded(int actualUnitMoveHex, Unit* iUnit) {}
    virtual void Update(float dt) {}
    virtual void InitializeFirstCityAtStart(int hexId) {}
    virtual void UnitJustMovedFromTile(int actualUnitMoveHex) {}
    virtual void UnitUncaveringTile(int UnitOnHex, float value) {}
    virtual void PrepareMovesForNextTour() {}
    // True when the player's moves of this turn change are done.
    virtual bool UpdateAI(float dt) { return true; }
    virtual void AddCity(int hexId, std::string name) {}
    virtual void CityWasAttackedAndLost(CityBase* city) {}
    virtual void NextTourUpdate();
    virtual std::vector<int> GetUnitsOnTile(int index) const;
    virtual std::vector<Unit*> GetUnitsObjOnTile(int index, bool checkUnitsDestination) const;
    // Every unit GetUnitsObjOnTile gives for some cell (destinations aside), in the order
    // it gives them; a player that gives other units there lists them here too.
    virtual void ListUnitsOnMap(std::vector<Unit*>& units) const;
    virtual void AddUnit(PlayerCity* iCity, const CreatedUnit& unit);
    virtual void RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload);
    virtual bool IsThisPlaceOKForCitySettle(HexTileParent* hexTile) { return true; }

    // Adds to a stock; a result below 0 becomes 0.
    void AddResource(CommonAssets::Resources type, float v);
    // Sets a stock with no clamp (gold may go negative).
    void SetResource(CommonAssets::Resources type, float v);
    float GetResource(CommonAssets::Resources type) const;
    bool AnyUnitIsNowBusy() const;
    // The path preview: finds the path of unit indexOfUnit to TileIndex (nothing for -1).
    void UpadteMovePath(int TileIndex, int indexOfUnit);
    bool IsEnemyOf(const PlayerBase* enemyPlayer1) const;
    // Removes city number idx; an index that is not a city does nothing.
    void RemoveCity(int idx, bool beforeSceneReload);

    int CityCount() const { return static_cast<int>(mCitys.size()); }
    // The position of a unit in mUnits, or -1.
    int IndexOfUnit(const Unit* unit) const;

protected:
    static bool IsResourceIndex(CommonAssets::Resources type);
};
