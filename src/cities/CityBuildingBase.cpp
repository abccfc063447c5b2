/*
 * Holds the behaviour city buildings share: construction progress and its refund, worker counts,
 * default prices, and the release of panel objects. UpdateConstruction raises BuildingProgress
 * towards 100, and TryRefound works out its payment from the same figure. Worker counts depend on
 * buildingEnabled and on unitsInProduction, whose men still count while the building is switched
 * off. Price icons are made hidden by MakeBuildCostIcons and shown later by FillBuildCost. Panel
 * objects are reached through handles that are tested before use, since an object may be gone
 * while its handle remains.
 */
#include "cities/CityBuildingBase.h"

#include <algorithm>
#include <utility>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "ui/MainBar.h"

namespace {

// Every resource a building may cost, in value order.
constexpr CommonAssets::Resources PricedResources[] = {CommonAssets::BuildingMaterials, CommonAssets::TechPoints,
                                                       CommonAssets::CulturePoints, CommonAssets::Alloys,
                                                       CommonAssets::Gold};

// Detaching and hiding come first, so the object has left its parent whenever Destroy takes
// effect. The pointer must not be null; callers test it.
void DetachHideAndDestroy(engine::Object* object) {
    object->SetParent(nullptr);
    object->SetActive(false);
    engine::Destroy(object);
}

// A negative amount shrinks the entry. A null entry, or one without a rect, is left alone.
void GrowHeight(engine::Object* entry, float by) {
    if (engine::ui::UiRect* rect = entry ? engine::ui::UiRect::Of(entry) : nullptr)
        rect->SetHeight(rect->Height() + by);
}

}  // namespace

// ---- Per kind ----

void CityBuildingBase::FillBuildCost(engine::Object* parent) {
    for (const auto& handle : BuildingCostIcons) {
        engine::Object* icon = handle.Get();
        if (!icon) continue;
        icon->SetLocalPosition({0.0f, 0.0f, 0.0f});
        icon->SetParent(parent);
        if (engine::ui::UiRect* rect = engine::ui::UiRect::Of(icon)) rect->SetPivot({1.0f, 0.5f});
        icon->SetActive(true);
    }
}

// A kind that does not override this is free: its refund adds zero of each resource.
int CityBuildingBase::GetBuildPrice(CommonAssets::Resources) { return 0; }

float CityBuildingBase::GetResourceProduction(CommonAssets::Resources) { return 0.0f; }

std::string CityBuildingBase::GetWorkersInfo(engine::Color& iColor) {
    iColor = CurrentWorkersCount >= MaxSlotWorkers ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                                   : engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
    return std::to_string(CurrentWorkersCount) + " / " + std::to_string(MaxSlotWorkers);
}

std::string CityBuildingBase::GetBonusInfo() { return std::string(); }

// GetBuildPrice is virtual, so a call from this base class's constructor would print 0. The figure
// is written once, when the icon is made.
void CityBuildingBase::MakeBuildCostIcons() {
    const std::pair<const std::string*, CommonAssets::Resources> icons[] = {
        {&CommonAssets::CostBuildingMaterial, CommonAssets::BuildingMaterials},
        {&CommonAssets::CostGold, CommonAssets::Gold},
    };
    for (const auto& [templatePath, resource] : icons) {
        if (templatePath->empty()) continue;
        engine::Object* icon = engine::Resources::Instantiate(*templatePath);
        if (!icon) continue;
        if (engine::Object* text = icon->FindChild("Canvas/text"))
            if (auto* label = text->GetComponentInChildren<engine::ui::Label>(true))
                label->SetText(std::to_string(GetBuildPrice(resource)));
        icon->SetActive(false);
        BuildingCostIcons.emplace_back(icon);
    }
}

// ---- Construction ----

bool CityBuildingBase::UpdateConstruction() {
    // With effort 1 and 10 workers a call adds 1 * (10 * 5) = 50, so two calls finish a new
    // building. The cap keeps progress at exactly 100, and no workers means no progress.
    BuildingProgress =
        std::min(100.0f, BuildingProgress + BuildingConstructionEffort * static_cast<float>(WorkersBuilding * 5));
    return BuildingProgress >= 100.0f;
}

// A price of 200 at progress 25 gives back 200 * 0.01 * 75 = 150. Progress is left unchanged, so
// call this once per cancelled construction.
void CityBuildingBase::TryRefound() {
    if (BuildingProgress >= 100.0f) return;
    Player* player = Game::myPlayer.get();
    if (!player) return;
    for (CommonAssets::Resources resource : PricedResources)
        player->AddResource(resource,
                            static_cast<float>(GetBuildPrice(resource)) * 0.01f * (100.0f - BuildingProgress));
    MainBar::UpdateLabels();
}

void CityBuildingBase::ToggleEnableSlot(int) {
    // The flag flips first because the icon update reads it and GetMaximumWorkersInBuilding
    // answers 0 while it is off.
    buildingEnabled = !buildingEnabled;
    UpdateBuildingEnableIcon();
    if (OwnerCity) OwnerCity->DistributeNewPopulationToAllBuildings();
}

// ---- Workers ----

void CityBuildingBase::SetWorkersToSlot(int workers) { CurrentWorkersCount = workers; }

// All or nothing: with 45 of 50 places taken, 5 more are accepted but 6 are refused as a whole.
bool CityBuildingBase::AddWorkersToBuilding(int workers) {
    if (CurrentWorkersCount + workers > MaxSlotWorkers) return false;
    CurrentWorkersCount += workers;
    return true;
}

void CityBuildingBase::SetMaximumWorkersInBuilding() { CurrentWorkersCount = MaxSlotWorkers; }

int CityBuildingBase::GetMaximumWorkersInBuilding() const { return buildingEnabled ? MaxSlotWorkers : 0; }

// With 30 workers and 10 men in queued orders this is 40 while enabled and 10 while disabled;
// CurrentWorkersCount itself keeps its value.
int CityBuildingBase::GetAllWorkersInBuilding() const {
    return (buildingEnabled ? CurrentWorkersCount : 0) + GetBlockedWorkers();
}

int CityBuildingBase::GetBlockedWorkers() const {
    int men = 0;
    for (const CreatedUnit& order : unitsInProduction) men += order.unitCount;
    return men;
}

// ---- Panel entry ----

void CityBuildingBase::UpdateBuildingEnableIcon() {
    engine::Object* entry = CitybuildingObjEntry.Get();
    if (!entry) return;
    // This path belongs to the entry of a finished building. A construction entry has another
    // layout and stores its icon in WorkerIcon beforehand, so the search is skipped.
    if (!WorkerIcon) WorkerIcon = entry->FindChild("Canvas/Canvas/Background/Workers/WorkersFull");
    if (engine::Object* icon = WorkerIcon.Get()) icon->SetActive(buildingEnabled);
}

void CityBuildingBase::RemoveAllRowsForUnitsAvailable() {
    for (const auto& handle : unitsAvailableObj) {
        engine::Object* row = handle.Get();
        if (!row) continue;
        DetachHideAndDestroy(row);
        GrowHeight(CitybuildingObjEntry.Get(), -40.0f);
    }
    unitsAvailableObj.clear();
}

// Takes off the scaled height that RebuildBuildingDetails added for each row. Emptying the handle
// list makes its length differ from a non-empty queue, which is what makes the next rebuild create
// the rows again.
void CityBuildingBase::RemoveUnitFromProduction() {
    for (const auto& handle : unitsInProductionObj) {
        engine::Object* row = handle.Get();
        if (!row) continue;
        if (engine::ui::UiRect* rect = engine::ui::UiRect::Of(row))
            GrowHeight(CitybuildingObjEntry.Get(), -rect->Height() * row->LocalScale().y);
        DetachHideAndDestroy(row);
    }
    unitsInProductionObj.clear();
}

void CityBuildingBase::DestroyCoreEntry() {
    if (engine::Object* entry = CitybuildingObjEntry.Get()) DetachHideAndDestroy(entry);
    // An empty handle tells the rebuild methods to make a new entry.
    CitybuildingObjEntry.Reset();
}

void CityBuildingBase::DestroyCostIcons() {
    for (const auto& handle : BuildingCostIcons)
        if (engine::Object* icon = handle.Get()) DetachHideAndDestroy(icon);
    BuildingCostIcons.clear();
}

// Rows go first, while the entry they shrink still exists.
void CityBuildingBase::PreDestroyBuilding() {
    RemoveAllRowsForUnitsAvailable();
    RemoveUnitFromProduction();
    DestroyCoreEntry();
    DestroyCostIcons();
}

// Searches the types on offer now; an empty list trains nothing. Load uses this to filter saved
// orders.
bool CityBuildingBase::CanTrain(UnitID type) const {
    return std::find(unitsAvailable.begin(), unitsAvailable.end(), type) != unitsAvailable.end();
}
