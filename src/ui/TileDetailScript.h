#pragma once

#include "engine/Component.h"

// The tile panel's deconstruct control: a click tears the shown building down.
class TileDetailScript : public engine::Component {
public:
    TileDetailScript() { runsEachFrame = false; }

    void DestroyBuildingClicked();
};
