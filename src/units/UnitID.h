#pragma once

// The unit types; the value is what the save file stores. Values 4 to 9 are not used.
enum class UnitID : int {
    INVALID = -1,
    UNIT_SCOUT = 0,
    UNIT_LIGHT_WARRIOR = 1,
    UNIT_SETTLER = 2,
    UNIT_SNIPER = 3,
    ENEMY_BANDIT = 10,
    ENEMY_SPIDER = 11,
    ENEMY_SPIDER2 = 12,
    UNIT_CIVIL = 13,
    UNIT_ARTILERY = 14,
};
