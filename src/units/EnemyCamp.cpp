/*
 * Keeps a camp stocked with bandits, 20 men for the first unit in an empty camp and 15 for one
 * that joins another.
 */
#include "units/EnemyCamp.h"

#include "core/SaveData.h"
#include "ui/Localization.h"
#include "units/Unit.h"

void EnemyCamp::AddUnit(PlayerBase* player, UnitID) {
    if (player && player != PlayerOwner) SetPlayer(player);
    SpawnUnit(UnitID::ENEMY_BANDIT, Localization::Get("BanditName", "Bandit"), mUnits.empty() ? 20 : 15);
}

void EnemyCamp::UpdateUnitsState() {
    // After the reset to 0, the eleventh update is the next that can spawn.
    if (counter > 10 && mUnits.size() < 2) {
        counter = 0;
        AddUnit(PlayerOwner, UnitID::ENEMY_BANDIT);
    }
}

std::vector<EnemyCityData>& EnemyCamp::Records(SaveData& data) const { return data.mEnemyCities; }
const std::vector<EnemyCityData>& EnemyCamp::Records(const SaveData& data) const { return data.mEnemyCities; }
