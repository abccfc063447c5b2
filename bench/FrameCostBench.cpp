// What a player pays on each map size: a whole frame of logic with the game running
// (welcome dialog closed, a unit selected, the pointer moving over the map), the worst
// path search, and saving, loading and rebuilding a late game against making a new one.
// Compare the sizes of one benchmark in the same run: the machine is shared.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Game.h"
#include "core/Player.h"
#include "core/SaveManager.h"
#include "RunningGame.h"
#include "engine/App.h"
#include "engine/Files.h"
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
        StepWithSweepingPointer(*scripted, frame);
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
BENCHMARK(BM_LogicFrame)->ArgsProduct({{0, 1, 2}, {0}})->Unit(benchmark::kMicrosecond);
// Each drawn frame between takes tens of milliseconds: a fixed number of rounds.
BENCHMARK(BM_LogicFrame)->Args({0, 1})->Args({2, 1})->Iterations(300)->Unit(benchmark::kMicrosecond);

// A late large game: every cell discovered and half of them seen no longer, the winter
// clouds made. Arg 0 makes a new large world over it (the reference); arg 1 saves it,
// reads the save back and rebuilds the scene from it, as the load menu does. Each
// rebuild first destroys the scene before it, so run the two interleaved
// (--benchmark_enable_random_interleaving): one after the other, the second starts on a
// heap the first has left and its scene's destruction costs it a few milliseconds more.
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
    // Where the time goes, per round: writing the save, reading it, building the scene,
    // and its first frame (the game starts on the new map there).
    double phases[4] = {0, 0, 0, 0};
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
    for (auto _ : state) {
        Clock::time_point at = Clock::now();
        if (fromSave) {
            if (!Game::SaveLoad.SaveGame(name)) {
                state.SkipWithError("save failed");
                break;
            }
            phases[0] += since(at);
            at = Clock::now();
            if (!Game::SaveLoad.LoadGame(name)) {
                state.SkipWithError("load failed");
                break;
            }
            const SaveData& record = Game::SaveLoad.SData;
            CommonAssets::WorldWidth = record.MapWidth;
            CommonAssets::WorldHeight = record.MapHeigth;
            CommonAssets::Difficulty = record.Difficulty;
            CommonAssets::CreatingNewWorld = false;
            CommonAssets::LoadGame = true;
            phases[1] += since(at);
        } else {
            engine::Random::Seed(7);
            CommonAssets::CreatingNewWorld = true;
        }
        at = Clock::now();
        // The scene is built, then its first frame starts the game on it.
        engine::SceneManager::LoadNow("GameScene");
        phases[2] += since(at);
        at = Clock::now();
        scripted->StepOne();
        phases[3] += since(at);
    }
    const double rounds = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const char* names[4] = {"saveMs", "readMs", "sceneMs", "startMs"};
    for (int i = 0; i < 4; ++i) state.counters[names[i]] = phases[i] / rounds;
    if (fromSave) {
        // The file's part of saveMs on its own, untimed: the same bytes written to a
        // temporary file, flushed to disk, renamed over the slot and the folder flushed.
        std::string text, error;
        const std::string path = SaveManager::GetSavePath(name);
        if (engine::Files::ReadText(path, text, error)) {
            constexpr int Writes = 5;
            const Clock::time_point from = Clock::now();
            for (int i = 0; i < Writes; ++i) engine::Files::WriteTextAtomic(path, text, error);
            state.counters["fileMs"] = since(from) / Writes;
        }
    }
    state.counters["objects"] = static_cast<double>(engine::LiveObjectCount());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    scripted.reset();
    StopGame();
}
BENCHMARK(BM_RebuildLateGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// Peak memory of a fresh process playing a game of this size (0 small, 1 medium, 2
// large): this program runs itself again with only the child benchmark below, which
// starts the game, draws some frames and writes its own peak resident size (VmHWM: the
// new program's, not the copy of this one it replaced). Reported in MB and against the
// budget of 150 MB.
constexpr const char* PeakChildVariable = "TARN_BENCH_PEAK_CHILD";
constexpr const char* PeakFileVariable = "TARN_BENCH_PEAK_FILE";
constexpr double PeakBudgetMb = 150.0;

long PeakKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

void BM_PeakMemory(benchmark::State& state) {
    const std::string size = std::to_string(state.range(0));
    const std::string file = (std::filesystem::temp_directory_path() / ("tarn_bench_peak_" + std::to_string(getpid()))).string();
    double peakMb = 0.0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv(PeakChildVariable, size.c_str(), 1);
            setenv(PeakFileVariable, file.c_str(), 1);
            execl("/proc/self/exe", "tarn_bench", "--benchmark_filter=BM_PeakMemoryChild", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        long kilobytes = -1;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            if (std::FILE* in = std::fopen(file.c_str(), "r")) {
                if (std::fscanf(in, "%ld", &kilobytes) != 1) kilobytes = -1;
                std::fclose(in);
            }
        std::remove(file.c_str());
        if (kilobytes <= 0) {
            state.SkipWithError("the child run failed");
            break;
        }
        peakMb = static_cast<double>(kilobytes) / 1024.0;
    }
    state.counters["peakMB"] = peakMb;
    state.counters["ofBudget"] = peakMb / PeakBudgetMb;
}
BENCHMARK(BM_PeakMemory)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryChild(benchmark::State& state) {
    const char* size = std::getenv(PeakChildVariable);
    const char* file = std::getenv(PeakFileVariable);
    if (!size || !file) {
        state.SkipWithError("run by BM_PeakMemory only");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<engine::ScriptedInput> scripted = StartRunningGame(std::atoi(size));
        if (!scripted) std::_Exit(1);
        for (int i = 0; i < 10; ++i) scripted->StepOne();
        scripted.reset();
    }
    // The process ends here, without the tear-down, as a player's would close.
    std::FILE* out = std::fopen(file, "w");
    if (!out) std::_Exit(1);
    std::fprintf(out, "%ld\n", PeakKilobytes());
    std::fclose(out);
    std::_Exit(0);
}
BENCHMARK(BM_PeakMemoryChild)->Iterations(1);

}  // namespace
