#pragma once

#include "cities/Technology.h"

// The research record of one technology.
class TechnologyDeveloped {
public:
    Technology techId = Technology::None;
    float progressState = 0.0f;
    float max = 0.0f;

    bool IsDeveloped() const { return progressState >= max - 0.001f; }
};
