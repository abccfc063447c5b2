// Starts the offscreen program's back-ends, then makes and draws a new large game twice,
// the way a player's first and second game of a run go, and prints both times in
// milliseconds, after the back-ends' own start, and the peak memory:
// "start <ms> first <ms> second <ms> peak_kb <kB>". The benchmark spawns it, so the
// first game is paid in a fresh process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"

namespace {
double NewLargeGameMilliseconds() {
    auto start = std::chrono::steady_clock::now();
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(2);
    CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
    CommonAssets::CreatingNewWorld = true;
    if (!engine::SceneManager::LoadNow("GameScene")) return -1.0;
    // The game is there once its first frame has been drawn.
    engine::App::Step(1.0f / 60.0f);
    engine::Renderer::DrawFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    auto start = std::chrono::steady_clock::now();
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    if (!engine::Platform::Start(options)) {
        std::fprintf(stderr, "%s\n", engine::Platform::Error().c_str());
        return 1;
    }
    double platform = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    double first = NewLargeGameMilliseconds();
    engine::SceneManager::UnloadEverything();
    double second = NewLargeGameMilliseconds();
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    if (first < 0 || second < 0) return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("start %.3f first %.3f second %.3f peak_kb %ld\n", platform, first, second, usage.ru_maxrss);
    return 0;
}
