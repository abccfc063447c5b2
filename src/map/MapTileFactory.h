#pragma once

#include <string>

// The terrain codes and the per-terrain templates of the map cells. Templates are
// kept as their resource paths (empty = missing).
class MapTileFactory {
public:
    static constexpr int Water = 0;
    static constexpr int Grass = 1;
    static constexpr int Mountain = 2;
    static constexpr int Desert = 4;
    static constexpr int Unknown = 8;

    static std::string waterTile;
    static std::string grassTie;
    static std::string mountainTie;
    static std::string desertTie;
    static std::string forestTile;      // forest on grass
    static std::string forestMountain;  // forest on any other terrain

    // Loads the registry and the cell templates; run before every new map and load.
    static void load();
    // The path when a template is registered there; a warning and empty otherwise.
    static std::string TryLoad(const std::string& path);
    static void CreateGrassHexes();
    // The template for a terrain code; unknown codes get the grass template.
    static const std::string& CreateTile(int type, int idx);
};
