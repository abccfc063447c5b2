// The city panel entries of city buildings: what a building shows in the panel's list,
// and how its controls are wired back to it.
#include <string>

#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "ui/BuildingManage.h"
#include "ui/BuildingWorkersTile.h"
#include "ui/CityBuildingUnderConstructionData.h"
#include "ui/CreatedUnitControl.h"
#include "ui/Localization.h"
#include "ui/UnitAdd.h"
#include "units/UnitBase.h"

namespace {

// Gives null for a missing root, child or label, so the helpers built on it skip parts a template
// lacks.
engine::ui::Label* LabelAt(engine::Object* root, const char* path) {
    engine::Object* o = root ? root->FindChild(path) : nullptr;
    return o ? o->GetComponent<engine::ui::Label>() : nullptr;
}

void SetText(engine::Object* root, const char* path, const std::string& text) {
    if (engine::ui::Label* label = LabelAt(root, path)) label->SetText(text);
}

void SetActiveAt(engine::Object* root, const char* path, bool active) {
    if (engine::Object* o = root ? root->FindChild(path) : nullptr) o->SetActive(active);
}

void Grow(engine::Object* entry, float by) {
    if (engine::ui::UiRect* rect = entry ? engine::ui::UiRect::Of(entry) : nullptr)
        rect->SetHeight(rect->Height() + by);
}

}  // namespace

// The same factor is used for width and height, which keeps the proportions. With a panel 1000
// wide and an object 430 wide, the scale is 860 / 430 = 2.
void CityBuildingBase::ScaleSizeToFitPanel(engine::Object* obj) {
    engine::Object* panel = CommonAssets::cityMenuPanel.Get();
    engine::ui::UiRect* rect = obj ? engine::ui::UiRect::Of(obj) : nullptr;
    engine::ui::UiRect* panelRect = panel ? engine::ui::UiRect::Of(panel) : nullptr;
    // A width of zero would divide by zero below, so such an object keeps its scale.
    if (!rect || !panelRect || rect->Width() <= 0.0f) return;
    const float s = panelRect->Width() * 0.86f / rect->Width();
    obj->SetLocalScale({s, s, 1.0f});
}

// Does nothing until an entry exists, so it can be called before the panel has been built.
void CityBuildingBase::UpdateBuildingWorkersLabel() {
    engine::Object* entry = CitybuildingObjEntry.Get();
    if (!entry) return;
    engine::ui::Label* label = LabelAt(entry, "Canvas/Canvas/BuildingWorkers");
    // Without worker places the text would read "0 / 0"; the label is blanked and the image hidden
    // instead.
    if (MaxSlotWorkers == 0) {
        if (label) label->SetText("");
        SetActiveAt(entry, "Canvas/Canvas/Image", false);
        return;
    }
    engine::Color colour;
    const std::string text = GetWorkersInfo(colour);
    if (label) {
        label->SetText(text);
        label->SetColour(colour);
    }
}

void CityBuildingBase::UpdateCreatedUnitText(int i, float buildingProductivity) {
    // Both lists are checked because their lengths can differ: DeliverOrder shortens the queue but
    // leaves the rows until the next rebuild.
    if (i < 0 || static_cast<size_t>(i) >= unitsInProductionObj.size() ||
        static_cast<size_t>(i) >= unitsInProduction.size())
        return;
    engine::Object* row = unitsInProductionObj[static_cast<size_t>(i)].Get();
    if (!row) return;
    const CreatedUnit& order = unitsInProduction[static_cast<size_t>(i)];
    SetText(row, "Canvas/text1",
            UnitBase::GetUnitName(order.unitID) + " [" + std::to_string(order.unitCount) + "]");
    // An order at 40 with an estimate of 10 reads "40% (+10%)". The estimate uses the staffing
    // ratio passed in, as NextTour does when it advances the order.
    SetText(row, "Canvas/text2",
            " " + engine::Format::General(order.percentComplete) + "% (+" +
                engine::Format::General(order.GetEstimatedProgress(buildingProductivity)) + "%)");
}

// Reuses what is already there: the entry is made once, and each set of rows is remade only when
// its count differs from the list it shows. The staffing ratio, for example 25 / 50 = 0.5, serves
// only the progress texts.
void CityBuildingBase::RebuildBuildingDetails(PlayerCity* city, engine::Object* BuildingsContainerLayout) {
    // Walls have no workers: their ratio matters for no order and stays 0.
    const float ratio = MaxSlotWorkers > 0
                            ? static_cast<float>(CurrentWorkersCount) / static_cast<float>(MaxSlotWorkers)
                            : 0.0f;
    engine::Object* entry = CitybuildingObjEntry.Get();
    if (!entry) {
        entry = engine::Resources::Instantiate(CommonAssets::BuildingEntry);
        if (!entry) return;
        CitybuildingObjEntry.Reset(entry);
        entry->SetName(BuildingName + std::to_string(MenuId));
        OwnerCity = city;
        // Name and bonus are written only when the entry is made; the reuse branch below refreshes
        // just the workers label.
        SetText(entry, "Canvas/Canvas/BuildingName", BuildingName);
        SetText(entry, "Canvas/Canvas/BuildingBonus", GetBonusInfo());
        UpdateBuildingWorkersLabel();
        entry->SetParent(BuildingsContainerLayout);
        ScaleSizeToFitPanel(entry);
    } else {
        entry->SetActive(true);
        entry->SetParent(BuildingsContainerLayout);
        UpdateBuildingWorkersLabel();
    }

    // Must run before the comparison below, so that a type the kind has just added to its offer
    // gets its row in this same call.
    reloadAvailableUnits();

    // Only counts are compared. If a row could not be made, the count stays short and the next
    // call tries again.
    if (unitsAvailableObj.size() != unitsAvailable.size()) {
        RemoveAllRowsForUnitsAvailable();
        for (size_t i = 0; i < unitsAvailable.size(); ++i) {
            const UnitID type = unitsAvailable[i];
            engine::Object* row = engine::Resources::Instantiate(CommonAssets::UnitsAvailable);
            if (!row) break;
            row->SetName("UnitsAvailable" + std::to_string(i));
            row->SetParent(entry);
            ScaleSizeToFitPanel(row);
            unitsAvailableObj.emplace_back(row);
            SetText(row, "Canvas/Canvas/text1", UnitBase::GetUnitName(type));
            engine::ui::Label* cost = LabelAt(row, "Canvas/Canvas/cost");
            engine::Object* countObject = row->FindChild("Canvas/UnitsCount");
            auto* count = countObject ? countObject->GetComponent<engine::ui::InputField>() : nullptr;
            // The largest order size stands in when the row has no UnitAdd control; otherwise the
            // control's own count is used, read after Init has run.
            int men = CreatedUnit::UnitMaxSize(type);
            if (auto* control = row->GetComponent<UnitAdd>()) {
                control->Init(this, cost, type, count);
                men = control->unitCount;
            }
            // The price is per man: 2.5 gold for 20 men shows as 50.00.
            if (cost) cost->SetText(engine::Format::Fixed(CreatedUnit::GetGoldBuildPrice(type) * static_cast<float>(men), 2));
            const float alloys = CreatedUnit::GetAlloysPrice(type);
            // A price below 0.001 counts as no alloys, and both the icon and the figure are
            // hidden.
            const bool usesAlloys = alloys >= 0.001f;
            SetActiveAt(row, "Canvas/Canvas/alloys", usesAlloys);
            SetActiveAt(row, "Canvas/Canvas/costAll", usesAlloys);
            if (usesAlloys)
                SetText(row, "Canvas/Canvas/costAll", engine::Format::Fixed(alloys * static_cast<float>(men), 2));
            if (engine::ui::UiRect* rect = engine::ui::UiRect::Of(row)) Grow(entry, rect->Height() + 5.0f);
        }
    }

    // With equal counts the rows can stay, and row i is given the text of order i again because
    // progress moves each turn.
    if (unitsInProductionObj.size() == unitsInProduction.size()) {
        for (size_t i = 0; i < unitsInProduction.size(); ++i) UpdateCreatedUnitText(static_cast<int>(i), ratio);
    } else {
        // Removing the old rows also takes their height off the entry, so repeated rebuilds do not
        // make it grow without end.
        RemoveUnitFromProduction();
        for (size_t i = 0; i < unitsInProduction.size(); ++i) {
            engine::Object* row = engine::Resources::Instantiate(CommonAssets::UnitsInProduction);
            if (!row) break;
            row->SetName("UnitsInProduction" + std::to_string(i));
            row->SetParent(entry);
            ScaleSizeToFitPanel(row);
            // The handle must be in the list before the text is set: UpdateCreatedUnitText finds
            // the row by its index and returns when the index is past the end.
            unitsInProductionObj.emplace_back(row);
            UpdateCreatedUnitText(static_cast<int>(i), ratio);
            if (engine::Object* cancel = row->FindChild("Canvas/Cancel"))
                if (auto* control = cancel->GetComponent<CreatedUnitControl>()) {
                    control->building = this;
                    // The index is the order's place in the queue. Removing an earlier order
                    // shifts the later ones, and the rebuild that follows the changed count
                    // numbers them afresh.
                    control->UnitIndex = static_cast<int>(i);
                }
            if (engine::ui::UiRect* rect = engine::ui::UiRect::Of(row)) {
                // Uses the scaled height, the same amount RemoveUnitFromProduction subtracts;
                // change both together.
                const float height = rect->Height() * row->LocalScale().y;
                Grow(entry, height);
                // Rows are spaced one height apart: at 40 high they sit at 0, 40 and 80.
                row->SetLocalPosition({0.0f, height * static_cast<float>(i), 0.0f});
            }
        }
    }

    // Walls take no workers, so their whole worker area is hidden and no tile is wired to the
    // building.
    if (CreateUnicalID == ID_WALLS) {
        SetActiveAt(entry, "Canvas/Canvas/Background", false);
    } else {
        if (engine::Object* tile = entry->FindChild("Canvas/Canvas/Background/Workers"))
            if (auto* control = tile->GetComponent<BuildingWorkersTile>()) {
                control->parent = this;
                control->index = 0;
            }
        SetActiveAt(entry, "Canvas/Canvas/Background/Workers/WorkersFull", buildingEnabled);
    }

    if (engine::Object* destroy = entry->FindChild("Canvas/Canvas/Destroy"))
        if (auto* control = destroy->GetComponent<BuildingManage>()) {
            control->OwnerCity = OwnerCity;
            // MenuId is passed on as it stands at this moment, so a building whose MenuId changes
            // needs another rebuild to update the control.
            control->buildingID = MenuId;
            destroy->SetActive(CanBeDestroyed);
        }
}

// The container is not used: the entry is made and filled in here but not given a parent.
void CityBuildingBase::RebuildConstructionBuildingDetails(PlayerCity* city, engine::Object*) {
    engine::Object* entry = CitybuildingObjEntry.Get();
    if (!entry) {
        entry = engine::Resources::Instantiate(CommonAssets::BuildingConstruction);
        if (!entry) return;
        CitybuildingObjEntry.Reset(entry);
        if (engine::Object* tile = entry->FindChild("Workers"))
            if (auto* control = tile->GetComponent<BuildingWorkersTile>()) {
                control->parent = this;
                control->index = 0;
            }
        // Keeping the icon here lets UpdateBuildingEnableIcon work on this entry, whose layout
        // lacks the path it would otherwise search.
        WorkerIcon.Reset(entry->FindChild("Workers/WorkersFull"));
        if (engine::Object* icon = WorkerIcon.Get()) icon->SetActive(buildingEnabled);
    }
    // MenuId is the position in the construction list and is looked up on each call, because
    // removals shift it: the building at index 2 moves to 1 when an earlier one leaves. If the
    // building is not found, the old value stays.
    if (city) {
        for (size_t i = 0; i < city->mCityBuildingsUnderConstruction.size(); ++i)
            if (city->mCityBuildingsUnderConstruction[i].get() == this) MenuId = static_cast<int>(i);
    }
    // Filled in after the lookup, so the entry's data carries the current position.
    if (auto* data = entry->GetComponent<CityBuildingUnderConstructionData>()) {
        data->OwnerCity = OwnerCity;
        data->buildingID = MenuId;
    }
    UpdateConstructionBuildingWithouRebuild();
}

// Refreshes the texts of an existing entry only. Progress is shown with one decimal, so 37.5 reads
// 37.5%.
void CityBuildingBase::UpdateConstructionBuildingWithouRebuild() {
    engine::Object* entry = CitybuildingObjEntry.Get();
    if (!entry) return;
    SetText(entry, "BuildingName", Localization::Get("Building", "Building ") + BuildingName);
    SetText(entry, "BuildingStatus",
            Localization::Get("Progress", "Progress: ") + engine::Format::Fixed(BuildingProgress, 1) + "%");
}

// Makes no entry of its own: without one it returns early and OwnerCity stays as it was.
void CityBuildingBase::RebuildAvailableBuilding(PlayerCity* city, engine::Object* BuildingsContainerLayout) {
    engine::Object* entry = CitybuildingObjEntry.Get();
    if (!entry) return;
    OwnerCity = city;
    entry->SetParent(BuildingsContainerLayout);
    ScaleSizeToFitPanel(entry);
}
