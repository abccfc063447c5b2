// The human player's part of a save: map buildings to records, and the player rebuilt
// from a loaded record.
#include <memory>

#include "cities/Building.h"
#include "cities/BuildingUnderConstruction.h"
#include "cities/CityBuildingBase.h"
#include "cities/Farm.h"
#include "cities/GatherOldMaterials.h"
#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/SaveManager.h"
#include "engine/Log.h"
#include "map/HexTileParent.h"
#include "ui/BuildingManage.h"
#include "units/CreatedUnit.h"
#include "units/Unit.h"
#include "units/UnitBase.h"

using MapBuilding = CommonAssets::MapBuilding;

// Returns false for a building of none of the kinds below. By then mType2 and progress are already
// overwritten, but kind, cell and switches are not, so the record is usable only after true.
bool SaveManager::FillMapBuilding(const Building& building, MapBuildingData& data) {
    // The kinds in this order, the first one the building is (or derives from) deciding.
    data.mType2 = MapBuilding::No;
    // Finished buildings keep this value; a construction site replaces it with its own progress.
    data.progress = 1.0f;
    if (const auto* site = dynamic_cast<const BuildingUnderConstruction*>(&building)) {
        data.mType = MapBuilding::GeneralBuild;
        data.mType2 = site->buildingToConstruct;
        data.progress = site->constructionProgress;
    } else if (dynamic_cast<const Farm*>(&building)) {
        data.mType = MapBuilding::Farm;
    } else if (dynamic_cast<const WatchTower*>(&building)) {
        data.mType = MapBuilding::WatchTower;
    } else if (const auto* cutter = dynamic_cast<const TreeCutOffOnMap*>(&building)) {
        // One class serves both cutter kinds, so its flag is stored as the kind and
        // LoadMapBuilding turns the kind back into the flag.
        data.mType = cutter->isSlowCutOff ? MapBuilding::TreeCutOffSlow : MapBuilding::TreeCutOff;
    } else if (dynamic_cast<const GatherOldMaterials*>(&building)) {
        data.mType = MapBuilding::GatherOldMaterials;
    } else {
        return false;
    }
    data.TileIndex = building.TileIndex;
    data.MaxWorkerSlots = building.MaxWorkerSlots;
    data.slotEnable.clear();
    // Copies the shorter of the two lengths: with 3 worker slots and 2 switches, 2 entries are
    // written.
    for (int k = 0; k < building.MaxWorkerSlots && k < static_cast<int>(building.slotEnable.size()); ++k)
        data.slotEnable.push_back(building.slotEnable[static_cast<size_t>(k)]);
    return true;
}

namespace {

// Rebuilds one saved map building; the new building is the last of the city's list.
void LoadMapBuilding(PlayerCity& city, const MapBuildingData& data) {
    // The creators' results are not looked at here; a list longer than this afterwards is the sign
    // that a building was really added.
    const size_t before = city.mBuildings.size();
    int slotsRestored = 3;
    switch (data.mType) {
        case MapBuilding::TreeCutOff:
        case MapBuilding::TreeCutOffSlow:
            // Both kinds are created as the slow one, and the flag is then set from the record, so
            // a plain cutter ends with isSlowCutOff false.
            MapBuildingCreator::CreateBuilding(&city, data.TileIndex, MapBuilding::TreeCutOffSlow);
            if (city.mBuildings.size() > before)
                if (auto* cutter = dynamic_cast<TreeCutOffOnMap*>(city.mBuildings.back()))
                    cutter->isSlowCutOff = data.mType == MapBuilding::TreeCutOffSlow;
            break;
        case MapBuilding::Farm: MapBuildingCreator::CreateBuilding(&city, data.TileIndex, MapBuilding::Farm); break;
        case MapBuilding::GeneralBuild:
            // The site is started for the saved target kind, then its progress is replaced with
            // the saved one. If nothing was added, back() would be an older building, hence the
            // size test.
            MapBuildingCreator::StartBuildBuilding(&city, data.TileIndex, data.mType2, true);
            if (city.mBuildings.size() > before)
                if (auto* site = dynamic_cast<BuildingUnderConstruction*>(city.mBuildings.back()))
                    site->constructionProgress = data.progress;
            break;
        case MapBuilding::WatchTower:
            MapBuildingCreator::CreateBuilding(&city, data.TileIndex, MapBuilding::WatchTower);
            slotsRestored = 1;
            break;
        case MapBuilding::GatherOldMaterials:
            MapBuildingCreator::CreateBuilding(&city, data.TileIndex, MapBuilding::GatherOldMaterials);
            break;
        default: engine::Log::Error("Unknown building type in save data"); return;
    }
    // A building that could not be made must not take the switches of the one before.
    if (city.mBuildings.size() <= before || !city.mBuildings.back()) return;
    Building& building = *city.mBuildings.back();
    // Both lists limit the copy, so a shorter one ends it early and the remaining switches keep
    // the values the new building came with.
    for (int k = 0; k < slotsRestored; ++k) {
        const size_t slot = static_cast<size_t>(k);
        if (slot < data.slotEnable.size() && slot < building.slotEnable.size())
            building.slotEnable[slot] = data.slotEnable[slot];
    }
}

// Replaces the finished city buildings the city already has with the saved ones, so nothing
// appears twice. PreDestroyBuilding is called on each old building before the clear destroys it.
void LoadCityBuildings(PlayerCity& city, const PlayerCityData& data) {
    for (auto& building : city.mCityBuildings)
        if (building) building->PreDestroyBuilding();
    city.mCityBuildings.clear();
    for (const CityBuildingData& record : data.mCityBuildings) {
        // Splits the records into two lists: 99.5 goes to the buildings under construction, 100 to
        // the finished ones.
        if (record.BuildingProgress < 100.0f) {
            std::unique_ptr<CityBuildingBase> building = BuildingManage::StartBuilding(record.cityBuildingType, &city);
            if (!building) {
                engine::Log::Warning("No construction of city building " +
                                     std::to_string(static_cast<int>(record.cityBuildingType)));
                continue;
            }
            // Set after StartBuilding, so construction continues from the saved amount; ownership
            // then moves into the city's list.
            building->BuildingProgress = record.BuildingProgress;
            city.mCityBuildingsUnderConstruction.push_back(std::move(building));
        } else {
            const size_t before = city.mCityBuildings.size();
            city.AddBuilding(record.cityBuildingType, false);
            // Without the size test, a building that could not be added would have its record
            // written over the one before it.
            if (city.mCityBuildings.size() <= before || !city.mCityBuildings.back()) continue;
            CityBuildingBase& building = *city.mCityBuildings.back();
            building.MaxSlotWorkers = record.MaxSlotWorkers;
            building.buildingEnabled = record.buildingEnabled;
            building.BuildingProgress = record.BuildingProgress;
            building.MaxConstructionWorkers = record.MaxConstructionWorkers;
            // Runs after the fields above, so the saved values are already in place if the
            // building's own Load reads them.
            building.Load(record);
        }
    }
}

}  // namespace

// Sets the resources, then founds the cities, then creates the units, which need the city pointers
// as homes. Units are appended to mUnits, and nothing here clears the list.
void Player::Load(const SaveData& sData) {
    const CommonAssets::Resources order[] = {CommonAssets::BuildingMaterials, CommonAssets::TechPoints,
                                             CommonAssets::CulturePoints, CommonAssets::Alloys, CommonAssets::Gold};
    // Entry i of the record belongs to order[i], so the order of this table must not change. A
    // list shorter than five leaves the remaining resources as they were.
    for (size_t i = 0; i < std::size(order) && i < sData.resources.size(); ++i) SetResource(order[i], sData.resources[i]);

    // Cities by their position in the record: a city that cannot be founded leaves a gap,
    // so the units' home indices still name the cities they were saved with.
    std::vector<PlayerCity*> cities;
    for (size_t k = 0; k < sData.PlayerCities.size(); ++k) {
        const PlayerCityData& data = sData.PlayerCities[k];
        PlayerCity* city = FoundNewCity(data.HexId, "City", data.Population);
        // Stored before the null test to keep positions aligned. If the second of three cities
        // fails, the list is first, null, third: a unit with CityIndex 2 still gets the third
        // city, and one with 1 gets no home.
        cities.push_back(city);
        if (!city) continue;
        for (int tile : data.mCityTiles) city->AddTileToCity(tile);
        city->Happiness = data.Happiness;
        city->FoodStored = data.FoodStored;
        // The index is that of the newest city, not k, because after a city that could not be
        // founded k runs ahead of the real list.
        city->SetCityName(CityCount() - 1, data.CityName);
        LoadCityBuildings(*city, data);
        for (const MapBuildingData& building : data.mBuildings) LoadMapBuilding(*city, building);
        // Comes last, when the buildings exist and their slot switches are restored, so workers
        // are spread over the city as it was saved.
        city->DistributeNewPopulationToAllBuildings();
    }

    for (const PlayerUnitData& data : sData.PlayerUnits) {
        CreatedUnit unitOrder;
        unitOrder.Initialize(data.UnitType, UnitBase::GetUnitName(data.UnitType), data.UnitCount);
        unitOrder.HexId = data.UnitOnHex;
        // Two units sharing a cell stand apart again, each at its saved place.
        unitOrder.spawnPosition =
            Unit::GetPositionBasedOnTilePos(HexTileParent::GetSpawnPosition(data.UnitOnHex), data.UnitOnTilePosition);
        // Stays null for -1 and for a city that could not be founded; the unit is created all the
        // same.
        PlayerCity* home = nullptr;
        if (data.CityIndex >= 0 && data.CityIndex < static_cast<int>(cities.size()))
            home = cities[static_cast<size_t>(data.CityIndex)];
        auto unit = std::make_unique<Unit>(home, this, unitOrder);
        // The saved values are written after construction, so they replace whatever the
        // constructor set.
        unit->ActionPoints = data.ActionPoints;
        unit->UnitWoundedCount = data.Wounded;
        unit->HowManyTimesWasFighting = data.FightsCount;
        unit->PositionUnitOnTile = data.UnitOnTilePosition;
        mUnits.push_back(std::move(unit));
    }
}
