#pragma once

#include <vector>

#include "core/EnemyUnitData.h"

// One saved bandit camp or spider nest with its garrison.
struct EnemyCityData {
    int HexId = 0;
    int counter = 0;
    std::vector<EnemyUnitData> enemyUnits;

    template <class V>
    void Visit(V& v) {
        v("HexId", HexId);
        v("counter", counter);
        v("enemyUnits", enemyUnits);
    }
};
