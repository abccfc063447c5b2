/*
 * Puts a menu on a map cell, works out which buildings the cell may get, and passes the player's
 * choice on to the building code. Nothing is created until the first Show(true), which makes the
 * menu through CreateMenu and registers this object with the button handlers found in it. A press
 * comes back through OnNotify, which flips BUILDState at once for the build icon, or after the
 * work was accepted for an option. Each flip runs Show again, so the offers are worked out afresh
 * from the tile.
 */
#include "ui/MapBuildingMenue.h"

#include <vector>

#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/MapButtonHandler.h"

namespace {

using MB = CommonAssets::MapBuilding;

constexpr const char* MenuTemplate = "Prefabs/map/UIButtons/BuildingMenu";

// Half the world height of the picture on obj (0 without one).
float HalfHeight(const engine::Object* obj) {
    // An object without a renderer or picture counts as height 0. A picture 2 units high at scale
    // 1.5 gives 2 * 1.5 * 0.5 = 1.5.
    const auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->GetSprite()) return 0.0f;
    return renderer->GetSprite()->WorldSize().y * obj->LossyScale().y * 0.5f;
}

void SetActive(const engine::Handle<engine::Object>& member, bool active) {
    if (engine::Object* o = member.Get()) o->SetActive(active);
}

// Prefers the object recorded on the cell itself and falls back to the owner of its tile; null
// means there is nothing to hang a menu on.
engine::Object* CellObject(const HexTileParent* hex) {
    if (!hex) return nullptr;
    if (engine::Object* o = hex->hexGameObject.Get()) return o;
    const HexTile* tile = hex->hexTile.Get();
    return tile ? tile->Owner() : nullptr;
}

}  // namespace

MapBuildingMenue::MapBuildingMenue(PlayerCity* cityIndex, ::HexTileParent* tile) : HexTileParent(tile), CityOwner(cityIndex) {}

void MapBuildingMenue::SetCityOwner(PlayerCity* city) { CityOwner.Reset(city); }

// Only handlers that still name this menu are cleared, so one given another listener keeps it.
MapBuildingMenue::~MapBuildingMenue() {
    // The buttons may outlive the menu for the rest of a frame: they must not call back.
    for (const auto* option : {&BuildIcon, &CutTreeOption, &BuildAFarmOption, &GatherMaterials, &BuildAWatchTowerOption})
        if (engine::Object* o = option->Get())
            if (auto* handler = o->GetComponent<MapButtonHandler>(); handler && handler->mObject == this)
                handler->mObject = nullptr;
}

bool MapBuildingMenue::CreateMenu() {
    engine::Object* cell = CellObject(HexTileParent);
    if (!cell) return false;
    const float e = HalfHeight(cell);
    engine::Object* menu = engine::Resources::Instantiate(MenuTemplate, {}, cell);
    // On this return BuildingMenu is still empty, and as Show tests that handle, the next Show
    // tries again.
    if (!menu) {
        engine::Log::Warning("MapBuildingMenue: no template " + std::string(MenuTemplate));
        return false;
    }
    // A quarter of the cell's height above its centre.
    menu->SetLocalPosition({0.0f, 2.0f * 0.25f * e, 0.0f});
    BuildingMenu.Reset(menu);

    struct Option {
        engine::Handle<engine::Object>* member;
        const char* path;
        const char* hover;
        int code;
    };
    // Paths are taken from the menu's root, hover pictures included. The code is what OnNotify
    // gets back as param1, so each row must agree with the cases there.
    const Option options[] = {
        {&BuildIcon, "Build", "Build/selected", BuildIconCode},
        {&CutTreeOption, "CutTreeButtonSlow", "CutTreeButtonSlow/OnMouseOver", static_cast<int>(MB::TreeCutOffSlow)},
        {&BuildAFarmOption, "BuildAFarm", "BuildAFarm/select", static_cast<int>(MB::Farm)},
        {&GatherMaterials, "BuildAGatherMats", "BuildAGatherMats/select", static_cast<int>(MB::GatherOldMaterials)},
        {&BuildAWatchTowerOption, "BuildAWatchTower", "BuildAWatchTower/select", static_cast<int>(MB::WatchTower)},
    };
    for (const Option& option : options) {
        engine::Object* o = menu->FindChild(option.path);
        option.member->Reset(o);
        if (!o) {
            engine::Log::Warning(std::string("MapBuildingMenue: the menu has no ") + option.path);
            continue;
        }
        if (auto* handler = o->GetComponent<MapButtonHandler>()) {
            handler->SetOnMouseOver(menu->FindChild(option.hover));
            handler->SetNotyfier(this, option.code, -1);
        }
        o->SetActive(false);
    }
    StartPositionObj.Reset(menu->FindChild("StartPosition"));
    return true;
}

// Hiding leaves BUILDState as it is, so a column that was open is open again at the next
// Show(true).
void MapBuildingMenue::Show(bool show) {
    if (!show) {
        SetActive(BuildingMenu, false);
        return;
    }
    if (!HexTileParent || HexTileParent->TerrainType == MapTileFactory::Water) return;
    if (!BuildingMenu && !CreateMenu()) return;
    engine::Object* menu = BuildingMenu.Get();
    menu->SetActive(true);
    SetActive(BuildIcon, true);
    // The options go dark first, since the tile may have changed since the last call; those still
    // allowed are lit again below if the column is open.
    for (const auto* option : {&CutTreeOption, &BuildAFarmOption, &GatherMaterials, &BuildAWatchTowerOption})
        SetActive(*option, false);

    std::vector<engine::Object*> offered;
    const HexTile* tile = HexTileParent->hexTile.Get();
    if (tile) {
        if (tile->HasTreefeature() && !tile->HasBuilding(MB::TreeCutOffSlow, true) && !tile->HasBuilding(MB::Farm, true))
            offered.push_back(CutTreeOption.Get());
        if (tile->ShowFarmOption()) offered.push_back(BuildAFarmOption.Get());
        if (TechManager::IsTechnologyDeveloped(Technology::OldRuinsScav) && tile->ShowGatherMaterials())
            offered.push_back(GatherMaterials.Get());
        if (tile->ShowBuildAWatchTowerOption()) offered.push_back(BuildAWatchTowerOption.Get());
    }
    // An option missing from the template is no offer.
    std::erase(offered, nullptr);

    if (BUILDState) {
        engine::Object* start = StartPositionObj.Get();
        const engine::Vector3 first = start ? start->LocalPosition() : engine::Vector3{};
        engine::Object* icon = BuildIcon.Get();
        const float h = HalfHeight(icon ? icon->FindChild("selected") : nullptr);
        for (size_t k = 0; k < offered.size(); ++k) {
            engine::Vector3 place = first;
            // The step is 1.2 times the height of the icon's selected picture: with h = 0.5, three
            // options stand at 0, -1.2 and -2.4 from the start. Options left out leave no gap, as
            // k counts only the offers.
            place.y -= static_cast<float>(k) * 2.0f * 1.2f * h;
            offered[k]->SetLocalPosition(place);
            offered[k]->SetActive(true);
        }
    }
    // With nothing to offer even the build icon goes, whether the column is open or closed.
    if (offered.empty()) menu->SetActive(false);
}

void MapBuildingMenue::ToggleAndShow() {
    // The flip has to come first because Show reads BUILDState to decide whether to lay out the
    // column.
    BUILDState = !BUILDState;
    Show(true);
}

void MapBuildingMenue::OnNotify(NotifyType type, int param1, int) {
    if (type != NotifyType::Clicked) return;
    PlayerCity* city = CityOwner.Get();
    // The city is gone: whatever is still shown of its menu is put away, and nothing is built.
    if (!city) {
        Show(false);
        return;
    }
    if (param1 == BuildIconCode) {
        ToggleAndShow();
        return;
    }
    if (!HexTileParent) return;
    // A menu left open on a cell that another city has taken since (a town founded
    // beside it) builds nothing: the cell would be listed by two cities, and a save that
    // holds that cannot be loaded.
    if (HexTileParent->CityOwner && HexTileParent->CityOwner != city) {
        Show(false);
        return;
    }
    const auto code = static_cast<MB>(param1);
    const int cell = HexTileParent->tileIndex;
    if (code == MB::Farm || code == MB::WatchTower) {
        // The column closes only when the work was started; a refusal leaves it open for another
        // choice.
        if (MapBuildingCreator::StartBuildBuilding(city, cell, code, false)) ToggleAndShow();
        return;
    }
    if (city->ModifyFarBuilding(cell, code, nullptr)) {
        Game::UpdateHexVisibility();
        ToggleAndShow();
    }
}
