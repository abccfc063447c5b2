#pragma once

#include <vector>

#include "units/EnemyCityBase.h"

// A bandit camp: breeds bandits, at most two at a time, and sends them out each turn.
class EnemyCamp : public EnemyCityBase {
public:
    // Spawns a bandit into the camp; the type asked for does not matter.
    void AddUnit(PlayerBase* player, UnitID unitID) override;
    void UpdateUnitsState() override;
    // Every assault takes a camp.
    bool AttackedByUnit(Unit*) override { return false; }

protected:
    std::vector<EnemyCityData>& Records(SaveData& data) const override;
    const std::vector<EnemyCityData>& Records(const SaveData& data) const override;
    UnitID LoadedType(UnitID) const override { return UnitID::ENEMY_BANDIT; }
};
