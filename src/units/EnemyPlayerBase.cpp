#include "units/EnemyPlayerBase.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "map/CommonAssets.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/PathFind.h"
#include "map/WorldCreator.h"
#include "ui/UnitPanel.h"
#include "units/CreatedUnit.h"
#include "units/EnemyCityBase.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

EnemyPlayerBase::EnemyPlayerBase() { TEAM_NUMBER = 1; }
EnemyPlayerBase::~EnemyPlayerBase() = default;

CityBase* EnemyPlayerBase::GetCity(int id) { return GetEnemyCity(id); }

EnemyCityBase* EnemyPlayerBase::GetEnemyCity(int id) {
    if (id < 0 || id >= CityCount()) return nullptr;
    engine::Object* object = mCitys[static_cast<size_t>(id)].Get();
    return object ? object->GetComponent<EnemyCityBase>() : nullptr;
}

int EnemyPlayerBase::IndexOfCity(const CityBase* city) {
    if (!city) return -1;
    for (int i = 0; i < CityCount(); ++i)
        if (GetEnemyCity(i) == city) return i;
    return -1;
}

bool EnemyPlayerBase::UnitMovedATile(int, Unit* iUnit) {
    if (!iUnit) return false;
    iUnit->CheckUnitVisible(-1);
    return iUnit->ActionPoints > 0;
}

void EnemyPlayerBase::PrepareMovesForNextTour() {
    order.reset();
    ActualCity = 0;
    ActualUnit = 0;
    for (int i = 0; i < CityCount(); ++i)
        if (EnemyCityBase* camp = GetEnemyCity(i)) camp->PrepareForNewOrders();
    order = GetNextOrder();
}

std::optional<unitAndOrders> EnemyPlayerBase::GetNextOrder() {
    // Camps may fall while the orders run: every index is checked as it is used.
    while (ActualCity >= 0 && ActualCity < CityCount()) {
        if (EnemyCityBase* camp = GetEnemyCity(ActualCity))
            if (std::optional<unitAndOrders> next = camp->PrepareOrderForAUnit()) return next;
        ActualCity += 1;
    }
    while (ActualUnit >= 0 && ActualUnit < static_cast<int>(mUnits.size())) {
        Unit* unit = mUnits[static_cast<size_t>(ActualUnit)].get();
        ActualUnit += 1;
        if (unit && !unit->IsRemoved()) return EnemyCityBase::PrepareOrderForACityLessUnit(unit);
    }
    return std::nullopt;
}

bool EnemyPlayerBase::UpdateAI(float dt) {
    if (!order) return true;
    Unit* unit = order->unit.Get();
    // The order's unit died since the order was made: on to the next one.
    if (!unit) {
        order = GetNextOrder();
        return false;
    }
    if (order->started) {
        {
            Unit::UpdateScope scope;
            unit->Update(dt);
        }
        Unit* still = order->unit.Get();
        if (still && !IsOrderDone(*still) && ++order->frames > MaxOrderFrames) {
            engine::Log::Warning("Enemy unit " + still->Name + " could not finish its order; it stops.");
            AbandonOrder(*still);
            still = nullptr;
        }
        if (!still || IsOrderDone(*still)) order = GetNextOrder();
        return false;
    }

    order->started = true;
    if (order->unitActions != UnitActions::Moving) return false;
    // A unit with no points left stays put (a winter spider queen has none): a step
    // would leave it in debt.
    if (unit->ActionPoints <= 0) {
        order = GetNextOrder();
        return false;
    }
    unit->MovePathOverHex.clear();
    PathFind finder;
    finder.FindPath(unit->UnitOnHex, order->Tile, unit);
    if (unit->MovePathOverHex.empty()) {
        order = GetNextOrder();
        return false;
    }
    BeginOrder(*order, *unit);
    return false;
}

void EnemyPlayerBase::AbandonOrder(Unit& unit) {
    // The unit stands where it last arrived, idle, as after a walk that could go no further.
    unit.IsMoving = false;
    unit.IsFighting = false;
    unit.IsAttackingFromDistance = false;
    unit.FightStarted = false;
    unit.FightWasLost = false;
    unit.FightTime = 0.0f;
    if (Unit* foe = unit.mEnemyDuringFight.Get()) foe->SetFightingInScript(false, nullptr);
    unit.mEnemyDuringFight.Reset();
    unit.mCityDuringFight.Reset();
    unit.MovePathOverHex.clear();
    unit.SetFightingInScript(false, nullptr);
    unit.SetFiguresRunning(false);
    unit.SetPendingAction(UnitActions::Idle);
    const HexTileParent* hex = Game::GetHex(unit.UnitOnHex);
    engine::Vector3 at = hex && hex->hexGameObject ? hex->Position() : HexTileParent::GetSpawnPosition(unit.UnitOnHex);
    at.z = unit.GetPosition().z;
    unit.SetPosition(Unit::GetPositionBasedOnTilePos(at, unit.PositionUnitOnTile));
    UnitMoveEnded(unit.UnitOnHex, &unit);
}

bool EnemyPlayerBase::DropUnseenMoveOntoAlly(const unitAndOrders& current, Unit& unit) {
    // The unit itself does not block its own move (its stale walk may name the target).
    if (!MapEnemy::AnyAllayOfPlayerOnTile(&unit, current.Tile, true)) return false;
    engine::Log::Info("Enemy unit is trying to move to a tile occupied by an ally unit");
    order = GetNextOrder();
    return true;
}

void EnemyPlayerBase::CityWasAttackedAndLost(CityBase* city) {
    const int index = IndexOfCity(city);
    if (index < 0) return;
    // The garrison lives on without a camp. A camp may fall while this turn change's
    // orders run: those of its units that had their order go in front of the camp-less
    // units already served, the others after them, so each still moves exactly once.
    const auto* camp = dynamic_cast<const EnemyCityBase*>(city);
    const int size = static_cast<int>(city->mUnits.size());
    int served = 0;
    if (index < ActualCity)
        served = size;
    else if (index == ActualCity && camp)
        served = std::clamp(camp->UnitOrderIndex, 0, size);
    std::vector<std::unique_ptr<Unit>> done;
    for (int k = 0; k < size; ++k) {
        std::unique_ptr<Unit>& unit = city->mUnits[static_cast<size_t>(k)];
        if (!unit) continue;
        if (k < served)
            done.push_back(std::move(unit));
        else
            mUnits.push_back(std::move(unit));
    }
    const int front = static_cast<int>(done.size());
    mUnits.insert(mUnits.begin(), std::make_move_iterator(done.begin()), std::make_move_iterator(done.end()));
    if (ActualUnit >= 0) ActualUnit += front;
    city->mUnits.clear();
    city->ClearUnitsPointers();
    RemoveCity(index, false);
    // The camps after it close up: the one being served goes on where it was.
    if (index < ActualCity) ActualCity -= 1;
}

void EnemyPlayerBase::NextTourUpdate() {
    for (int i = 0; i < CityCount(); ++i)
        if (EnemyCityBase* camp = GetEnemyCity(i)) camp->NextTour();
    for (auto& unit : mUnits) {
        if (!unit || unit->IsRemoved()) continue;
        if (unit->UnitWoundedCount > 0) unit->UnitWoundedCount -= 1;
        unit->ActionPoints = unit->MaxActionPoints();
    }
}

std::vector<int> EnemyPlayerBase::GetUnitsOnTile(int index) const {
    std::vector<int> found;
    for (size_t i = 0; i < mUnits.size(); ++i)
        if (mUnits[i] && !mUnits[i]->IsRemoved() && mUnits[i]->UnitOnHex == index) found.push_back(static_cast<int>(i));
    for (size_t c = 0; c < mCitys.size(); ++c)
        if (engine::Object* object = mCitys[c].Get())
            if (auto* camp = object->GetComponent<EnemyCityBase>())
                for (const auto& unit : camp->mUnits)
                    if (unit && !unit->IsRemoved() && unit->UnitOnHex == index) found.push_back(static_cast<int>(c));
    return found;
}

std::vector<Unit*> EnemyPlayerBase::GetUnitsObjOnTile(int index, bool checkUnitsDestination) const {
    std::vector<Unit*> found;
    for (const auto& unit : mUnits)
        if (unit && !unit->IsRemoved() && unit->UnitOnHex == index) found.push_back(unit.get());
    for (const auto& handle : mCitys)
        if (engine::Object* object = handle.Get())
            if (auto* camp = object->GetComponent<EnemyCityBase>())
                for (const auto& unit : camp->mUnits)
                    if (unit && !unit->IsRemoved() &&
                        (unit->UnitOnHex == index || (checkUnitsDestination && unit->GetDestination() == index)))
                        found.push_back(unit.get());
    return found;
}

void EnemyPlayerBase::ListUnitsOnMap(std::vector<Unit*>& units) const {
    for (const auto& unit : mUnits)
        if (unit && !unit->IsRemoved()) units.push_back(unit.get());
    for (const auto& handle : mCitys)
        if (engine::Object* object = handle.Get())
            if (auto* camp = object->GetComponent<EnemyCityBase>())
                for (const auto& unit : camp->mUnits)
                    if (unit && !unit->IsRemoved()) units.push_back(unit.get());
}

void EnemyPlayerBase::RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload) {
    if (!unit) return;
    // The opponents' panel does not go on telling of a unit that is gone.
    if (!beforeSceneReload && UnitPanel::mShownEnemyUnit == unit) UnitPanel::ShowEnemyUnitDetails(nullptr, false);
    // The camp-less list closes up over the unit as a camp's does: every unit after it
    // still gets its order of this turn change.
    if (const int k = IndexOfUnit(unit); k >= 0 && k < ActualUnit) ActualUnit -= 1;
    // Every camp is asked, not only the unit's home: its handle may already read empty.
    for (int i = 0; i < CityCount(); ++i)
        if (EnemyCityBase* camp = GetEnemyCity(i)) camp->RemoveUnit(unit, beforeSceneReload);
    if (IndexOfUnit(unit) >= 0) PlayerBase::RemoveUnit(unit, inBattle, beforeSceneReload);
}

bool EnemyPlayerBase::IsThisPlaceOKForCitySettle(HexTileParent* hexTile) {
    if (!hexTile || hexTile->TerrainType == 0) return false;
    const HexTile* tile = hexTile->hexTile.Get();
    return !(tile && tile->HasFeature(CommonAssets::MapFeatures::Ruins));
}

void EnemyPlayerBase::RemoveCity(CityBase* city) {
    const int index = IndexOfCity(city);
    if (index >= 0) PlayerBase::RemoveCity(index, false);
}

void EnemyPlayerBase::ClearAll(bool beforeSceneReload) {
    for (int i = 0; i < CityCount(); ++i)
        if (EnemyCityBase* camp = GetEnemyCity(i)) camp->ClearUnits(beforeSceneReload);
    for (int i = CityCount() - 1; i >= 0; --i) PlayerBase::RemoveCity(i, beforeSceneReload);
}

std::vector<Unit*> EnemyPlayerBase::AllUnits() const {
    std::vector<Unit*> all;
    ListUnitsOnMap(all);
    return all;
}

Unit* EnemyPlayerBase::AddCampLessUnit(UnitID type, const std::string& name, int men, int hexId) {
    CreatedUnit unitOrder;
    unitOrder.Initialize(type, name, men);
    unitOrder.HexId = hexId;
    const HexTileParent* hex = Game::GetHex(hexId);
    unitOrder.spawnPosition = hex && hex->hexGameObject ? hex->Position() : HexTileParent::GetSpawnPosition(hexId);
    mUnits.push_back(std::make_unique<Unit>(nullptr, this, unitOrder));
    return mUnits.back().get();
}

EnemyCityBase* EnemyPlayerBase::CreatePlaceObject(const std::string& templatePath, int hexId,
                                                  const char* missingComponentLine) {
    engine::Object* object = engine::Resources::Instantiate(templatePath, WorldCreator::GetTileLocation(hexId));
    if (!object) {
        engine::Log::Error("The template " + templatePath + " could not be instantiated.");
        return nullptr;
    }
    auto* place = object->GetComponent<EnemyCityBase>();
    if (!place) {
        // A listed object without its camp would count for the win test for ever.
        engine::Log::Error(missingComponentLine);
        engine::Destroy(object);
        return nullptr;
    }
    mCitys.emplace_back(object);
    object->SetActive(true);
    return place;
}
