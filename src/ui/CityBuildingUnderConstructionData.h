#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerCity;

// The cancel data of a construction's entry in the city panel: which construction of
// which city the cancel control ends.
class CityBuildingUnderConstructionData : public engine::Component {
public:
    // Weak: an entry that outlives its city cancels nothing.
    engine::Handle<PlayerCity> OwnerCity;
    int buildingID = -1;

    void DestroyBuildingClicked();
};
