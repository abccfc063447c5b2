#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class HexTileParent;
struct HexData;

// Builds Game::myMapOfHexes when the game scene starts: a generated world for a new
// game, or the saved cells for a loaded one.
class WorldCreator : public engine::Component {
public:
    WorldCreator() { runsEachFrame = false; }

    // Terrain runs in progress; process-wide, a run left pending carries into the next map.
    static int randomMountains;
    static int mountainsCreated;
    static int randomDesert;
    static int desertCreated;
    static int randomWatter;
    static int watterCreated;

    void CreateNewGame();
    // Rebuilds the map from the saved cells (one per cell, in index order). A record
    // too short for the map or a map size that cannot be is refused: a log line, false,
    // and an empty map.
    bool LoadMap(const std::vector<HexData>& hexes);
    // The first city's cell: -1 when the map has no grass.
    int FindPlayerCityLocation() const;
    static engine::Vector3 GetTileLocation(int index);

    void CreateFirstContinent();
    void createContinent(int x, int y, int width, int height);
    bool CheckSomethingBelowThisTile(int index) const;
    bool CheckSomethingAboveThisTile(int index) const;
    void GenerateRandomMountains(int index, bool isSomethingBelowNotGrass);
    bool GenerateRandomDesertTile(int index, bool isSomethingBelowNotGrass);
    void GenerateRandomWatter(int index, bool isSomethingBelowNotGrass);
    void TryToAddRuinsOnMap();
    std::unique_ptr<HexTileParent> InitTie(int index, int type) const;
    std::unique_ptr<HexTileParent> CreateTie(int index, int type, bool AddTrees) const;

    // The largest map a save may ask for (cells), well above the largest menu size.
    static constexpr int MaxCells = 250000;

private:
    // Drops the old map and its scene objects; makes room for W x H cells.
    static bool PrepareMap();
    // Generates one continent cell with the below or the above rule.
    void GenerateCell(int col, int row, bool belowRule);
    bool IsGrassOrEmpty(int index, bool& exists) const;
};
