/*
 * Builds the hex map in Game::myMapOfHexes in passes, from random terrain or from saved records.
 * Cells made by InitTie supply the terrain types first; CreateTie then replaces each of them, and
 * only after that are neighbours linked and features updated. Generation starts from water and
 * draws one continent in three bands, where GenerateCell offers a cell to the mountain, desert and
 * water generators in turn and falls back to grass. Their static counters let a run of one terrain
 * go on across cells and rows.
 */
#include "map/WorldCreator.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Game.h"
#include "core/HexData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StaticState.h"
#include "map/CommonAssets.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"

// Each random counter holds the cells still to place in the current run; 0 means that no run is
// open. mountainsCreated and desertCreated stay 0 until a run places its first cell.
int WorldCreator::randomMountains = 0;
int WorldCreator::mountainsCreated = 0;
int WorldCreator::randomDesert = 0;
int WorldCreator::desertCreated = 0;
int WorldCreator::randomWatter = 0;
int WorldCreator::watterCreated = 0;

namespace {
const engine::StaticReset reset([] {
    WorldCreator::randomMountains = 0;
    WorldCreator::mountainsCreated = 0;
    WorldCreator::randomDesert = 0;
    WorldCreator::desertCreated = 0;
    WorldCreator::randomWatter = 0;
    WorldCreator::watterCreated = 0;
});

auto& Map() { return Game::myMapOfHexes; }

HexTileParent* Entry(int index) {
    return index >= 0 && index < static_cast<int>(Map().size()) ? Map()[static_cast<size_t>(index)].get() : nullptr;
}
}  // namespace

bool WorldCreator::PrepareMap() {
    Map().clear();
    HexTileParent::ReleaseMapObjects();
    const int64_t w = CommonAssets::WorldWidth;
    const int64_t h = CommonAssets::WorldHeight;
    // The factors are 64-bit so that the product stays exact: 70000 x 70000 is 4.9 billion, more
    // than a 32-bit int holds.
    if (w <= 0 || h <= 0 || w * h > MaxCells) {
        engine::Log::Error("The map size " + std::to_string(w) + " x " + std::to_string(h) +
                           " is not valid; no map is built.");
        return false;
    }
    // The new entries are null, so both callers fill the whole map before they use its cells.
    Map().resize(static_cast<size_t>(w * h));
    return true;
}

std::unique_ptr<HexTileParent> WorldCreator::InitTie(int index, int type) const {
    auto cell = std::make_unique<HexTileParent>();
    cell->InitTile(index, type);
    return cell;
}

std::unique_ptr<HexTileParent> WorldCreator::CreateTie(int index, int type, bool AddTrees) const {
    auto cell = std::make_unique<HexTileParent>();
    cell->Create(index, type, AddTrees);
    return cell;
}

void WorldCreator::CreateNewGame() {
    MapTileFactory::load();
    if (!PrepareMap()) return;
    const int n = static_cast<int>(Map().size());
    // Water everywhere gives the neighbour checks a filled entry around the continent, and that
    // water counts as not grass.
    for (int i = 0; i < n; ++i) Map()[static_cast<size_t>(i)] = InitTie(i, MapTileFactory::Water);

    CreateFirstContinent();

    for (int i = 0; i < n; ++i) {
        // Generation fills every entry; an empty one would only come from a fault above.
        const int type = Map()[static_cast<size_t>(i)] ? Map()[static_cast<size_t>(i)]->TerrainType : MapTileFactory::Water;
        Map()[static_cast<size_t>(i)] = CreateTie(i, type, true);
    }
    // Linking waits until the last cell is replaced, because a link taken earlier could lead to a
    // cell that the loop above destroys.
    for (auto& cell : Map()) cell->InitNeighbors();
    TryToAddRuinsOnMap();
    for (auto& cell : Map()) cell->UpdateFeatures();
}

void WorldCreator::CreateFirstContinent() {
    const float w = static_cast<float>(CommonAssets::WorldWidth);
    const float h = static_cast<float>(CommonAssets::WorldHeight);
    int x = static_cast<int>(0.35f * w);
    const int width = static_cast<int>(CommonAssets::Continent1Width * w);
    int y = static_cast<int>(0.15f * h);
    const int height = static_cast<int>(0.7f * h);
    if (x + width + 3 >= CommonAssets::WorldWidth) x = CommonAssets::WorldWidth - width - 3;
    // Keeps a margin at the top, or else at least 4 rows at the bottom. A world height of 26 gives
    // y 3 and height 18; 3 + 18 + 4 is below 26, so y is only raised to 4.
    if (y + height + 4 >= CommonAssets::WorldHeight)
        y = CommonAssets::WorldHeight - height - 3;
    else
        y = std::max(y, 4);
    createContinent(x, y, width, height);
}

void WorldCreator::createContinent(int x, int y, int width, int height) {
    // The bands meet without a gap. With height 70, c is 23: the lower band takes rows y to y +
    // 23, the middle y + 24 to y + 46 and the upper y + 47 to y + 70.
    const int c = height / 3;
    const int a = width / 2;
    // Lower band, bottom row first.
    for (int i = 0; i <= c; ++i) {
        // n roughens the right edge only. Row i = 5 with n = 1 has 11 cells, from x + a - 5 to x +
        // a + 5; a count of zero or less leaves the row as water.
        const int n = engine::Random::Range(-1, 2);
        const int count = 2 * i + n;
        for (int k = 0; k < count; ++k) GenerateCell(x + a - i + k, y + i, true);
    }
    // Middle band, bottom row first; every row ends at the continent's right side.
    for (int row = y + c + 1; row <= y + height - c - 1; ++row) {
        const int r = engine::Random::Range(-1, 2);
        const int count = width - r;
        for (int k = 0; k < count; ++k) GenerateCell(x + r + k, row, true);
    }
    // Upper band, top row first.
    const int j0 = engine::Random::Range(0, 2);
    if (j0 > c) return;
    for (int j = j0; j <= c; ++j) {
        // Here the left edge is the rough one: e moves the start and the count together, so row j
        // ends at column x + a + j - 1 for any e.
        const int e = engine::Random::Range(-1, 1);
        const int count = 2 * j + e;
        for (int k = 0; k < count; ++k) GenerateCell(x + a - j - e + k, y + height - j, false);
    }
}

// The rule looks at the row generated just before: the one below while a band grows upward, the
// one above while the upper band grows downward.
void WorldCreator::GenerateCell(int col, int row, bool belowRule) {
    // A column off the map would wrap into the next row, so it is skipped like an
    // index off the map.
    if (col < 0 || col >= CommonAssets::WorldWidth) return;
    const int64_t index64 = static_cast<int64_t>(row) * CommonAssets::WorldWidth + col;
    if (index64 < 0 || index64 >= static_cast<int64_t>(Map().size())) return;
    const int index = static_cast<int>(index64);

    const bool b = belowRule ? CheckSomethingBelowThisTile(index) : CheckSomethingAboveThisTile(index);
    // The generators skip a filled entry, so the water laid at the start, or terrain that an
    // earlier run put here, has to go first.
    Map()[static_cast<size_t>(index)].reset();
    // With the above rule mountains get false, so in the upper band a mountain run may start next
    // to any terrain.
    GenerateRandomMountains(index, belowRule ? b : false);
    GenerateRandomDesertTile(index, b);
    GenerateRandomWatter(index, b);
    if (!Map()[static_cast<size_t>(index)]) Map()[static_cast<size_t>(index)] = InitTie(index, MapTileFactory::Grass);
}

// An entry not yet filled gives false with exists set to true, so both callers count it as
// something other than grass. Only a negative index, meaning no neighbour, is left out of the
// check.
bool WorldCreator::IsGrassOrEmpty(int index, bool& exists) const {
    exists = index >= 0;
    if (!exists) return false;
    const HexTileParent* cell = Entry(index);
    return cell && cell->TerrainType == MapTileFactory::Grass;
}

bool WorldCreator::CheckSomethingBelowThisTile(int index) const {
    bool exists = false;
    for (int neighbour : {HexTileParent::GetDownLeftTile(index), HexTileParent::GetDownRightTile(index)}) {
        const bool grass = IsGrassOrEmpty(neighbour, exists);
        if (exists && !grass) return true;
    }
    return false;
}

bool WorldCreator::CheckSomethingAboveThisTile(int index) const {
    bool exists = false;
    for (int neighbour : {HexTileParent::GetUpLeftTile(index), HexTileParent::GetUpRightTile(index)}) {
        const bool grass = IsGrassOrEmpty(neighbour, exists);
        if (exists && !grass) return true;
    }
    return false;
}

void WorldCreator::GenerateRandomMountains(int index, bool isSomethingBelowNotGrass) {
    auto& entry = Map()[static_cast<size_t>(index)];
    if (entry) return;
    if (randomMountains == 0) {
        const int s = engine::Random::Range(0, 150);
        randomMountains = s;
        mountainsCreated = 0;
        // A draw of 144 or more opens a run; the drawn number is then replaced by the run's
        // length.
        if (s < 144) {
            randomMountains = 0;
            return;
        }
        randomMountains = engine::Random::Range(1, 4);
    }
    // A run may not begin beside other terrain. The cell becomes grass and randomMountains is
    // kept, so the run waits for the next cell that allows it; once it has begun, this test no
    // longer applies.
    if (mountainsCreated == 0 && isSomethingBelowNotGrass) {
        entry = InitTie(index, MapTileFactory::Grass);
        return;
    }
    --randomMountains;
    ++mountainsCreated;
    entry = InitTie(index, MapTileFactory::Mountain);
    // The extra mountain replaces whatever the lower right cell holds and is not taken off the
    // run's length.
    if (engine::Random::Range(0, 2) == 1) {
        const int downRight = HexTileParent::GetDownRightTile(index);
        if (downRight >= 0) Map()[static_cast<size_t>(downRight)] = InitTie(downRight, MapTileFactory::Mountain);
    }
}

bool WorldCreator::GenerateRandomDesertTile(int index, bool isSomethingBelowNotGrass) {
    auto& entry = Map()[static_cast<size_t>(index)];
    if (entry) return false;
    if (randomDesert == 0) {
        const int s = engine::Random::Range(0, 50);
        randomDesert = s;
        desertCreated = 0;
        if (s < 46) {
            randomDesert = 0;
            return false;
        }
        randomDesert = engine::Random::Range(1, 4);
    }
    if (desertCreated == 0 && isSomethingBelowNotGrass) {
        entry = InitTie(index, MapTileFactory::Grass);
        return false;
    }
    --randomDesert;
    ++desertCreated;
    entry = InitTie(index, MapTileFactory::Desert);
    // Each desert cell but the last of its run also turns its lower right neighbour to desert. A
    // run of 3 leaves 2, then 1, then 0, so it spreads twice; a run of 1 never does.
    if (randomDesert > 0) {
        const int downRight = HexTileParent::GetDownRightTile(index);
        if (downRight >= 0) Map()[static_cast<size_t>(downRight)] = InitTie(downRight, MapTileFactory::Desert);
    }
    return true;
}

void WorldCreator::GenerateRandomWatter(int index, bool isSomethingBelowNotGrass) {
    auto& entry = Map()[static_cast<size_t>(index)];
    if (entry) return;
    if (randomWatter == 0) {
        const int s = engine::Random::Range(0, 150);
        randomWatter = s;
        if (s < 137) {
            randomWatter = 0;
            return;
        }
        randomWatter = engine::Random::Range(1, 4);
    }
    // Unlike the other two, this rule holds for each cell of the run. The entry stays empty,
    // GenerateCell makes it grass, and the run waits with its length unchanged.
    if (isSomethingBelowNotGrass) return;
    --randomWatter;
    ++watterCreated;
    entry = InitTie(index, MapTileFactory::Water);
    if (randomWatter > 0) {
        const int downRight = HexTileParent::GetDownRightTile(index);
        if (downRight >= 0) Map()[static_cast<size_t>(downRight)] = InitTie(downRight, MapTileFactory::Water);
    }
}

// Walks the cells in index order and stops at the target, so low indexes are served first and a
// small map may end up with fewer ruins. A new site must be more than 3 hexes from those already
// chosen.
void WorldCreator::TryToAddRuinsOnMap() {
    const size_t target = static_cast<size_t>(std::max(0, CommonAssets::GetRuinsCount()));
    std::vector<int> chosen;
    const int n = static_cast<int>(Map().size());
    for (int i = 0; i < n && chosen.size() < target; ++i) {
        const HexTileParent* cell = Entry(i);
        if (!cell || cell->TerrainType != MapTileFactory::Grass) continue;
        const bool tooClose = std::any_of(chosen.begin(), chosen.end(), [i](int other) {
            return HexTileParent::EstimateHexDistanceOfTwoHexes(i, other) <= 3;
        });
        if (tooClose) continue;
        if (engine::Random::Range(0, 20) >= 11) chosen.push_back(i);
    }
    for (int index : chosen) Entry(index)->AddRuins(0);
}

// Each pass lowers the demand: first a grass cell with at least 5 grass neighbours, then at least
// 3, then any grass cell. Within a pass the lowest index wins.
int WorldCreator::FindPlayerCityLocation() const {
    const int n = static_cast<int>(Map().size());
    for (int moreThan : {4, 2, -1})
        for (int i = 0; i < n; ++i) {
            const HexTileParent* cell = Entry(i);
            if (cell && cell->TerrainType == MapTileFactory::Grass && HexTileParent::GetSouroundingGrassCount(i) > moreThan)
                return i;
        }
    return -1;
}

engine::Vector3 WorldCreator::GetTileLocation(int index) {
    if (index < 0 || index >= static_cast<int>(Map().size())) {
        engine::Log::Error("Index " + std::to_string(index) + " is out of bounds for the map.");
        return {};
    }
    const HexTileParent* cell = Entry(index);
    const HexTile* tile = cell ? cell->hexTile.Get() : nullptr;
    if (!tile || !tile->Owner()) {
        engine::Log::Error("HexTileParent or HexTile is null at index " + std::to_string(index) + ".");
        return {};
    }
    return tile->Owner()->Position();
}

bool WorldCreator::LoadMap(const std::vector<HexData>& hexes) {
    MapTileFactory::load();
    if (!PrepareMap()) return false;
    const size_t n = Map().size();
    // Extra records are ignored; too few would make the loops below read past the end of hexes.
    if (hexes.size() < n) {
        engine::Log::Error("The save holds " + std::to_string(hexes.size()) + " cells for a map of " + std::to_string(n) +
                           " cells; the map is not loaded.");
        Map().clear();
        return false;
    }
    for (size_t i = 0; i < n; ++i) Map()[i] = InitTie(static_cast<int>(i), hexes[i].HexType);
    // A separate pass, so that all terrain types are in place before the first Create call. Trees
    // are not added here, unlike in a new game; the saved record is applied by Load, after the
    // neighbours are linked.
    for (size_t i = 0; i < n; ++i) Map()[i] = CreateTie(static_cast<int>(i), Map()[i]->TerrainType, false);
    for (auto& cell : Map()) cell->InitNeighbors();
    for (size_t i = 0; i < n; ++i) Map()[i]->Load(hexes[i]);
    for (auto& cell : Map()) cell->UpdateFeatures();
    return true;
}
