#include <benchmark/benchmark.h>

#include "RunningGame.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/WorldCreator.h"
#include "ui/CameraController.h"

namespace {

// A new world of each size (0 small 30x30, 1 medium 50x45, 2 large 70x65), with every
// scene object of its cells.
void BM_CreateNewWorld(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::App::ResetForTests();
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(static_cast<int>(state.range(0)));
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::UnloadEverything();
        Game::myMapOfHexes.clear();
        engine::Object* holder = engine::CreateObject("Game");
        auto* creator = holder->AddComponent<WorldCreator>();
        state.ResumeTiming();

        creator->CreateNewGame();

        state.PauseTiming();
        objects = engine::LiveObjectCount();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["cells"] = static_cast<double>(Game::myMapOfHexes.size());
    engine::App::ResetForTests();
}
BENCHMARK(BM_CreateNewWorld)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame of the game on the large map, after the start-up: the controller's logic
// alone, and the whole engine frame around it.
void StartLargeGame() {
    engine::Log::SetQuiet(true);
    engine::App::ResetForTests();
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(2);
    CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
    CommonAssets::CreatingNewWorld = true;
    engine::SceneManager::LoadNow("GameScene");
    engine::App::Step(1.0f / 60.0f);
}

// The game controller's own frame, with the welcome dialog closed so it runs whole.
void BM_GameLogicFrameLarge(benchmark::State& state) {
    std::unique_ptr<engine::ScriptedInput> scripted = StartRunningGame(2);
    if (!scripted) {
        state.SkipWithError("the game did not start");
        StopGame();
        return;
    }
    Game* game = nullptr;
    for (engine::Object* o : engine::FindAllNamed("Game"))
        if (auto* g = o->GetComponent<Game>()) game = g;
    if (!game) {
        state.SkipWithError("no Game in GameScene");
        return;
    }
    for (auto _ : state) game->OnFrame();
    state.counters["blocked"] = Game::IsGameBlockedByPanel() ? 1 : 0;
    state.counters["gliding"] = CameraController::CameraIsMoving ? 1 : 0;
    state.counters["objects"] = static_cast<double>(engine::LiveObjectCount());
    scripted.reset();
    StopGame();
}
BENCHMARK(BM_GameLogicFrameLarge)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameLarge(benchmark::State& state) {
    StartLargeGame();
    for (auto _ : state) engine::App::Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine::LiveObjectCount());
    engine::App::ResetForTests();
}
BENCHMARK(BM_EngineFrameLarge)->Unit(benchmark::kMicrosecond);

}  // namespace

