#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/PlayerBase.h"
#include "units/UnitID.h"
#include "units/unitAndOrders.h"

class EnemyCityBase;

// What the bandits and the spiders share: camps or nests with their garrisons, the
// camp-less units in mUnits, one order per unit and turn change carried out one at a
// time, the cell queries, removal, clearing and the turn update.
class EnemyPlayerBase : public PlayerBase {
public:
    EnemyPlayerBase();
    ~EnemyPlayerBase() override;

    // The most frames one order may run. A walk over every action point with a fight on
    // the way takes a few hundred at 60 frames a second; a unit still busy after this
    // many cannot finish (a damaged save, a fight with no end) and loses its order, so
    // the turn change always ends.
    static constexpr int MaxOrderFrames = 6000;

    // The order being carried out in this turn change.
    std::optional<unitAndOrders> order;
    // The camp whose units are receiving orders, and the next camp-less unit.
    int ActualCity = -1;
    int ActualUnit = -1;

    CityBase* GetCity(int id) override;
    EnemyCityBase* GetEnemyCity(int id);
    bool UnitMovedATile(int actualUnitMoveHex, Unit* iUnit) override;
    void PrepareMovesForNextTour() override;
    bool UpdateAI(float dt) override;
    void CityWasAttackedAndLost(CityBase* city) override;
    void NextTourUpdate() override;
    std::vector<int> GetUnitsOnTile(int index) const override;
    std::vector<Unit*> GetUnitsObjOnTile(int index, bool checkUnitsDestination) const override;
    void ListUnitsOnMap(std::vector<Unit*>& units) const override;
    void RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload) override;
    bool IsThisPlaceOKForCitySettle(HexTileParent* hexTile) override;

    std::optional<unitAndOrders> GetNextOrder();
    using PlayerBase::RemoveCity;
    void RemoveCity(CityBase* city);
    void ClearAll(bool beforeSceneReload);

    // Every unit: camp-less ones, then each camp's garrison in camp order.
    std::vector<Unit*> AllUnits() const;
    // A unit without a camp on a cell, appended to mUnits (loading).
    Unit* AddCampLessUnit(UnitID type, const std::string& name, int men, int hexId);

protected:
    // Steps 4 and 5 of an order's first frame: the path is found and not empty.
    virtual void BeginOrder(unitAndOrders& current, Unit& unit) = 0;
    // The started order's unit has finished.
    virtual bool IsOrderDone(const Unit& unit) const = 0;
    // Makes the camp or nest object from a template on the cell and lists it; nullptr
    // (and the error line) when the template lacks its component.
    EnemyCityBase* CreatePlaceObject(const std::string& templatePath, int hexId, const char* missingComponentLine);
    // Stops a unit that could not finish its order where it stands.
    void AbandonOrder(Unit& unit);
    // An unseen move onto a cell an ally holds or heads for is dropped.
    bool DropUnseenMoveOntoAlly(const unitAndOrders& current, Unit& unit);
    // The place (camp or nest) number of city, or -1.
    int IndexOfCity(const CityBase* city);
};
