#include <benchmark/benchmark.h>

#include "RunningGame.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/WinterMaker.h"
#include "ui/CameraController.h"

namespace {

// One logic frame of the large map with the welcome dialog closed, so the whole loop
// runs: every cell's clouds shown (winter, arg 1) or hidden (summer, arg 0).
void BM_CloudsLogicFrameLarge(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::App::ResetForTests();
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(2);
    CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
    CommonAssets::CreatingNewWorld = true;
    engine::SceneManager::LoadNow("GameScene");
    engine::App::Step(1.0f / 60.0f);
    Game* game = nullptr;
    for (engine::Object* o : engine::FindAllNamed("Game"))
        if (auto* g = o->GetComponent<Game>()) game = g;
    if (!game) {
        state.SkipWithError("no Game in GameScene");
        return;
    }
    const bool winter = state.range(0) != 0;
    for (auto& hex : Game::myMapOfHexes) WinterMaker::MakeTileWinter(*hex, winter);
    Game::isAnyPanelVisible = false;
    Game::GAMEOver = false;
    size_t clouded = 0;
    for (auto& hex : Game::myMapOfHexes) clouded += hex->clouds ? 1 : 0;

    for (auto _ : state) game->OnFrame();
    state.counters["blocked"] = Game::IsGameBlockedByPanel() ? 1 : 0;
    state.counters["gliding"] = CameraController::CameraIsMoving ? 1 : 0;
    state.counters["cloudedCells"] = static_cast<double>(clouded);
    engine::App::ResetForTests();
}
BENCHMARK(BM_CloudsLogicFrameLarge)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole logic frame as BM_LogicFrame/<size>/0 times it, zoomed out as far as the wheel
// goes: the most clouds the camera can see are moved each frame (a new world starts in
// winter). Compare the sizes in the same run.
void BM_LogicFrameFarthestZoom(benchmark::State& state) {
    std::unique_ptr<engine::ScriptedInput> scripted = StartRunningGame(static_cast<int>(state.range(0)));
    engine::Camera* camera = engine::Camera::Main();
    if (!scripted || !camera) {
        state.SkipWithError("the game did not start");
        StopGame();
        return;
    }
    engine::App::SetDrawStage({});
    camera->SetOrthographicSize(10.0f);
    int frame = 0;
    for (auto _ : state) {
        StepWithSweepingPointer(*scripted, frame);
    }
    state.counters["blocked"] = Game::IsGameBlockedByPanel() ? 1 : 0;
    state.counters["orthoSize"] = camera->OrthographicSize();
    scripted.reset();
    StopGame();
}
BENCHMARK(BM_LogicFrameFarthestZoom)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
