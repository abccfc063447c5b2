// The production queue of a city building: orders placed, advanced by the building's
// workers, delivered as units, cancelled with a refund or hurried; and its save record.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "core/CityBuildingData.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"
#include "units/UnitBase.h"
#include "ui/CityMenu.h"

namespace {

// Indices come from panel controls, so both ends are checked; an empty queue accepts none.
bool IsQueueIndex(const std::vector<CreatedUnit>& queue, int index) {
    return index >= 0 && static_cast<size_t>(index) < queue.size();
}

}  // namespace

bool CityBuildingBase::CantAddMoreToProduction() const {
    if (!buildingEnabled) {
        NotificationText::InformUser(NotificationType::BUILDING_HAS_NO_WORKERS, UnitID::INVALID);
        return true;
    }
    // With a limit of 3, a queue of two still takes an order and a queue of three does not.
    return static_cast<int>(unitsInProduction.size()) >= MaxOrdersInProduction;
}

bool CityBuildingBase::AddUnitToProduction(const CreatedUnit& unitID) {
    if (CantAddMoreToProduction()) {
        Game::UnableToCreateUnit();
        return false;
    }
    // The order is queued before the city redistributes, because GetBlockedWorkers counts men from
    // the queue.
    unitsInProduction.push_back(unitID);
    // The order's men stop working from now on.
    if (OwnerCity) OwnerCity->DistributeNewPopulationToAllBuildings();
    return true;
}

void CityBuildingBase::NextTour() {
    if (unitsInProduction.empty()) return;
    // A building without worker places (walls) has no staff to train with.
    const float ratio =
        MaxSlotWorkers > 0 ? static_cast<float>(CurrentWorkersCount) / static_cast<float>(MaxSlotWorkers) : 0.0f;
    // Runs from back to front because DeliverOrder erases the finished order. Only later orders
    // shift, and those have already had their turn.
    for (int i = static_cast<int>(unitsInProduction.size()) - 1; i >= 0; --i) {
        CreatedUnit& order = unitsInProduction[static_cast<size_t>(i)];
        order.Update(ratio);
        if (order.isComplete) {
            // The reference to the order is invalid after this call, so it must not be read again
            // in this pass.
            DeliverOrder(i);
            NotificationText::InformUser(NotificationType::NEW_UNIT_CREATED, UnitID::INVALID);
        }
    }
}

// The caller must pass a valid index; there is no check here.
void CityBuildingBase::DeliverOrder(int unitIndex) {
    // A copy, because the erase below destroys the queued order while its unitCount is still
    // needed.
    const CreatedUnit order = unitsInProduction[static_cast<size_t>(unitIndex)];
    if (Game::myPlayer) Game::myPlayer->AddUnit(OwnerCity, order);
    unitsInProduction.erase(unitsInProduction.begin() + unitIndex);
    // The men leave the town with their unit: an order of 20 lowers the population by 20. The
    // order is already out of the queue, so GetBlockedWorkers no longer counts them.
    if (OwnerCity) OwnerCity->AddPopulation(-order.unitCount);
}

void CityBuildingBase::CancelUnitBuild(int unitIndex) {
    if (!IsQueueIndex(unitsInProduction, unitIndex)) return;
    // The refund is taken from the order itself, so it has to come before the erase.
    unitsInProduction[static_cast<size_t>(unitIndex)].TryRefound();
    unitsInProduction.erase(unitsInProduction.begin() + unitIndex);
    // The order's men go back to work.
    if (OwnerCity) OwnerCity->DistributeNewPopulationToAllBuildings();
    CityMenu::UpdatCurrentData(true);
    MainBar::UpdateLabels();
}

void CityBuildingBase::OnSpeedUpClicked(int unitIndex) {
    if (!IsQueueIndex(unitsInProduction, unitIndex)) return;
    const CreatedUnit& order = unitsInProduction[static_cast<size_t>(unitIndex)];
    // Size and progress are copied first, since DeliverOrder erases the order that the reference
    // points to and the penalty needs both.
    const int men = order.unitCount;
    const float percent = order.percentComplete;
    DeliverOrder(unitIndex);
    if (OwnerCity) OwnerCity->AddPenaltyForSpeedUp(men, percent);
    CityMenu::UpdatCurrentData(true);
}

// Worker counts are not stored, and an order keeps only its type, progress and size; Load sets up
// the rest again.
void CityBuildingBase::Save(CityBuildingData& buildingData) const {
    buildingData.cityBuildingType = CreateUnicalID;
    buildingData.MaxSlotWorkers = MaxSlotWorkers;
    buildingData.buildingEnabled = buildingEnabled;
    buildingData.BuildingProgress = BuildingProgress;
    buildingData.MaxConstructionWorkers = MaxConstructionWorkers;
    // Without this, a record used twice would hold the orders of both saves.
    buildingData.mCreatingUnits.clear();
    for (const CreatedUnit& order : unitsInProduction)
        buildingData.mCreatingUnits.push_back({order.unitID, order.percentComplete, order.unitCount});
}

// The saved kind is not read here, so the building must already be of that kind for CanTrain to
// judge its orders. OwnerCity must be set beforehand too, or orders get no spawn position or HexId
// from the city.
void CityBuildingBase::Load(const CityBuildingData& buildingData) {
    MaxSlotWorkers = buildingData.MaxSlotWorkers;
    buildingEnabled = buildingData.buildingEnabled;
    BuildingProgress = buildingData.BuildingProgress;
    MaxConstructionWorkers = buildingData.MaxConstructionWorkers;
    unitsInProduction.clear();
    for (const CreatingUnitData& saved : buildingData.mCreatingUnits) {
        // A save is outside input: an order this kind never trains is dropped, and a size or
        // progress out of its range is brought into it.
        if (!CanTrain(saved.unitType)) {
            engine::Log::Warning("A saved order of unit type " + std::to_string(static_cast<int>(saved.unitType)) +
                                 " cannot be trained in " + BuildingName + "; it is dropped.");
            continue;
        }
        // A saved size of 0 becomes 1, and one above the type's maximum becomes that maximum.
        // std::clamp needs that maximum to be at least 1.
        const int men = std::clamp(saved.unitSize, 1, CreatedUnit::UnitMaxSize(saved.unitType));
        // NaN is tested separately because it compares false with both bounds and would pass
        // through clamp unchanged.
        const float progress = std::isnan(saved.progress) ? 0.0f : std::clamp(saved.progress, 0.0f, 100.0f);
        CreatedUnit order;
        order.Initialize(saved.unitType, UnitBase::GetUnitName(saved.unitType), men);
        // Set after Initialize, so the saved progress stands whatever Initialize puts there.
        order.percentComplete = progress;
        if (OwnerCity) {
            if (engine::Object* cityObject = OwnerCity->Owner()) order.spawnPosition = cityObject->Position();
            order.HexId = OwnerCity->HexId;
        }
        unitsInProduction.push_back(order);
    }
}
