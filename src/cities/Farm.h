#pragma once

#include "cities/Building.h"

// A farm: its workers grow food by the season's multiplier.
class Farm : public Building {
public:
    Farm();

    int GetFoodProduction() override;
};
