#pragma once

#include "cities/Technology.h"

// The research record of one technology: the points invested so far and its cost.
class TechnologyDeveloped {
public:
    Technology techId = Technology::None;
    float progressState = 0.0f;
    float max = 0.0f;

    // A sliver below the cost counts: sums of many turns' floats may fall just short.
    bool IsDeveloped() const { return progressState >= max - 0.001f; }
};
