#pragma once

#include "units/UnitID.h"

// One saved opponent unit; the first six members of a player unit's record.
struct EnemyUnitData {
    UnitID UnitType = UnitID::UNIT_SCOUT;
    int UnitOnHex = 0;
    int ActionPoints = 0;
    int UnitCount = 0;
    int Wounded = 0;
    // For a garrison unit, its camp's or nest's position in the opponent's list; else 0.
    int CityIndex = 0;

    template <class V>
    void Visit(V& v) {
        v("UnitType", UnitType);
        v("UnitOnHex", UnitOnHex);
        v("ActionPoints", ActionPoints);
        v("UnitCount", UnitCount);
        v("Wounded", Wounded);
        v("CityIndex", CityIndex);
    }
};
