#pragma once

#include <string>

#include "engine/Math.h"
#include "map/CommonAssets.h"

class Building;
class PlayerCity;

// The factory of map buildings: prices and pays for the sites of farms and watch
// towers, makes sites and finished buildings from their templates, places and names
// them and hands them to their city.
class MapBuildingCreator {
public:
    // The running number in the names of the buildings' objects. Never reset by a new
    // game, so names stay unique for the whole run of the program.
    static int buildingNumber;

    static constexpr int FarmPrice = 100;
    static constexpr int WatchTowerPrice = 50;

    static int GetBuildPrice(CommonAssets::MapBuilding buildingType, CommonAssets::Resources type);
    // Pays for a farm or watch tower site; false (with notification 1002) when the
    // human player lacks the materials. Other kinds are free.
    static bool TryBuyA(CommonAssets::MapBuilding buildingType);
    static bool StartBuildBuilding(PlayerCity* iCity, int HexIndex, CommonAssets::MapBuilding buildingType,
                                   bool fromLoad);
    static engine::Vector3 GetBuildingConstructionPlace(CommonAssets::MapBuilding feture, int hexIndex);
    // A finished building of kind 2, 6, 7 or 8; false for any other kind.
    static bool CreateBuilding(PlayerCity* CityId, int HexIndex, CommonAssets::MapBuilding buildingType);
    static bool CreateFarm(PlayerCity* iCity, int HexIndex);
    static bool CreateWathTower1(PlayerCity* iCity, int HexIndex);
    static void StartTreeCutOffSlow(PlayerCity* CityId, int HexIndex);
    static void StartGatherOldMaterials(PlayerCity* CityId, int HexIndex);

private:
    static bool MakeTreeCutter(PlayerCity* city, int hexIndex);
    static bool MakeGatherer(PlayerCity* city, int hexIndex);
    // Makes, places, names and hands over one building; nullptr when the city, the cell
    // or the template is unusable (then nothing is made).
    template <class Kind>
    static Kind* Make(PlayerCity* city, int hexIndex, CommonAssets::MapBuilding kind, const std::string& templatePath,
                      const char* namePrefix, bool ownerIsObject);
};
