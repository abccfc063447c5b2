// The opponents' part of a save.
#include <algorithm>
#include <memory>
#include <string>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/PlayerBase.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "ui/Localization.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/EnemySpiders.h"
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

// A unit without a camp or nest from its record; one off the map is left out.
void LoadCampLessUnit(EnemyPlayerBase& opponent, const EnemyUnitData& record, UnitID type, const std::string& name) {
    if (!Game::GetHex(record.UnitOnHex)) {
        engine::Log::Warning("An opponent unit on cell " + std::to_string(record.UnitOnHex) + " is not on the map; left out.");
        return;
    }
    Unit* unit = opponent.AddCampLessUnit(type, name, record.UnitCount, record.UnitOnHex);
    unit->ActionPoints = record.ActionPoints;
    // The wounded are some of the men, never more.
    unit->UnitWoundedCount = std::clamp(record.Wounded, 0, std::max(unit->UnitCount, 0));
}

}  // namespace

void MapEnemy::Save(SaveData& data) {
    // Lists are replaced whole, so a game without opponents writes them empty.
    SaveOpponent(EnemyPlayer1.get(), data, data.mEnemyCities, data.mEnemyUnits);
    SaveOpponent(EnemySpiders1.get(), data, data.mEnemySpiderCities, data.mEnemySpiderUnits);
}

void MapEnemy::Load(const SaveData& data) {
    // Bandits: camps with their garrisons, then the camp-less units, always as bandits.
    auto bandits = std::make_shared<EnemyPlayerOnMap>();
    bandits->TEAM_NUMBER = 1;
    EnemyPlayer1 = bandits;
    const std::string banditsName = Localization::Get("BanditsName", "Bandits");
    for (size_t i = 0; i < data.mEnemyCities.size(); ++i) {
        const int before = bandits->CityCount();
        bandits->AddCity(data.mEnemyCities[i].HexId, banditsName);
        // A record whose camp could not be placed must not load into another camp.
        if (bandits->CityCount() == before) continue;
        if (CityBase* camp = bandits->GetCity(bandits->CityCount() - 1)) camp->LoadCityData(data, static_cast<int>(i));
    }
    for (const EnemyUnitData& record : data.mEnemyUnits)
        LoadCampLessUnit(*bandits, record, UnitID::ENEMY_BANDIT, Localization::Get("BanditName", "Bandit"));

    // Spiders: nests, then the nest-less spiders with their saved type.
    auto spiders = std::make_shared<EnemySpiders>();
    spiders->TEAM_NUMBER = 1;
    EnemySpiders1 = spiders;
    for (size_t i = 0; i < data.mEnemySpiderCities.size(); ++i) {
        const int before = spiders->CityCount();
        spiders->AddCity(data.mEnemySpiderCities[i].HexId, "Nest");
        if (spiders->CityCount() == before) continue;
        if (CityBase* nest = spiders->GetCity(spiders->CityCount() - 1)) nest->LoadCityData(data, static_cast<int>(i));
    }
    for (const EnemyUnitData& record : data.mEnemySpiderUnits)
        LoadCampLessUnit(*spiders, record,
                         record.UnitType == UnitID::ENEMY_SPIDER2 ? UnitID::ENEMY_SPIDER2 : UnitID::ENEMY_SPIDER,
                         Localization::Get("Spider", "Spider"));
}
