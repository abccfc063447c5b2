/*
 * Fills the city panel from the city held in currentTownId. UpdateData selects that city and calls
 * UpdatCurrentData, which reads the city's figures, hands them to the text methods and ends with
 * UpdateBuildings. That method empties the list and puts it back group by group. Headers are held
 * by the city and entries by its buildings, so taking them off the list keeps them for the next
 * time. For that reason the old city's entries are cleared before currentTownId moves on, and
 * CloseIfForCity takes the headers apart when a city goes away.
 */
#include "ui/CityMenu.h"

#include <string>

#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalList.h"
#include "map/CommonAssets.h"
#include "ui/BuildingManage.h"
#include "ui/Localization.h"
#include "ui/Sound.h"

engine::Handle<PlayerCity> CityMenu::currentTownId;
engine::Handle<engine::ui::Label> CityMenu::populationText;
engine::Handle<engine::ui::Label> CityMenu::foodProductionText;
engine::Handle<engine::ui::Label> CityMenu::foodConsumeText;
engine::Handle<engine::ui::Label> CityMenu::FoodProductionChange;
engine::Handle<engine::Object> CityMenu::Happiness1;
engine::Handle<engine::Object> CityMenu::Happiness2;
engine::Handle<engine::Object> CityMenu::Happiness3;
engine::Handle<engine::ui::Label> CityMenu::HappinessText;
engine::Handle<engine::Object> CityMenu::BuildingsContainerLayout;

namespace {

// Clears each static handle defined above. A new static handle needs its line here too, or it
// would keep its old value across a reset.
const engine::StaticReset cityMenuReset([] {
    CityMenu::currentTownId.Reset();
    CityMenu::populationText.Reset();
    CityMenu::foodProductionText.Reset();
    CityMenu::foodConsumeText.Reset();
    CityMenu::FoodProductionChange.Reset();
    CityMenu::Happiness1.Reset();
    CityMenu::Happiness2.Reset();
    CityMenu::Happiness3.Reset();
    CityMenu::HappinessText.Reset();
    CityMenu::BuildingsContainerLayout.Reset();
});

// Passes null through, so the result of a child lookup can be given to it directly; a missing
// child then ends as a missing label.
engine::ui::Label* LabelOn(engine::Object* object) {
    return object ? object->GetComponent<engine::ui::Label>() : nullptr;
}

// A label that was not found is skipped, so one absent text does not stop the rest of the panel
// from being filled.
void SetText(engine::ui::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Needs a non-null object. It destroys nothing: whoever holds a handle to the object can activate
// it and give it a parent again.
void HideAndDetach(engine::Object* object) {
    object->SetActive(false);
    object->SetParent(nullptr);
}

// A group header: made from its template the first time, shown again afterwards, and
// appended to the list; without entries in its group it stays hidden and detached.
void PlaceHeader(engine::Handle<engine::Object>& header, const std::string& templatePath, bool wanted,
                 engine::Object* list) {
    if (!wanted) {
        // The handle is kept here, so the same header returns once the group has entries again.
        if (engine::Object* existing = header.Get()) HideAndDetach(existing);
        return;
    }
    engine::Object* object = header.Get();
    if (!object) {
        object = engine::Resources::Instantiate(templatePath);
        if (!object) return;
        // The handle belongs to the city, so each city has headers of its own. Scaling is done
        // once, when the header is made.
        header.Reset(object);
        CityBuildingBase::ScaleSizeToFitPanel(object);
    } else {
        object->SetActive(true);
    }
    // Joining the list puts the header at its end. The order of the calls in UpdateBuildings is
    // therefore the order on screen.
    object->SetParent(list);
}

}  // namespace

// Searches the panel anew on each call, for the labels that have no handle filled by Load. Gives
// null when the panel or the child is missing.
engine::ui::Label* CityMenu::PanelLabel(const char* path) {
    engine::Object* panel = CommonAssets::cityMenuPanel.Get();
    return panel ? LabelOn(panel->FindChild(path)) : nullptr;
}

// May be called again: a handle that is already filled is kept, and only empty ones are looked up.
// Without a panel nothing changes.
void CityMenu::Load() {
    engine::Object* panel = CommonAssets::cityMenuPanel.Get();
    if (!panel) return;
    auto lookUp = [panel](engine::Handle<engine::ui::Label>& field, const char* path) {
        if (!field) field.Reset(LabelOn(panel->FindChild(path)));
    };
    lookUp(populationText, "Population/PopulationText");
    lookUp(foodProductionText, "Food/FoodProductionText");
    lookUp(foodConsumeText, "Food/FoodConsumption");
    lookUp(FoodProductionChange, "Food/FoodProductionChange");
    lookUp(HappinessText, "Happines/HappinessText");
    auto icon = [panel](engine::Handle<engine::Object>& field, const char* path) {
        if (!field) field.Reset(panel->FindChild(path));
        // Runs for icons found earlier too, so each call of Load hides the three icons until
        // UpdateHappinessText shows one.
        if (engine::Object* o = field.Get()) o->SetActive(false);
    };
    icon(Happiness1, "Happines/Happiness1");
    icon(Happiness2, "Happines/Happiness2");
    icon(Happiness3, "Happines/Happiness3");
    if (!BuildingsContainerLayout) BuildingsContainerLayout.Reset(panel->FindChild("Scroll View/Viewport/HereListOfBuildings"));
}

void CityMenu::UpdateData(PlayerCity* TownId, bool EnterCity) {
    if (EnterCity) Sound::PlaySound(SoundID::TOWN_AMBIENT, 0);
    PlayerCity* shown = currentTownId.Get();
    // Must come before the handle is changed, because afterwards the former city is no longer
    // known here. Showing the same city again skips this, and a null TownId clears the former city
    // and leaves none selected.
    if (shown && shown != TownId) ClearBuildings(shown);
    currentTownId.Reset(TownId);
    // Written here and not in UpdatCurrentData, since the name changes with the selection and not
    // with the city's figures.
    if (TownId) SetText(PanelLabel("CityName"), TownId->CityName);
    UpdatCurrentData(false);
}

void CityMenu::UpdatCurrentData(bool) {
    PlayerCity* city = currentTownId.Get();
    if (!city || !engine::Find("CityMenu")) return;
    int popchange = 0;
    int storageChange = 0;
    // Both numbers are filled in by the call through its reference parameters.
    city->GetExpectedPopChange(popchange, storageChange);
    UpadatePopulationText(city->Population, popchange, city->GetFreePopulation());
    UpadateFoodText(city);
    UpadateGoldText(city);
    UpdateHappinessText(city->Happiness);
    UpdateBuildings(true);
}

void CityMenu::UpadatePopulationText(int currentPopulation, int popchange, int freePopulation) {
    SetText(populationText.Get(), engine::Format::Text(" {0}", currentPopulation));
    // Only a gain needs its sign added: 3 becomes "+3", while -2 brings its own minus and 0 stays
    // "0".
    SetText(PanelLabel("Population/PopulationChange"),
            engine::Format::Text(popchange > 0 ? "+{0}" : "{0}", popchange));
    SetText(PanelLabel("Population/FreePopulation"), engine::Format::Text(" {0}", freePopulation));
}

void CityMenu::UpadateFoodText(PlayerCity* city) {
    // Consumption and surplus are written only when the production label exists; the storage line
    // below does not depend on it.
    if (engine::ui::Label* production = foodProductionText.Get()) {
        production->SetText(engine::Format::Text(city->Food > 0 ? "+{0}" : "{0}", city->Food));
        // One food is counted for each inhabitant, so the population total serves as the
        // consumption: 12 food for 10 people leaves a surplus of 2.
        const int total = Game::CalculateTotalCityPopulation(city);
        SetText(foodConsumeText.Get(), " -" + std::to_string(total));
        const int surplus = city->Food - total;
        if (engine::ui::Label* change = FoodProductionChange.Get()) {
            change->SetText(engine::Format::Text(surplus > 0 ? "+ ({0})" : " ({0})", surplus));
            // A tenth of the consumption, rounded down. With 50 people the band is 5: a surplus of
            // 4 is yellow, 5 is green, 0 or less is red. Below 10 people the band is 0 and yellow
            // does not occur.
            const int yellowBand = static_cast<int>(0.1f * static_cast<float>(total));
            if (surplus <= 0)
                change->SetColour(Red);
            else if (surplus < yellowBand)
                change->SetColour(Yellow);
            else
                change->SetColour(Green);
        }
    }
    SetText(PanelLabel("Food/FoodStorage"), engine::Format::Text(" ({0} / {1})", city->FoodStored, city->FoodMaxCapacity));
}

void CityMenu::UpadateGoldText(PlayerCity* city) {
    const float upkeep = city->GetAllUnitsExpense(CommonAssets::Gold);
    const float production = city->GetResourceProduction(CommonAssets::Gold);
    // The first number is already net of upkeep: production 12.5 with upkeep 4 shows 8.50,
    // followed by the upkeep of 4.00.
    SetText(PanelLabel("Gold/GoldProduction"), engine::Format::Fixed(production - upkeep, 2) +
                                                   Localization::Get("UnitsUpkeep", " Units Upkeep ") +
                                                   engine::Format::Fixed(upkeep, 2));
}

void CityMenu::UpdateHappinessText(float happiness) {
    // The number shown drops the fraction, while the icon below is chosen from the full value.
    SetText(HappinessText.Get(), Localization::Get("Happiness", "Happiness ") +
                                     std::to_string(static_cast<int>(happiness)));
    // All three are hidden first, so the icon of the previous mood cannot stay beside the new one.
    for (auto* icon : {&Happiness1, &Happiness2, &Happiness3})
        if (engine::Object* o = icon->Get()) o->SetActive(false);
    // Each step belongs to the mood above it: a value equal to HappinesStep1 already gives
    // Happiness2, and one equal to HappinesStep2 gives Happiness3.
    engine::Handle<engine::Object>& shown = happiness < CommonAssets::HappinesStep1   ? Happiness1
                                            : happiness < CommonAssets::HappinesStep2 ? Happiness2
                                                                                      : Happiness3;
    if (engine::Object* o = shown.Get()) o->SetActive(true);
}

void CityMenu::UpdateBuildings(bool) {
    PlayerCity* city = currentTownId.Get();
    if (!city) return;
    // A second chance to find the list, for a refresh that comes while Load has not filled the
    // handle.
    if (!BuildingsContainerLayout)
        if (engine::Object* panel = CommonAssets::cityMenuPanel.Get())
            BuildingsContainerLayout.Reset(panel->FindChild("Scroll View/Viewport/HereListOfBuildings"));
    engine::Object* list = BuildingsContainerLayout.Get();
    if (!list) return;

    // Everything leaves the list; what is shown comes back in order.
    const std::vector<engine::Object*> children = list->Children();
    // Walks the copy taken above, because detaching a child changes the list's own children.
    for (engine::Object* child : children) HideAndDetach(child);

    PlaceHeader(city->BuildingStart, CommonAssets::BuildingStart, !city->mCityBuildings.empty(), list);
    for (size_t i = 0; i < city->mCityBuildings.size(); ++i) {
        CityBuildingBase& building = *city->mCityBuildings[i];
        // The index in the city's vector, renewed on each rebuild because the positions shift when
        // a building is added or removed.
        building.MenuId = static_cast<int>(i);
        building.RebuildBuildingDetails(city, list);
    }

    PlaceHeader(city->BuildingConstrStart, CommonAssets::BuildingConstStart,
                !city->mCityBuildingsUnderConstruction.empty(), list);
    for (auto& construction : city->mCityBuildingsUnderConstruction) {
        construction->RebuildConstructionBuildingDetails(city, list);
        // Fetched after the rebuild call, and tested because a construction may still have no
        // entry.
        if (engine::Object* entry = construction->CitybuildingObjEntry.Get()) {
            entry->SetActive(true);
            entry->SetParent(list);
            CityBuildingBase::ScaleSizeToFitPanel(entry);
        }
    }

    // Counted ahead of the entries because the header has to join the list before them, and it is
    // wanted only if at least one candidate passes.
    int buildable = 0;
    for (auto& candidate : city->mCityAvailableBuildings)
        if (city->CanBuildCityBuilding(candidate->CreateUnicalID)) ++buildable;
    PlaceHeader(city->BuildingAvailebleStart, CommonAssets::BuildingAvailableStart, buildable > 0, list);
    for (auto& candidate : city->mCityAvailableBuildings) {
        if (!city->CanBuildCityBuilding(candidate->CreateUnicalID)) continue;
        // An entry made earlier is shown again with the wiring and texts it got when it was
        // created; the code below runs once for each entry.
        if (engine::Object* entry = candidate->CitybuildingObjEntry.Get()) {
            entry->SetActive(true);
            entry->SetParent(list);
            continue;
        }
        engine::Object* entry = engine::Resources::Instantiate(CommonAssets::BuildingAvailable);
        if (!entry) continue;
        // Stored in the candidate so that the next rebuild, ClearBuildings and a change of city
        // can find this entry.
        candidate->CitybuildingObjEntry.Reset(entry);
        // Looked up below the new entry itself: another object of the same name elsewhere
        // in the scene must not receive this offer's wiring.
        if (engine::Object* create = entry->FindChild("Canvas/Canvas/create"))
            if (auto* control = create->GetComponent<BuildingManage>()) {
                // Tells the create button which pattern to build, and for which city, when it is
                // clicked.
                control->MyBuildingPattern = candidate.get();
                control->OwnerCity = city;
                control->createId = candidate->CreateUnicalID;
            }
        SetText(LabelOn(entry->FindChild("Canvas/Canvas/BuildingName")), candidate->BuildingName);
        SetText(LabelOn(entry->FindChild("Canvas/Canvas/BuildingBonus")), candidate->GetBonusInfo());
        if (engine::Object* cost = entry->FindChild("Canvas/Canvas/Cost")) candidate->FillBuildCost(cost);
        entry->SetName(candidate->BuildingName);
        candidate->RebuildAvailableBuilding(city, list);
    }

    // Comes last, when the three groups are in place, so the positions are worked out once for the
    // final list.
    if (auto* layout = list->GetComponent<engine::ui::VerticalList>()) layout->RebuildLayoutNow();
}

// Hides the entries of the three groups without destroying them, so they can return when the city
// is shown again. The headers are not touched here; UpdateBuildings detaches them with the other
// children.
void CityMenu::ClearBuildings(PlayerCity* city) {
    if (!city) return;
    for (auto* group : {&city->mCityAvailableBuildings, &city->mCityBuildings, &city->mCityBuildingsUnderConstruction})
        for (auto& building : *group)
            if (engine::Object* entry = building->CitybuildingObjEntry.Get()) HideAndDetach(entry);
}

void CityMenu::CloseIfForCity(CityBase* cityBase) {
    // A null pointer or a city of another kind ends here, since only a PlayerCity has entries in
    // this panel.
    auto* city = dynamic_cast<PlayerCity*>(cityBase);
    if (!city) return;
    ClearBuildings(city);
    // The city goes with its headers: nothing would ever show them again.
    for (auto* header : {&city->BuildingStart, &city->BuildingConstrStart, &city->BuildingAvailebleStart}) {
        if (engine::Object* o = header->Get()) {
            HideAndDetach(o);
            engine::Destroy(o);
        }
        header->Reset();
    }
    // The cleanup above applies to any player city, but the panel closes only if the departing one
    // is on display.
    if (currentTownId.Get() != city) return;
    currentTownId.Reset();
    if (engine::Object* panel = CommonAssets::cityMenuPanel.Get()) panel->SetActive(false);
}
