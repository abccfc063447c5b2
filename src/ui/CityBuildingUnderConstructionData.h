#pragma once

#include "engine/Component.h"

class PlayerCity;

// The cancel data of a construction's entry in the city panel: which construction of
// which city the cancel control ends.
class CityBuildingUnderConstructionData : public engine::Component {
public:
    PlayerCity* OwnerCity = nullptr;
    int buildingID = -1;

    void DestroyBuildingClicked();
};
