#pragma once

#include "cities/CityBuildingBase.h"

// Trains light warriors, and artillery and snipers once Artillery is developed.
class Barracks : public CityBuildingBase {
public:
    explicit Barracks(PlayerCity* owner);
    int GetBuildPrice(CommonAssets::Resources type) override;
    std::string GetBonusInfo() override;
    void reloadAvailableUnits() override;
    bool CanTrain(UnitID type) const override;

    static constexpr int GoldPrice = 150;

private:
    std::string bonusInfo;
};
