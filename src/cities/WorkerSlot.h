#pragma once

#include "engine/Component.h"

class Building;

// The slot marker of a map building: a click switches the slot on or off.
class WorkerSlot : public engine::Component {
public:
    WorkerSlot() { runsEachFrame = false; }

    int TileIndex = 0;
    Building* parentFarm = nullptr;
    int index = 0;

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerEnter(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent& e) override;
};
