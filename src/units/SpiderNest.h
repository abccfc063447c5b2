#pragma once

#include <vector>

#include "units/EnemyCityBase.h"

// A spider nest: breeds up to six spiders, a queen first, and heals the ones it owns.
class SpiderNest : public EnemyCityBase {
public:
    void PreapreForRemove(bool) override {}
    // Spawns a spider of the given type; each one more in the nest has two men fewer.
    void AddUnit(PlayerBase* player, UnitID unitID) override;
    void UpdateUnitsState() override;
    // Only artillery cannot take a nest.
    bool AttackedByUnit(Unit* enemy) override;

protected:
    std::vector<EnemyCityData>& Records(SaveData& data) const override;
    const std::vector<EnemyCityData>& Records(const SaveData& data) const override;
    UnitID LoadedType(UnitID saved) const override;
    void RecoverUnit(Unit& unit) override;
};
