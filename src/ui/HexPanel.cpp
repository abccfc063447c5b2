/*
 * Fills the tile panel with either a map cell or a building. ShowTileDetails describes a cell and
 * BuildingWasClicked a building; both go through InitPanel, which finds the panel's objects and
 * shows or hides it. HexID, isVisible and the recorded building remember what was last asked for,
 * so UpadatePaneldata can repeat it. The building is recorded twice: a handle to reach it, and a
 * bare address that still identifies it after it is gone. When a construction finishes,
 * BuildingCreationFinished uses that address to pass the panel on to the successor.
 */
#include "ui/HexPanel.h"

#include <string>
#include <vector>

#include "cities/Building.h"
#include "cities/BuildingUnderConstruction.h"
#include "cities/Farm.h"
#include "cities/GatherOldMaterials.h"
#include "cities/PlayerCity.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "ui/CutTreeSelection.h"
#include "ui/Localization.h"
#include "units/MapEnemy.h"

engine::Handle<engine::Object> HexPanel::WorldTileDescriptionPanel;
engine::Handle<engine::Object> HexPanel::WorldTileDescription1;
engine::Handle<engine::Object> HexPanel::WorldTileDescription2;
engine::Handle<engine::Object> HexPanel::DeconstructOptions;
engine::Handle<engine::Object> HexPanel::AdditionalPlace;
bool HexPanel::isVisible = false;
int HexPanel::HexID = -1;
engine::Handle<Building> HexPanel::actualBuildingSelected;

namespace {

// The building last shown, for identity only (never dereferenced): a finished site is
// already gone when its successor is announced.
const Building* recordedIdentity = nullptr;

// Clears the bare address together with the public statics, so no building of an earlier game can
// be taken for a new one.
const engine::StaticReset hexPanelReset([] {
    for (auto* o : {&HexPanel::WorldTileDescriptionPanel, &HexPanel::WorldTileDescription1,
                    &HexPanel::WorldTileDescription2, &HexPanel::DeconstructOptions, &HexPanel::AdditionalPlace})
        o->Reset();
    HexPanel::isVisible = false;
    HexPanel::HexID = -1;
    HexPanel::actualBuildingSelected.Reset();
    recordedIdentity = nullptr;
});

// Keeps an object that was found before, so Load can be called repeatedly.
void FindIfEmpty(engine::Handle<engine::Object>& member, const char* nameOrPath) {
    if (!member) member.Reset(engine::Find(nameOrPath));
}

void SetActive(const engine::Handle<engine::Object>& member, bool active) {
    if (engine::Object* o = member.Get()) o->SetActive(active);
}

// Takes the label from the object or its children, and gives null if the object itself is missing.
engine::ui::Label* LabelOf(const engine::Handle<engine::Object>& member) {
    engine::Object* o = member.Get();
    return o ? o->GetComponentInChildren<engine::ui::Label>(true) : nullptr;
}

// The handle and the address must be cleared together. With the address left behind,
// UpadatePaneldata would take the building for a finished site and stop refreshing the panel.
void Forget() {
    HexPanel::actualBuildingSelected.Reset();
    recordedIdentity = nullptr;
}

std::string Workers(const Building& building) {
    return std::to_string(building.GetAllWorkersInBuilding()) + Localization::Get("workersWord", " workers.");
}

// Tells the owners apart by identity, comparing pointers with the known players. A centre without
// a city, without an owner or with some other owner is "Unknown".
std::string CityCentreTitle(const HexTileParent& hex) {
    const PlayerBase* owner = hex.CityOwner ? hex.CityOwner->GetPlayerOwner() : nullptr;
    if (!owner) return "Unknown";
    if (owner == Game::myPlayer.get()) return Localization::Get("TownCenterName", "Town Center");
    if (owner == MapEnemy::EnemyPlayer1.get()) return Localization::Get("BanditsName", "Bandits");
    if (owner == MapEnemy::EnemySpiders1.get()) return Localization::Get("SpiderNestName", "Spider Nest");
    return "Unknown";
}

// Uses find, so asking for an unlisted terrain type does not add an entry to the map.
std::string TerrainTitle(int terrain) {
    const auto it = CommonAssets::HexTilesDescriptionByType.find(terrain);
    return it != CommonAssets::HexTilesDescriptionByType.end() ? it->second : std::string("Unknown");
}

void MakeCutTreeSwitch(TreeCutOffOnMap* cutter) {
    engine::Object* place = HexPanel::AdditionalPlace.Get();
    if (!place) return;
    const std::string path = CommonAssets::CutTreeOptions.empty() ? std::string("Prefabs/map/BuildingUIOptions/CutTreeOptions")
                                                                  : CommonAssets::CutTreeOptions;
    // Made as a child of AdditionalPlace, which is where ClearBuildingOptions looks for what it
    // has to remove.
    engine::Object* options = engine::Resources::Instantiate(path, {}, place);
    if (!options) {
        engine::Log::Warning("HexPanel: no cut-tree options template " + path);
        return;
    }
    options->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // On the UI the place's centre is the rectangle's anchored origin.
    if (auto* rect = engine::ui::UiRect::Of(options)) rect->SetAnchoredPosition({0.0f, 0.0f});
    // Ties the switch to this cutter and sets both toggles to its present mode.
    if (auto* selection = options->GetComponent<CutTreeSelection>()) selection->UpdateBuildingStatus(cutter);
}

}  // namespace

// Returns true only when the panel exists and was asked to show, so callers stop on false. The
// wish is kept in isVisible even if no panel is found.
bool HexPanel::InitPanel(bool show) {
    isVisible = show;
    if (!WorldTileDescriptionPanel) {
        // A new game scene: what an earlier one showed is gone with it.
        recordedIdentity = nullptr;
        Load();
    }
    engine::Object* panel = WorldTileDescriptionPanel.Get();
    if (!panel) return false;
    panel->SetActive(show);
    return show;
}

void HexPanel::Load() {
    FindIfEmpty(WorldTileDescriptionPanel, "TileDetails");
    FindIfEmpty(WorldTileDescription1, "TileDescription1");
    FindIfEmpty(WorldTileDescription2, "TileDescription2");
    FindIfEmpty(DeconstructOptions, "TileDetails/destroy");
    FindIfEmpty(AdditionalPlace, "TileDetails/BuildingOptions");
    // Both start hidden; InitPanel then sets the panel itself as its caller asked.
    SetActive(DeconstructOptions, false);
    SetActive(WorldTileDescriptionPanel, false);
}

void HexPanel::ShowTileDetails(int hexId, bool show) {
    isVisible = show;
    // Stored before any early return, so a later UpadatePaneldata repeats this request even if
    // nothing could be shown now.
    HexID = hexId;
    if (!InitPanel(show)) return;
    engine::ui::Label* title = LabelOf(WorldTileDescription1);
    engine::ui::Label* body = LabelOf(WorldTileDescription2);
    if (!title || !body || hexId < 0) return;
    HexTileParent* hex = Game::GetHex(hexId);
    if (!hex) return;

    // A cell replaces whatever building was shown: its option controls go, its record is dropped
    // and the destroy control is hidden.
    ClearBuildingOptions();
    Forget();
    SetActive(DeconstructOptions, false);
    SetActive(WorldTileDescriptionPanel, true);
    std::string text;

    HexTile* tile = hex->hexTile.Get();
    // A cell may have no tile object or no trees; then the line is left out. The share is a
    // fraction, so 0.25 is shown as 25.00%.
    if (const HexAdditionalFeature* forest = tile ? tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree) : nullptr)
        text += "\n" + Localization::Get("TreesWord", "Trees ") +
                engine::Format::Fixed(forest->featurePercent * 100.0f, 2) + "%" + "\n";

    // The text is replaced here, not extended, so the forest line put together above does not give
    // away an unexplored cell. A value of exactly 0.1f counts as discovered and shows 10.00%.
    if (hex->discoverPercentage < 0.1f) {
        title->SetText(Localization::Get("UndiscoveredTile", "Undiscovered Tile"));
        text = Localization::Get("ExploreTile", "Explore this tile to see its details.");
    } else {
        // A city centre is named after its owner, whatever terrain lies under it.
        title->SetText(hex->isCityCenter ? CityCentreTitle(*hex) : TerrainTitle(hex->TerrainType));
        text += "\n" + Localization::Get("DiscoveredIn", "Discovered in ") + " " +
                engine::Format::Fixed(hex->discoverPercentage * 100.0f, 2) + "%";
    }
    body->SetText(text);
}

void HexPanel::BuildingWasClicked(Building* building) {
    if (!building) return;
    // The former building's options go off before the new one's go on. On a refresh both are the
    // same building, and the reverse order would leave its options hidden.
    if (Building* previous = actualBuildingSelected.Get()) previous->ShowBuildingOptions(false);
    building->ShowBuildingOptions(true);

    // Must be worked out before the record is overwritten below. The address alone is not enough,
    // since a new building can be given the memory of one that is gone; the handle has to lead to
    // it as well.
    const bool same = building == recordedIdentity && actualBuildingSelected.Get() == building;
    HexID = building->TileIndex;
    actualBuildingSelected.Reset(building);
    recordedIdentity = building;
    isVisible = true;

    if (!InitPanel(true)) return;
    engine::ui::Label* title = LabelOf(WorldTileDescription1);
    engine::ui::Label* body = LabelOf(WorldTileDescription2);
    if (!title || !body) return;
    // A refresh of the same building keeps its controls. CutTreeSelection::ModeChanged causes such
    // a refresh, and clearing here would destroy the very toggles that are being handled.
    if (!same) ClearBuildingOptions();

    SetActive(DeconstructOptions, true);
    if (auto* farm = dynamic_cast<Farm*>(building)) {
        title->SetText(Localization::Get("FarmWord", "Farm"));
        body->SetText(Localization::Get("FarmGain", "Farm gain +") + std::to_string(farm->GetFoodProduction()) +
                      Localization::Get("FoodWord1", " food.") + "\n" + Workers(*farm));
    } else if (auto* gatherer = dynamic_cast<GatherOldMaterials*>(building)) {
        title->SetText(Localization::Get("GatherOldMaterials", "Ruins scavengers"));
        body->SetText(Localization::Get("GatherOldMaterialsDesc", "Random bonus ") + "\n" + Workers(*gatherer));
    } else if (auto* cutter = dynamic_cast<TreeCutOffOnMap*>(building)) {
        // Made only on a new selection, because on a refresh the existing switch is still in place
        // and a second one would be added.
        if (!same) MakeCutTreeSwitch(cutter);
        title->SetText(Localization::Get("CutTreeBuildingName1", cutter->isSlowCutOff ? "Cut and plant trees " : "Clear cut "));
        body->SetText(Localization::Get("CutTreeGain2", "Cutting tree +") +
                      engine::Format::Fixed(cutter->GetTreesProduction(), 2) +
                      Localization::Get("BuildingMats1", " building materials.") + "\n" + Workers(*cutter));
    } else if (auto* tower = dynamic_cast<WatchTower*>(building)) {
        title->SetText(Localization::Get("WatchTower", "Watch tower"));
        body->SetText(Workers(*tower));
    } else if (auto* site = dynamic_cast<BuildingUnderConstruction*>(building)) {
        title->SetText(Localization::Get("ConstructionWord", "Construction"));
        body->SetText(Localization::Get("ProgressWord", "Progress ") + engine::Format::Percent(site->constructionProgress) +
                      " +(" + engine::Format::Percent(site->CurrentBuildingSpeed()) + ")\n" + Workers(*site));
    }
}

void HexPanel::UpadatePaneldata() {
    // A recorded building takes precedence over the cell, and the address is tested because it
    // outlasts the building itself.
    if (recordedIdentity) {
        // A recorded building that is gone (a finished site) keeps the panel as it is
        // until its successor is announced or another cell is chosen.
        if (Building* building = actualBuildingSelected.Get()) BuildingWasClicked(building);
        return;
    }
    // Repeats the last request for a cell, including a request to hide the panel.
    ShowTileDetails(HexID, isVisible);
}

// With no building selected the handle gives null, and BuildingWasClicked returns at once.
void HexPanel::UpdateForTheSameBuilding() { BuildingWasClicked(actualBuildingSelected.Get()); }

void HexPanel::BuildingCreationFinished(BuildingUnderConstruction* construction, int tileIndex,
                                        CommonAssets::MapBuilding buildingToConstruct) {
    // The site is compared by address and never read, as it may already be gone. The panel follows
    // only if it is visible and shows this very site on this cell; other sites finish without
    // changing it.
    if (!isVisible || tileIndex != HexID || !construction || construction != recordedIdentity) return;
    PlayerCity* city = nullptr;
    if (HexTileParent* hex = Game::GetHex(tileIndex)) city = dynamic_cast<PlayerCity*>(hex->CityOwner);
    // The successor is looked up in the city that owns the cell. Without a player's city or a
    // matching building the panel falls back to describing the cell.
    if (Building* successor = city ? city->FindMapBuilding(buildingToConstruct, tileIndex) : nullptr)
        BuildingWasClicked(successor);
    else
        ShowTileDetails(tileIndex, true);
}

void HexPanel::DeconstructBuilding() {
    if (!recordedIdentity) return;
    // Null when the building has disappeared meanwhile; then nothing is torn down, but the panel
    // still closes.
    Building* building = actualBuildingSelected.Get();
    if (building && building->OwnerCity)
        building->OwnerCity->DeconstructFarBuilding(building);
    else if (building)
        engine::Log::Warning("HexPanel: the building shown has no city to tear it down");
    // Needed before the next call: with show false, ShowTileDetails returns ahead of its own
    // Forget, and the record of the building would remain.
    Forget();
    ShowTileDetails(-1, false);
}

// Hides the objects but leaves isVisible, HexID and the recorded building as they are. Load comes
// first so that the panel is also found when nothing has used it yet.
void HexPanel::HideTileDetails() {
    Load();
    SetActive(WorldTileDescriptionPanel, false);
}

void HexPanel::ClearBuildingOptions() {
    engine::Object* place = AdditionalPlace.Get();
    if (!place) return;
    // A copy: detaching changes the container's own list.
    const std::vector<engine::Object*> children = place->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Object* child = *it;
        // The copied pointers are tested one by one, so an empty or already destroyed child is
        // passed over.
        if (!child || !child->IsAlive()) continue;
        child->SetActive(false);
        // Detached before it is destroyed, so the container no longer lists it when
        // MakeCutTreeSwitch adds new options.
        child->SetParent(nullptr);
        engine::Destroy(child);
    }
}

// Reads back what the title label shows; without a label the result is an empty string.
std::string HexPanel::TitleText() {
    engine::ui::Label* label = LabelOf(WorldTileDescription1);
    return label ? label->Text() : std::string();
}

std::string HexPanel::BodyText() {
    engine::ui::Label* label = LabelOf(WorldTileDescription2);
    return label ? label->Text() : std::string();
}
