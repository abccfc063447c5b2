/*
 * Resolves the map's prefab paths once per load and hands out the one that fits a terrain code. A
 * path that is not registered leaves its field empty and loading goes on, so CreateTile can return
 * an empty string. Calling load again overwrites all six fields.
 */
#include "map/MapTileFactory.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "map/CommonAssets.h"

std::string MapTileFactory::waterTile;
std::string MapTileFactory::grassTie;
std::string MapTileFactory::mountainTie;
std::string MapTileFactory::desertTie;
std::string MapTileFactory::forestTile;
std::string MapTileFactory::forestMountain;

namespace {
const engine::StaticReset reset([] {
    MapTileFactory::waterTile.clear();
    MapTileFactory::grassTie.clear();
    MapTileFactory::mountainTie.clear();
    MapTileFactory::desertTie.clear();
    MapTileFactory::forestTile.clear();
    MapTileFactory::forestMountain.clear();
});
}  // namespace

void MapTileFactory::load() {
    CommonAssets::LoaddAssets();
    waterTile = TryLoad("Prefabs/HexWatter2");
    CreateGrassHexes();
    mountainTie = TryLoad("Prefabs/HexMountain");
    forestTile = TryLoad("Prefabs/MapFeatures/Forest");
    forestMountain = TryLoad("Prefabs/MapFeatures/TreeOnMountains");
    desertTie = TryLoad("Prefabs/HexDesert");
}

std::string MapTileFactory::TryLoad(const std::string& path) {
    if (engine::Resources::HasTemplate(path)) return path;
    engine::Log::Warning("Prefab " + path + " not found in Resources.");
    return {};
}

void MapTileFactory::CreateGrassHexes() { grassTie = TryLoad("Prefabs/Grass/HexGrass"); }

// The result refers to the shared field itself, so a reference kept across a load or reset reads
// the new value.
const std::string& MapTileFactory::CreateTile(int type, int) {
    switch (type) {
        case Water: return waterTile;
        case Grass: return grassTie;
        case Mountain: return mountainTie;
        case Desert: return desertTie;
        // Unknown (8) ends here too, as does a gap in the codes such as 3.
        default:
            engine::Log::Warning("Tile type " + std::to_string(type) + " not recognized, returning default tile.");
            return grassTie;
    }
}
