// The cell's pointer input (presses into left, right and double clicks), its selection
// marker, the building rules of a cell and its defence modifier.
#include <memory>
#include <string>

#include "cities/Building.h"
#include "cities/BuildingUnderConstruction.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Time.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/CameraScript.h"
#include "ui/HexPanel.h"
#include "ui/MapBuildingMenue.h"
#include "ui/NotificationText.h"

namespace {
// The press belongs to something in front of the cell (a figure, a building, a control).
bool TakenByAnotherObject(const engine::PointerEvent& e, const engine::Object* cell) {
    return e.currentHit && e.currentHit != cell;
}

PlayerCity* OwnerPlayerCity(const HexTileParent* hex) {
    return hex ? dynamic_cast<PlayerCity*>(hex->CityOwner) : nullptr;
}

bool HasRuins(const HexTile& tile) {
    return tile.HasFeature(CommonAssets::MapFeatures::Ruins) || tile.HasFeature(CommonAssets::MapFeatures::Ruins2);
}
}  // namespace

// ---- Pointer input ----

void HexTile::SendClick(bool rightButton) {
    if (!parent) return;
    Game::HexClicked(parent->tileIndex, parent->CityOwner, rightButton);
}

void HexTile::OnPointerEnter(const engine::PointerEvent&) {
    if (!parent || CameraScript::isDragging) return;
    Player* player = Game::myPlayer.get();
    if (!player) return;
    if (parent->tileIndex != player->MouseOverTileIndex) player->LastMouseOverTileIndex = player->MouseOverTileIndex;
    player->MouseOverTileIndex = parent->tileIndex;
}

void HexTile::OnPointerExit(const engine::PointerEvent&) {
    if (mIsDown) DropBuildingPress();
    mIsDown = false;
    Player* player = Game::myPlayer.get();
    if (!player) return;
    if (player->MouseOverTileIndex != -1) player->LastMouseOverTileIndex = player->MouseOverTileIndex;
    player->MouseOverTileIndex = -1;
}

void HexTile::OnPointerDown(const engine::PointerEvent& e) {
    if (!parent || CameraScript::isDragging) return;
    if (TakenByAnotherObject(e, Owner())) return;
    if (Building* building = GetBuildingOnTile()) building->OnPointerDown(e);
    mClickDuration = 0.0f;
    mIsDown = true;
    SetRunsEachFrame(true);
}

void HexTile::OnFrame() {
    if (!mIsDown) {
        SetRunsEachFrame(false);
        return;
    }
    mClickDuration += engine::Time::DeltaTime();
    // After a long camera drag the held finger is no long press.
    if (mClickDuration > LongPressTime && !CameraScript::wasDraggingLong) {
        mIsDown = false;
        // The cell has answered the press: the building it was passed to adds nothing.
        DropBuildingPress();
        SendClick(true);
    }
}

void HexTile::OnPointerUp(const engine::PointerEvent& e) {
    if (TakenByAnotherObject(e, Owner())) {
        if (mIsDown) DropBuildingPress();
        mIsDown = false;
        return;
    }
    const bool isClick =
        mIsDown && mClickDuration <= LongestClick && (!CameraScript::isDragging || !CameraScript::wasDraggingLong);
    const float t = static_cast<float>(engine::Time::RunningTime());
    // A last click time of 0 means none (it is cleared after a double click), so the
    // very first tap of a run is never read as the second half of a double click.
    const bool secondOfDouble = isClick && mLastClickTime > 0.0f && t - mLastClickTime <= mDoubleClickTimeWindow;
    if (Building* building = GetBuildingOnTile()) {
        // The second tap of a double click is the cell's right click, whatever stands on it:
        // the building, passed the press, gives no left click of its own for it.
        if (secondOfDouble) {
            building->CancelPress();
            if (Game::myPlayer) Game::myPlayer->SetMouseOverIndex(-1);
            SendClick(true);
            mWasDoubleClick = true;
            mLastClickTime = 0.0f;
            mIsDown = false;
            return;
        }
        // A building that answers the release with a click of its own has clicked for the
        // cell: one tap must stay one click, and it still counts toward a double click.
        const int before = Game::mHexClickCount;
        building->OnPointerUp(e);
        if (Game::mHexClickCount != before) {
            if (isClick) {
                mWasDoubleClick = false;
                mLastClickTime = t;
            }
            mIsDown = false;
            return;
        }
    }
    if (isClick) {
        if (secondOfDouble) {
            SendClick(true);
            mWasDoubleClick = true;
            mLastClickTime = 0.0f;
        } else {
            if (!mWasDoubleClick) SendClick(false);
            mWasDoubleClick = false;
            mLastClickTime = t;
        }
    }
    mIsDown = false;
}

void HexTile::DropBuildingPress() {
    if (Building* building = GetBuildingOnTile()) building->CancelPress();
}

// ---- Selection marker ----

void HexTile::SelectThisTile(bool select) {
    if (!parent) return;
    // The city panel stands for the selection of an own city centre.
    if (parent->isCityCenter && parent->CityOwner && Game::myPlayer &&
        parent->CityOwner->GetPlayerOwner() == Game::myPlayer.get())
        return;
    HexPanel::ShowTileDetails(parent->tileIndex, select);
    SetSelect(select, false);
}

void HexTile::SetSelect(bool select, bool) {
    if (!parent) return;
    parent->ShowSelectSmall(select);
}

// ---- Building rules ----

Building* HexTile::GetBuildingOnTile() const {
    PlayerCity* city = OwnerPlayerCity(parent);
    if (!city) return nullptr;
    for (Building* building : city->mBuildings)
        if (building && building->TileIndex == parent->tileIndex) return building;
    return nullptr;
}

bool HexTile::HasBuilding(CommonAssets::MapBuilding type, bool countUnderConstruction) const {
    PlayerCity* city = OwnerPlayerCity(parent);
    if (!city) return false;
    for (Building* building : city->mBuildings) {
        if (!building || building->TileIndex != parent->tileIndex) continue;
        if (building->BuildingType == type) return true;
        // A construction site counts for what it becomes.
        if (countUnderConstruction && building->BuildingType == CommonAssets::MapBuilding::GeneralBuild)
            if (const auto* site = dynamic_cast<const BuildingUnderConstruction*>(building);
                site && site->buildingToConstruct == type)
                return true;
    }
    return false;
}

bool HexTile::HasFarmOnTile() const { return HasBuilding(CommonAssets::MapBuilding::Farm, true); }

bool HexTile::HasAnyBuildingThatExpandsCity() const { return HasBuilding(CommonAssets::MapBuilding::Farm, true); }

bool HexTile::CanBuildFarm(bool ignorrTree, bool ReportError) const {
    for (const auto& feature : AdditionalFeatures) {
        if (feature->FeatureID == CommonAssets::MapFeatures::Ruins ||
            feature->FeatureID == CommonAssets::MapFeatures::Ruins2)
            return false;
        if (!ignorrTree && feature->FeatureID == CommonAssets::MapFeatures::Tree && feature->featurePercent > 0.5f) {
            if (ReportError)
                NotificationText::InformUser(NotificationType::ERROR_TOO_MANY_TREES_FOR_FARM, UnitID::INVALID);
            return false;
        }
    }
    return parent && parent->TerrainType == MapTileFactory::Grass &&
           !HasBuilding(CommonAssets::MapBuilding::Farm, true) &&
           !HasBuilding(CommonAssets::MapBuilding::TreeCutOffSlow, true);
}

bool HexTile::ShowFarmOption() const { return CanBuildFarm(true, false); }

bool HexTile::ShowBuildAWatchTowerOption() const {
    return TechManager::IsTechnologyDeveloped(Technology::WatchTowers) &&
           !HasBuilding(CommonAssets::MapBuilding::WatchTower, true) && !HasRuins(*this);
}

bool HexTile::ShowGatherMaterials() const {
    return !HasBuilding(CommonAssets::MapBuilding::GatherOldMaterials, true) && HasRuins(*this);
}

// ---- The cell record's clicks and defence ----

// Out of line, where the menu's type is complete.
HexTileParent::HexTileParent() = default;
HexTileParent::~HexTileParent() = default;

void HexTileParent::HexClicked(bool rightButton) {
    if (!CityOwner || isCityCenter) return;
    // Only player cities own cells that are not centres.
    if (PlayerCity* city = dynamic_cast<PlayerCity*>(CityOwner)) ShowAddBuildingOption(city, !rightButton);
}

void HexTileParent::ShowAddBuildingOption(PlayerCity* city, bool show) {
    if (!MapBuildingMenue) MapBuildingMenue = std::make_unique<::MapBuildingMenue>(city, this);
    MapBuildingMenue->SetCityOwner(city);
    MapBuildingMenue->Show(show);
}

int HexTileParent::GetDefenseModifier() const {
    const bool humanCity = CityOwner && Game::myPlayer && CityOwner->GetPlayerOwner() == Game::myPlayer.get();
    if (isCityCenter) {
        if (humanCity) {
            const auto* city = dynamic_cast<const PlayerCity*>(CityOwner);
            return city && city->HasCityBuilding(CityBuildingBase::ID_WALLS) ? 5 : 4;
        }
        return 3;
    }
    if (humanCity) return TerrainType == MapTileFactory::Mountain ? 4 : 1;
    switch (TerrainType) {
        case MapTileFactory::Desert: return -1;
        case MapTileFactory::Mountain: return 2;
        default: return 0;
    }
}
