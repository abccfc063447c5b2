/*
 * Runs the garrison of an enemy place. The turn update raises the counter, lets the subclass spawn
 * and then restores the units, while during the turn change a cursor walks mUnits and asks the
 * target rule for one cell per unit. Spawning, removal and loading change that same list, so the
 * cursor must be kept in step with it. Loading rebuilds units through the subclass's AddUnit and
 * then overwrites their fresh values with the saved ones.
 */
#include "units/EnemyCityBase.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Game.h"
#include "core/PlayerBase.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/HexTileParent.h"
#include "units/CreatedUnit.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

std::optional<unitAndOrders> EnemyCityBase::PrepareOrderForAUnit() {
    if (UnitOrderIndex < 0 || UnitOrderIndex >= static_cast<int>(mUnits.size())) return std::nullopt;
    Unit* unit = mUnits[static_cast<size_t>(UnitOrderIndex)].get();
    if (!unit || unit->IsRemoved()) return std::nullopt;
    // Whichever unit stands in slot 0 acts as the guard and is held to 3 cells from home, the
    // others to 6.
    const bool shouldStayClose = UnitOrderIndex == 0;
    // The cursor moves on before the order runs, so a unit that dies carrying it out already
    // counts as served.
    UnitOrderIndex += 1;
    return PrepareOrderForAUnitInternal(unit, HexId, shouldStayClose);
}

void EnemyCityBase::RemoveUnit(Unit* unit, bool beforeSceneReload) {
    // The search needs the unit still listed, so it comes before the base call. With the cursor at
    // 2, losing slot 0 or 1 sets it to 1, where the next unserved unit then stands.
    for (size_t k = 0; k < mUnits.size(); ++k)
        if (mUnits[k].get() == unit && static_cast<int>(k) < UnitOrderIndex) UnitOrderIndex -= 1;
    CityBase::RemoveUnit(unit, beforeSceneReload);
}

void EnemyCityBase::ClearUnitsPointers() {
    for (auto& unit : mUnits)
        if (unit) {
            unit->PrepareToDestroy(false);
            Unit::Retire(std::move(unit));
        }
    mUnits.clear();
}

bool EnemyCityBase::IsCautious(const Unit& unit) {
    // A fight on turn 10 still counts on turn 12, but no longer on turn 13.
    return Game::GetTourNumber() - unit.TourLastTimeFighted < 3 || unit.IsTooWounded();
}

unitAndOrders EnemyCityBase::PrepareOrderForAUnitInternal(Unit* unit, int HexMapIndex, bool shouldStayClose) {
    unitAndOrders order;
    order.unit = unit;
    order.unitActions = UnitActions::Moving;
    order.started = false;
    order.Tile = unit ? unit->UnitOnHex : 0;
    if (!unit) return order;
    const HexTileParent* here = Game::GetHex(unit->UnitOnHex);
    if (!here) return order;

    const bool cautious = IsCautious(*unit);
    std::vector<HexTileParent*> candidates = here->GetRoundHexes2();
    int target = -1;
    // Walking from the back keeps the indices still to be visited valid after an erase at k.
    for (int k = static_cast<int>(candidates.size()) - 1; k >= 0; --k) {
        const HexTileParent* cell = candidates[static_cast<size_t>(k)];
        const int index = cell->tileIndex;
        bool remove = !cell->CanGo() || MapEnemy::AnyAllayOfPlayerOnTile(unit, index, false);
        if (!remove) {
            CityBase* city = nullptr;
            if (MapEnemy::AnyEnemyOfPlayerOnTile(unit, index) || MapEnemy::IsEnemyCityCenter(unit, index, city)) {
                if (!cautious) {
                    // Cells below k stay unfiltered after the break, but the roaming cell is used
                    // only when there is no target.
                    target = index;
                    break;
                }
                // A cautious unit loses foe cells from the list altogether, so it cannot roam into
                // a fight either.
                remove = true;
            }
        }
        if (remove) candidates.erase(candidates.begin() + k);
    }

    int roam = unit->UnitOnHex;
    // The last remaining cell is never the roaming choice. It is drawn even when a target
    // was found, so every later draw of the turn change comes out the same either way.
    const int count = static_cast<int>(candidates.size());
    // With one cell or none left, the unit keeps its own cell as the roaming choice.
    if (count >= 2) roam = candidates[static_cast<size_t>(engine::Random::Range(0, count - 1))]->tileIndex;

    const int chosen = target >= 0 ? target : roam;
    if (HexMapIndex == -1) {
        order.Tile = chosen;
        return order;
    }
    const int reach = shouldStayClose ? 3 : 6;
    // The distance is taken from where the unit stands, not from its target. With a reach of 6, a
    // unit 6 cells out still follows its choice, while one 7 cells out is sent home even with a
    // foe beside it.
    const bool nearHome = HexTileParent::EstimateHexDistanceOfTwoHexes(unit->UnitOnHex, HexMapIndex) <= reach;
    order.Tile = nearHome ? chosen : HexMapIndex;
    return order;
}

void EnemyCityBase::NextTour() {
    counter += 1;
    // Spawning comes before recovery, so a unit made in this update passes through RecoverUnit
    // too.
    UpdateUnitsState();
    for (auto& unit : mUnits)
        if (unit && !unit->IsRemoved()) RecoverUnit(*unit);
}

void EnemyCityBase::RecoverUnit(Unit& unit) {
    if (unit.UnitWoundedCount > 0) unit.UnitWoundedCount -= 1;
    unit.ActionPoints = unit.MaxActionPoints();
}

Unit* EnemyCityBase::SpawnUnit(UnitID type, const std::string& name, int men) {
    CreatedUnit order;
    order.Initialize(type, name, men);
    order.HexId = HexId;
    const HexTileParent* hex = Game::GetHex(HexId);
    order.spawnPosition = hex && hex->hexGameObject ? hex->Position() : HexTileParent::GetSpawnPosition(HexId);
    // The list owns the unit. The returned pointer survives growth of the vector, since only the
    // owning pointers move.
    mUnits.push_back(std::make_unique<Unit>(this, PlayerOwner, order));
    return mUnits.back().get();
}

void EnemyCityBase::SaveCityData(SaveData& data, int idx) {
    EnemyCityData record;
    record.HexId = HexId;
    record.counter = counter;
    for (const auto& unit : mUnits) {
        if (!unit) continue;
        EnemyUnitData u;
        u.UnitType = unit->unitType;
        u.UnitOnHex = unit->UnitOnHex;
        u.ActionPoints = unit->ActionPoints;
        u.UnitCount = unit->UnitCount;
        u.Wounded = unit->UnitWoundedCount;
        u.CityIndex = idx;
        record.enemyUnits.push_back(u);
    }
    // The record is appended, while LoadCityData looks it up by idx, so places must be saved in
    // index order into a list that starts empty.
    Records(data).push_back(std::move(record));
}

void EnemyCityBase::LoadCityData(const SaveData& data, int idx) {
    const std::vector<EnemyCityData>& records = Records(data);
    if (idx < 0 || idx >= static_cast<int>(records.size())) {
        engine::Log::Warning("LoadCityData: no record " + std::to_string(idx));
        return;
    }
    const EnemyCityData& record = records[static_cast<size_t>(idx)];
    counter = record.counter;
    for (const EnemyUnitData& saved : record.enemyUnits) {
        const size_t before = mUnits.size();
        AddUnit(PlayerOwner, LoadedType(saved.UnitType));
        // If AddUnit added nothing, back() would be an earlier unit, and this record would
        // overwrite it.
        if (mUnits.size() == before || !mUnits.back()) continue;
        Unit& unit = *mUnits.back();
        unit.ActionPoints = saved.ActionPoints;
        // The men are set first because the clamp below reads UnitCount: with 12 men, a saved 20
        // wounded becomes 12.
        unit.InitUnitCount(saved.UnitCount);
        // A save is outside input: the wounded are some of the men, never more.
        unit.UnitWoundedCount = std::clamp(saved.Wounded, 0, std::max(unit.UnitCount, 0));
        if (Game::GetHex(saved.UnitOnHex)) {
            unit.UnitOnHex = saved.UnitOnHex;
        } else {
            engine::Log::Warning("LoadCityData: unit cell " + std::to_string(saved.UnitOnHex) + " is not on the map; it stays at home.");
        }
        unit.CityOwner = this;
        engine::Vector3 at = HexTileParent::GetSpawnPosition(unit.UnitOnHex);
        at.z = unit.GetPosition().z;
        unit.SetPosition(at);
    }
}
