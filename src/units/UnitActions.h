#pragma once

// Actions the unit panel offers and the pending state of a unit. Idle is 20, not 13:
// the values are what the panel buttons send.
enum class UnitActions : int {
    Invalid = 0,
    Disband = 1,
    Fortify = 2,
    Wait = 3,
    Scout = 4,
    SelectNext = 5,
    SelectPrev = 6,
    Moving = 7,
    Healing = 8,
    LookForMoreUnits = 9,
    CreateNewTown = 10,
    MergeWithCity = 11,
    DistanceAttack = 12,
    Idle = 20,
};
