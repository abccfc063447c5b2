/*
 * Breeds spiders in a nest at a pace that slows as the nest fills, and restores the nest's units
 * bit by bit.
 */
#include "units/SpiderNest.h"

#include "core/SaveData.h"
#include "ui/Localization.h"
#include "units/Unit.h"

void SpiderNest::AddUnit(PlayerBase* player, UnitID unitID) {
    if (player && player != PlayerOwner) SetPlayer(player);
    const int n = static_cast<int>(mUnits.size());
    // Counted before the spawn: the first spider has 20 men, the sixth 20 - 2 * 5 = 10.
    SpawnUnit(unitID, Localization::Get("Spider", "Spider"), 20 - 2 * n);
}

void SpiderNest::UpdateUnitsState() {
    const int n = static_cast<int>(mUnits.size());
    // An empty nest needs a counter of at least 1, one with two spiders at least 7; six spiders
    // stop the breeding.
    if (n <= 5 && counter > 3 * n) {
        counter = 0;
        AddUnit(PlayerOwner, n == 0 ? UnitID::ENEMY_SPIDER2 : UnitID::ENEMY_SPIDER);
    }
}

bool SpiderNest::AttackedByUnit(Unit* enemy) { return enemy && enemy->unitType == UnitID::UNIT_ARTILERY; }

std::vector<EnemyCityData>& SpiderNest::Records(SaveData& data) const { return data.mEnemySpiderCities; }
const std::vector<EnemyCityData>& SpiderNest::Records(const SaveData& data) const { return data.mEnemySpiderCities; }

UnitID SpiderNest::LoadedType(UnitID saved) const {
    // Only spider types breed here; anything else in a save comes back as a spider.
    return saved == UnitID::ENEMY_SPIDER2 ? UnitID::ENEMY_SPIDER2 : UnitID::ENEMY_SPIDER;
}

// Below full strength this adds one man and cures another: 10 men with 3 wounded become 11 with 2.
void SpiderNest::RecoverUnit(Unit& unit) {
    if (unit.UnitWoundedCount > 0) unit.UnitWoundedCount -= 1;
    unit.Heal(1);
    unit.ActionPoints = unit.MaxActionPoints();
}
