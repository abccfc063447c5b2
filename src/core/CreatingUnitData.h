#pragma once

#include "units/UnitID.h"

// One saved unit order of a production queue.
struct CreatingUnitData {
    UnitID unitType = UnitID::UNIT_SCOUT;
    float progress = 0.0f;
    int unitSize = 0;

    template <class V>
    void Visit(V& v) {
        v("unitType", unitType);
        v("progress", progress);
        v("unitSize", unitSize);
    }
};
