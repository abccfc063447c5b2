#pragma once

#include "units/UnitID.h"

// One saved unit of the human player.
struct PlayerUnitData {
    UnitID UnitType = UnitID::UNIT_SCOUT;
    int UnitOnHex = 0;
    int ActionPoints = 0;
    int UnitCount = 0;
    int Wounded = 0;
    // Position of the home city in the player's city list; -1 for none.
    int CityIndex = 0;
    // Files older than "0.3" lack it.
    int FightsCount = 0;
    int UnitOnTilePosition = 0;

    template <class V>
    void Visit(V& v) {
        v("UnitType", UnitType);
        v("UnitOnHex", UnitOnHex);
        v("ActionPoints", ActionPoints);
        v("UnitCount", UnitCount);
        v("Wounded", Wounded);
        v("CityIndex", CityIndex);
        v("FightsCount", FightsCount);
        v("UnitOnTilePosition", UnitOnTilePosition);
    }
};
