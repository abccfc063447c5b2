// The opponents' part of a save.
#include "cities/CityBase.h"
#include "core/PlayerBase.h"
#include "core/SaveData.h"
#include "engine/Object.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

namespace {

EnemyUnitData EnemyUnitRecord(const Unit& unit) {
    EnemyUnitData record;
    record.UnitType = unit.unitType;
    record.UnitOnHex = unit.UnitOnHex;
    record.ActionPoints = unit.ActionPoints;
    record.UnitCount = unit.UnitCount;
    record.Wounded = unit.UnitWoundedCount;
    return record;
}

// Each camp or nest appends its own record; then the units without one.
void SaveOpponent(PlayerBase* opponent, SaveData& data, std::vector<EnemyCityData>& places,
                  std::vector<EnemyUnitData>& units) {
    places.clear();
    units.clear();
    if (!opponent) return;
    for (size_t i = 0; i < opponent->mCitys.size(); ++i)
        if (engine::Object* object = opponent->mCitys[i].Get())
            if (CityBase* place = object->GetComponent<CityBase>()) place->SaveCityData(data, static_cast<int>(i));
    for (const auto& unit : opponent->mUnits)
        if (unit) units.push_back(EnemyUnitRecord(*unit));
}

}  // namespace

void MapEnemy::Save(SaveData& data) {
    // Lists are replaced whole, so a game without opponents writes them empty.
    SaveOpponent(EnemyPlayer1.get(), data, data.mEnemyCities, data.mEnemyUnits);
    SaveOpponent(EnemySpiders1.get(), data, data.mEnemySpiderCities, data.mEnemySpiderUnits);
}

void MapEnemy::Load(const SaveData& data) {
    // The bandits (camps by AddCity with "BanditsName", then LoadCityData; camp-less
    // units as ENEMY_BANDIT) and the spiders (nests "Nest", units of their saved type)
    // are rebuilt here once the two opponent players exist; until then a loaded game,
    // like a new one, has no opponents.
}
