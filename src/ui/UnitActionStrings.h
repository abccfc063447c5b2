#pragma once

#include <string>

#include "units/UnitActions.h"

// The labels of the unit actions.
class UnitActionStrings {
public:
    static std::string GetActionText(UnitActions iAction);
};
