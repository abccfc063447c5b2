// What a player pays on each map size: a whole frame of logic with the game running
// (welcome dialog closed, a unit selected, the pointer moving over the map), the worst
// path search, and saving, loading and rebuilding a late game against making a new one.
// Compare the sizes of one benchmark in the same run: the machine is shared.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Game.h"
#include "core/Player.h"
#include "RunningGame.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "units/Unit.h"

namespace {

// One frame of logic: input, pointer and UI, every frame hook, the end of frame; all
// but the drawing. Arg 1 draws a frame between the timed ones (untimed), as a player
// sees it, so the logic runs with caches the drawing left.
void BM_LogicFrame(benchmark::State& state) {
    std::unique_ptr<engine::ScriptedInput> scripted = StartRunningGame(static_cast<int>(state.range(0)));
    if (!scripted) {
        state.SkipWithError("the game did not start");
        StopGame();
        return;
    }
    const bool drawn = state.range(1) != 0;
    engine::App::SetDrawStage({});
    int frame = 0;
    for (auto _ : state) {
        // The pointer sweeps over the middle of the screen, one cell a few frames.
        const float x = 400.0f + static_cast<float>((frame * 7) % 480);
        const float y = 250.0f + static_cast<float>((frame * 3) % 220);
        ++frame;
        scripted->Frame().MoveTo({x, y});
        scripted->StepOne();
        if (drawn) {
            state.PauseTiming();
            engine::Renderer::DrawFrame();
            state.ResumeTiming();
        }
    }
    state.counters["blocked"] = Game::IsGameBlockedByPanel() ? 1 : 0;
    state.counters["cells"] = static_cast<double>(Game::myMapOfHexes.size());
    state.counters["objects"] = static_cast<double>(engine::LiveObjectCount());
    scripted.reset();
    StopGame();
}
BENCHMARK(BM_LogicFrame)
    ->ArgsProduct({{0, 1, 2}, {0}})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

// A late large game: every cell discovered and half of them seen no longer, the winter
// clouds made. Arg 0 makes a new large world over it (the reference); arg 1 saves it,
// reads the save back and rebuilds the scene from it, as the load menu does.
void BM_RebuildLateGame(benchmark::State& state) {
    std::unique_ptr<engine::ScriptedInput> scripted = StartRunningGame(2);
    if (!scripted) {
        state.SkipWithError("the game did not start");
        StopGame();
        return;
    }
    for (auto& hex : Game::myMapOfHexes) {
        hex->discoverPercentage = 1.0f;
        hex->Visited = true;
        hex->Visible = hex->tileIndex % 2 == 0;
        hex->UpdateVisibleMask();
    }
    engine::App::SetDrawStage({});
    const bool fromSave = state.range(0) == 1;
    // The saves go to a folder of their own, removed at the end.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarn_bench_saves";
    std::filesystem::create_directories(folder);
    setenv("TARNHOLLOW_DATA_DIR", folder.c_str(), 1);
    const std::string name = "bench_late_game";
    for (auto _ : state) {
        if (fromSave) {
            if (!Game::SaveLoad.SaveGame(name) || !Game::SaveLoad.LoadGame(name)) {
                state.SkipWithError("save or load failed");
                break;
            }
            const SaveData& record = Game::SaveLoad.SData;
            CommonAssets::WorldWidth = record.MapWidth;
            CommonAssets::WorldHeight = record.MapHeigth;
            CommonAssets::Difficulty = record.Difficulty;
            CommonAssets::CreatingNewWorld = false;
            CommonAssets::LoadGame = true;
        } else {
            engine::Random::Seed(7);
            CommonAssets::CreatingNewWorld = true;
        }
        // The scene is built, then its first frame starts the game on it.
        engine::SceneManager::LoadNow("GameScene");
        scripted->StepOne();
    }
    state.counters["objects"] = static_cast<double>(engine::LiveObjectCount());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    scripted.reset();
    StopGame();
}
BENCHMARK(BM_RebuildLateGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
