#pragma once

#include <string>

#include "units/EnemyPlayerBase.h"

// The spiders: nests in forest or ruins whose units only walk, fighting where they meet foes.
class EnemySpiders : public EnemyPlayerBase {
public:
    // The cell keeps its terrain and gets a nest in full forest or in ruins.
    void AddCity(int hexId, std::string name) override;

protected:
    void BeginOrder(unitAndOrders& current, Unit& unit) override;
    bool IsOrderDone(const Unit& unit) const override;
};
