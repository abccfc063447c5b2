#pragma once

#include "cities/CityBuildingBase.h"

// City walls: no workers, slow to build; they double the city's defence and raise its
// centre cell's.
class Walls : public CityBuildingBase {
public:
    explicit Walls(PlayerCity* owner);
    int GetBuildPrice(CommonAssets::Resources type) override;
    std::string GetBonusInfo() override;

    static constexpr int MaterialsPrice = 400;
    static constexpr int GoldPrice = 300;

private:
    std::string bonusInfo;
};
