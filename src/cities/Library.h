#pragma once

#include "cities/CityBuildingBase.h"

// A library: one tech point a turn per worker; its price follows the difficulty.
class Library : public CityBuildingBase {
public:
    explicit Library(PlayerCity* owner);
    int GetBuildPrice(CommonAssets::Resources type) override;
    float GetResourceProduction(CommonAssets::Resources type) override;
    std::string GetBonusInfo() override;

    // Materials and gold alike.
    static int PriceFor(CommonAssets::DifficultyLevel difficulty);

private:
    std::string bonusInfo;
};
