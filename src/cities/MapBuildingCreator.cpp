/*
 * Turns a request for a map building into an object standing on a cell and listed by its city.
 * There are two paths: StartBuildBuilding charges the player and puts up a construction site,
 * while CreateBuilding and the Start functions make a finished building without charging. Both
 * check the city and cell first, instantiate a template, claim the cell, initialize the building
 * and only then pass it to PlayerCity::AddBuilding, which reads its tile at once. The names of
 * sites and finished buildings draw on one shared counter.
 */
#include "cities/MapBuildingCreator.h"

#include <string>

#include "cities/BuildingUnderConstruction.h"
#include "cities/Farm.h"
#include "cities/GatherOldMaterials.h"
#include "cities/PlayerCity.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticState.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"

int MapBuildingCreator::buildingNumber = 0;

static const engine::StaticReset mapBuildingCreatorReset([] { MapBuildingCreator::buildingNumber = 0; });

namespace {
using MB = CommonAssets::MapBuilding;

// The registered template, or its usual path while the registry is not filled yet.
std::string TemplateOr(const std::string& registered, const char* path) {
    return registered.empty() ? std::string(path) : registered;
}

// The number is used first and raised afterwards, and the prefixes share it: at 4 a farm becomes
// "Farm4" and a tower made next "WatchTower5".
std::string NextName(const char* prefix) {
    std::string name = prefix + std::to_string(MapBuildingCreator::buildingNumber);
    ++MapBuildingCreator::buildingNumber;
    return name;
}
}  // namespace

// Only building materials are ever asked for. A kind without a price gives 0, which lets
// StartBuildBuilding use the same call for its refund whatever the kind.
int MapBuildingCreator::GetBuildPrice(CommonAssets::MapBuilding buildingType, CommonAssets::Resources type) {
    if (type != CommonAssets::BuildingMaterials) return 0;
    switch (buildingType) {
        case MB::Farm:
            return FarmPrice;
        case MB::WatchTower:
            return WatchTowerPrice;
        default:
            return 0;
    }
}

// Having exactly the price is enough: 100 materials buy a farm and leave 0. The charge is taken
// here, before any site exists, so a caller that then fails to make the site has to give it back.
// With no player at all the answer is the same as for too few materials.
bool MapBuildingCreator::TryBuyA(CommonAssets::MapBuilding buildingType) {
    if (buildingType != MB::Farm && buildingType != MB::WatchTower) return true;
    Player* player = Game::myPlayer.get();
    const float price = static_cast<float>(GetBuildPrice(buildingType, CommonAssets::BuildingMaterials));
    if (!player || player->GetResource(CommonAssets::BuildingMaterials) < price) {
        NotificationText::InformUser(NotificationType::INFO_NO_MATERIALS, UnitID::INVALID);
        return false;
    }
    player->AddResource(CommonAssets::BuildingMaterials, -price);
    MainBar::UpdateLabels();
    return true;
}

// Starts from the position computed for the index and prefers that of the tile's own object when
// there is one. Then z drops by 1, and a watch tower moves off the centre: with a hex distance of
// 2 it shifts by 0.22 in x and 0.42 in y. Sites and finished buildings both use this, so a
// building appears where its site stood.
engine::Vector3 MapBuildingCreator::GetBuildingConstructionPlace(CommonAssets::MapBuilding feture, int hexIndex) {
    engine::Vector3 place = HexTileParent::GetSpawnPosition(hexIndex);
    if (HexTileParent* hex = Game::GetHex(hexIndex))
        if (HexTile* tile = hex->hexTile.Get())
            if (engine::Object* o = tile->Owner()) place = o->Position();
    place.z -= 1.0f;
    if (feture == MB::WatchTower) {
        place.x += 0.11f * CommonAssets::HexDistance;
        place.y += 0.21f * CommonAssets::HexDistance;
    }
    return place;
}

namespace {

// A site shows what it becomes where that would otherwise look alike: a farm's field staked
// out, a watch tower's frame half raised; other sites keep the template's picture.
void ShowSiteOf(engine::Object& site, CommonAssets::MapBuilding kind) {
    const char* sprite = nullptr;
    if (kind == CommonAssets::MapBuilding::Farm) sprite = "Map/Extra/buildings/constructionSite_farm";
    if (kind == CommonAssets::MapBuilding::WatchTower) sprite = "Map/Extra/buildings/constructionSite_tower";
    // A missing child or renderer just leaves the template's picture; the site itself is still
    // valid and goes on being built.
    engine::Object* picture = sprite ? site.FindChild("IMG") : nullptr;
    auto* renderer = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) renderer->SetSprite(engine::Resources::LoadSprite(sprite));
}

}  // namespace

bool MapBuildingCreator::StartBuildBuilding(PlayerCity* iCity, int HexIndex, CommonAssets::MapBuilding buildingType,
                                            bool fromLoad) {
    // A site for a cell off the map, or without a city, would be paid for and never stand.
    if (!iCity || !Game::GetHex(HexIndex)) {
        engine::Log::Error("StartBuildBuilding: no city or cell " + std::to_string(HexIndex) + " is not on the map");
        return false;
    }
    // Payment comes after the city and cell checks, so a bad request costs nothing. A site
    // restored by a load skips it, and the refund below is skipped on the same condition;
    // otherwise a failed load would hand out materials that were never taken.
    if (!fromLoad && !TryBuyA(buildingType)) return false;

    engine::Object* object =
        engine::Resources::Instantiate(TemplateOr(CommonAssets::GeneralBuild, "Prefabs/MapBuildings/BuildingGeneral"),
                                       GetBuildingConstructionPlace(buildingType, HexIndex));
    auto* site = object ? object->GetComponent<BuildingUnderConstruction>() : nullptr;
    if (!site) {
        engine::Log::Error("StartBuildBuilding: the construction site template could not be made.");
        if (object) engine::Destroy(object);
        // What was paid for a site that cannot stand goes back.
        if (!fromLoad && Game::myPlayer)
            Game::myPlayer->AddResource(
                CommonAssets::BuildingMaterials,
                static_cast<float>(GetBuildPrice(buildingType, CommonAssets::BuildingMaterials)));
        return false;
    }
    // The site must be initialized and know what it will become before AddBuilding, since that
    // call reads its TileIndex for the road and the cell, and refreshes menus and panels right
    // away.
    iCity->AddTileToCity(HexIndex);
    site->Initialize(iCity, HexIndex, nullptr);
    site->buildingToConstruct = buildingType;
    ShowSiteOf(*object, buildingType);
    object->SetName(NextName("BuildingUnderConstruction"));
    iCity->AddBuilding(site);
    return true;
}

// Shared by the finished kinds; Kind must be a component on the template, or the fresh object is
// destroyed again and nullptr returned. The cell is claimed only after that test, so a failure
// leaves the city's land unchanged. With ownerIsObject the new object itself goes to Initialize,
// otherwise null. The body lives in this source file, so a use of Make from another one would not
// link without an instantiation here.
template <class Kind>
Kind* MapBuildingCreator::Make(PlayerCity* city, int hexIndex, CommonAssets::MapBuilding kind,
                               const std::string& templatePath, const char* namePrefix, bool ownerIsObject) {
    if (!city || !Game::GetHex(hexIndex)) {
        engine::Log::Error(std::string("MapBuildingCreator: no city or cell ") + std::to_string(hexIndex) +
                           " is not on the map for " + namePrefix);
        return nullptr;
    }
    engine::Object* object = engine::Resources::Instantiate(templatePath, GetBuildingConstructionPlace(kind, hexIndex));
    Kind* building = object ? object->GetComponent<Kind>() : nullptr;
    if (!building) {
        engine::Log::Error(std::string("MapBuildingCreator: the template could not be made for ") + namePrefix);
        if (object) engine::Destroy(object);
        return nullptr;
    }
    city->AddTileToCity(hexIndex);
    object->SetName(NextName(namePrefix));
    building->Initialize(city, hexIndex, ownerIsObject ? object : nullptr);
    city->AddBuilding(building);
    return building;
}

// Charges nothing. The result matters to PlayerCity::ConstructionFinished, which keeps its site
// standing when this returns false.
bool MapBuildingCreator::CreateBuilding(PlayerCity* CityId, int HexIndex, CommonAssets::MapBuilding buildingType) {
    switch (buildingType) {
        case MB::Farm:
            return CreateFarm(CityId, HexIndex);
        case MB::TreeCutOffSlow:
            return MakeTreeCutter(CityId, HexIndex);
        case MB::WatchTower:
            return CreateWathTower1(CityId, HexIndex);
        case MB::GatherOldMaterials:
            return MakeGatherer(CityId, HexIndex);
        default:
            return false;
    }
}

bool MapBuildingCreator::CreateFarm(PlayerCity* iCity, int HexIndex) {
    Farm* farm = Make<Farm>(iCity, HexIndex, MB::Farm,
                            TemplateOr(CommonAssets::FarmPrefab, "Prefabs/MapBuildings/Farm"), "Farm", false);
    // A farm that was made proves that the cell exists, because Make tested it, so GetHex can be
    // dereferenced below. The tile and its forest may still be absent and are tested.
    if (!farm) return false;
    // A forest under a farm keeps its density but shows only the trees beside the fields.
    if (HexTile* tile = Game::GetHex(HexIndex)->hexTile.Get())
        if (HexAdditionalFeature* forest = tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree))
            forest->UpdateTreeLook(-1.0f);
    return true;
}

bool MapBuildingCreator::CreateWathTower1(PlayerCity* iCity, int HexIndex) {
    return Make<WatchTower>(iCity, HexIndex, MB::WatchTower,
                            TemplateOr(CommonAssets::WatchTowerPrefab, "Prefabs/MapBuildings/WatchTower"), "WatchTower",
                            false) != nullptr;
}

// The result is dropped here and in the gatherer's version below, so a caller learns of a failure
// only from the log; CreateBuilding reports it.
void MapBuildingCreator::StartTreeCutOffSlow(PlayerCity* CityId, int HexIndex) { MakeTreeCutter(CityId, HexIndex); }

void MapBuildingCreator::StartGatherOldMaterials(PlayerCity* CityId, int HexIndex) { MakeGatherer(CityId, HexIndex); }

bool MapBuildingCreator::MakeTreeCutter(PlayerCity* city, int hexIndex) {
    return Make<TreeCutOffOnMap>(city, hexIndex, MB::TreeCutOffSlow,
                                 TemplateOr(CommonAssets::TreeCutOffSlowPrefab, "Prefabs/MapBuildings/TreeCut"),
                                 "TreeCutSlow", true) != nullptr;
}

bool MapBuildingCreator::MakeGatherer(PlayerCity* city, int hexIndex) {
    return Make<GatherOldMaterials>(city, hexIndex, MB::GatherOldMaterials,
                                    TemplateOr(CommonAssets::GatherOldMaterialsPrefab, "Prefabs/MapBuildings/Gather"),
                                    "GatherMats", true) != nullptr;
}
