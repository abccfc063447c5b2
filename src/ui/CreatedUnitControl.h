#pragma once

#include "engine/Component.h"

class CityBuildingBase;

// The controls of a queued unit order's row in the city panel: cancel and speed up.
class CreatedUnitControl : public engine::Component {
public:
    CityBuildingBase* building = nullptr;
    int UnitIndex = 0;

    void OnCancleClicked();
    void OnSpeedUpClicked();
};
