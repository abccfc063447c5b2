#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cities/CityBase.h"
#include "units/UnitID.h"
#include "units/unitAndOrders.h"

struct EnemyCityData;
struct EnemyUnitData;

// What bandit camps and spider nests share: the spawn counter, the cursor that hands
// each garrison unit one order per turn change, the target rule and the save record.
class EnemyCityBase : public CityBase {
public:
    // Turn updates since the last spawn; a fresh place spawns at once.
    int counter = 20;
    // Position in mUnits of the next unit to receive an order.
    int UnitOrderIndex = 0;

    void PrepareForNewOrders() override { UnitOrderIndex = 0; }
    // The list closes up over the unit: the orders of this turn change still reach every
    // unit after it (the unit whose order runs dies in its own fight, say).
    void RemoveUnit(Unit* unit, bool beforeSceneReload) override;
    // The order of the next garrison unit, or nothing once all have had theirs.
    virtual std::optional<unitAndOrders> PrepareOrderForAUnit();
    std::vector<std::unique_ptr<Unit>>* GetAllUnits() override { return &mUnits; }
    // Forgets the garrison list; the units must have been handed over already. One that
    // was not is retired, so nothing ever frees a unit behind a reference's back.
    void ClearUnitsPointers() override;
    void SaveCityData(SaveData& data, int idx) override;
    void LoadCityData(const SaveData& data, int idx) override;

    // Per-turn update: counter, spawning, then each garrison unit's recovery.
    virtual void NextTour();

    // The target rule: attack a foe within two cells, roam, or go home. HexMapIndex is
    // the home cell, -1 for a unit without one.
    static unitAndOrders PrepareOrderForAUnitInternal(Unit* unit, int HexMapIndex, bool shouldStayClose);
    static unitAndOrders PrepareOrderForACityLessUnit(Unit* u) { return PrepareOrderForAUnitInternal(u, -1, false); }
    // Whether a unit counts as cautious: fought lately or more than half wounded.
    static bool IsCautious(const Unit& unit);

protected:
    // The save list this kind of place writes to and reads from.
    virtual std::vector<EnemyCityData>& Records(SaveData& data) const = 0;
    virtual const std::vector<EnemyCityData>& Records(const SaveData& data) const = 0;
    // The type a saved garrison unit comes back as.
    virtual UnitID LoadedType(UnitID saved) const = 0;
    // One garrison unit's recovery in the turn update.
    virtual void RecoverUnit(Unit& unit);
    // Makes a garrison unit on the place's cell and lists it.
    Unit* SpawnUnit(UnitID type, const std::string& name, int men);
};
