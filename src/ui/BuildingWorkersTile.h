#pragma once

#include "engine/Component.h"

class CityBuildingBase;

// The workers icon of a city panel entry: a click switches the building on or off.
class BuildingWorkersTile : public engine::Component {
public:
    CityBuildingBase* parent = nullptr;
    int index = 0;

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerClick(const engine::PointerEvent& e) override;
};
