#pragma once

#include "units/UnitActions.h"
#include "units/UnitRef.h"

// One order of the opponents' simple AI: which unit goes where. Made when the unit's
// turn comes, dropped once carried out. The unit is held weakly: it may die mid-order.
struct unitAndOrders {
    UnitRef unit;
    int Tile = 0;
    bool started = false;
    // Frames the order has run since it started; an order past its budget is dropped.
    int frames = 0;
    UnitActions unitActions = UnitActions::Invalid;
};
