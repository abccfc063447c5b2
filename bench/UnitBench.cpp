#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/HexData.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "map/PathFind.h"
#include "map/UnitMoveArea.h"
#include "map/WorldCreator.h"
#include "units/CreatedUnit.h"
#include "units/Unit.h"

namespace {

// A map of this size as open grassland, every cell with its scene objects and markers,
// and a human scout on its middle row, 17 cells from the right edge's middle span.
Unit* BuildOpenMap(int Width, int Height) {
    engine::Log::SetQuiet(true);
    engine::App::ResetForTests();
    CommonAssets::WorldWidth = Width;
    CommonAssets::WorldHeight = Height;
    std::vector<HexData> hexes(static_cast<size_t>(Width * Height));
    for (size_t i = 0; i < hexes.size(); ++i) {
        hexes[i].HexId = static_cast<int>(i);
        hexes[i].HexType = MapTileFactory::Grass;
    }
    auto* creator = engine::CreateObject("GameScene")->AddComponent<WorldCreator>();
    if (!creator->LoadMap(hexes)) return nullptr;
    Game::myPlayer = std::make_shared<Player>();
    CreatedUnit order;
    order.Initialize(UnitID::UNIT_SCOUT, "Scout", 20);
    order.HexId = (Height / 2) * Width + (Width - 17) / 2;
    order.spawnPosition = HexTileParent::GetSpawnPosition(order.HexId);
    Game::myPlayer->mUnits.push_back(std::make_unique<Unit>(nullptr, Game::myPlayer.get(), order));
    return Game::myPlayer->mUnits.back().get();
}

Unit* BuildOpenLargeMap() { return BuildOpenMap(70, 65); }

// A destination 17 steps away across open land: the last ring the search may finish.
// Arg 0 on the small map (30x30), 2 on the large one (70x65): the cost should follow
// the searched cells, not the map.
void BM_PathFindWorst(benchmark::State& state) {
    Unit* unit = state.range(0) == 0 ? BuildOpenMap(30, 30) : BuildOpenLargeMap();
    if (!unit) {
        state.SkipWithError("map not built");
        return;
    }
    const int destination = unit->UnitOnHex + 17;
    PathFind finder;
    for (auto _ : state) {
        finder.FindPath(unit->UnitOnHex, destination, unit);
        benchmark::DoNotOptimize(finder.finalPath.data());
    }
    state.counters["steps"] = static_cast<double>(unit->MovePathOverHex.size());
    engine::App::ResetForTests();
}
BENCHMARK(BM_PathFindWorst)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// One refresh of the selected unit's move area as the pointer moves: the path preview
// to the hovered cell, then the area of its points cleared and shown again.
void BM_MoveAreaRefresh(benchmark::State& state) {
    Unit* unit = BuildOpenLargeMap();
    if (!unit) {
        state.SkipWithError("map not built");
        return;
    }
    unit->ActionPoints = static_cast<int>(state.range(0));
    PathFind finder;
    std::vector<int> shown;
    int hovered = 0;
    for (auto _ : state) {
        hovered = (hovered + 1) % 10;
        finder.FindPath(unit->UnitOnHex, unit->UnitOnHex + 3 + hovered, unit);
        UnitMoveArea::Show(shown, UnitMoveArea::Compute(unit->UnitOnHex, unit->ActionPoints));
    }
    state.counters["cells"] = static_cast<double>(shown.size());
    engine::App::ResetForTests();
}
BENCHMARK(BM_MoveAreaRefresh)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
