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

constexpr int Width = 70;
constexpr int Height = 65;

// The large map as open grassland, every cell with its scene objects and markers, and
// a human scout in its middle.
Unit* BuildOpenLargeMap() {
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
    order.HexId = 32 * Width + 35;
    order.spawnPosition = HexTileParent::GetSpawnPosition(order.HexId);
    Game::myPlayer->mUnits.push_back(std::make_unique<Unit>(nullptr, Game::myPlayer.get(), order));
    return Game::myPlayer->mUnits.back().get();
}

// A destination 17 steps away across open land: the last ring the search may finish.
void BM_PathFindWorst(benchmark::State& state) {
    Unit* unit = BuildOpenLargeMap();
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
BENCHMARK(BM_PathFindWorst)->Unit(benchmark::kMicrosecond);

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
