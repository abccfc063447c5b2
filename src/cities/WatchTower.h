#pragma once

#include "cities/Building.h"

// A watch tower: while it has a worker, the city sees the cells around it.
class WatchTower : public Building {
public:
    WatchTower();

    // The release over the tower shows it in the tile panel.
    void OnPointerClick(const engine::PointerEvent& e) override;
};
