#pragma once

#include <string>

#include "units/EnemyPlayerBase.h"

// The bandits: camps on desert cells whose units shoot at foes in their way or walk.
class EnemyPlayerOnMap : public EnemyPlayerBase {
public:
    // The cell becomes desert and gets a camp.
    void AddCity(int hexId, std::string name) override;
    // Shoots at a foe on the first cell of the path, or walks the path.
    void AttackOrMove(unitAndOrders& current);

protected:
    void BeginOrder(unitAndOrders& current, Unit& unit) override;
    bool IsOrderDone(const Unit& unit) const override;
};
