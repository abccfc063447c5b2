#pragma once

#include "engine/Component.h"
#include "units/CreatedUnit.h"

// A scene component that carries a unit order; nothing in the game reads it.
class UnitManage : public engine::Component {
public:
    UnitManage() { runsEachFrame = false; }

    CreatedUnit Unit;
};
