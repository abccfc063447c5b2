#pragma once

#include "cities/CityBuildingBase.h"

// The centre every city has from its founding: research and culture whatever its
// workers, and the scouts and settlers it trains. It is never built nor destroyed.
class TownCenter : public CityBuildingBase {
public:
    explicit TownCenter(PlayerCity* owner);
    float GetResourceProduction(CommonAssets::Resources type) override;
};
