#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/backend/SdlRenderBackend.h"
#include "map/CommonAssets.h"

namespace {

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

#ifdef TARNHOLLOW_FIRST_GAME_HELPER
struct HelperRun {
    double first = 0, second = 0;
    long peakKb = 0;
    bool ok = false;
};

HelperRun SpawnFirstGame(const std::string& cacheFolder) {
    std::string command = "TARNHOLLOW_SPRITE_CACHE='" + cacheFolder + "' SDL_VIDEODRIVER=offscreen " +
                          "SDL_AUDIODRIVER=dummy '" + TARNHOLLOW_FIRST_GAME_HELPER + "'";
    HelperRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    double start = 0;
    run.ok = std::fscanf(out, "start %lf first %lf second %lf peak_kb %ld", &start, &run.first, &run.second,
                         &run.peakKb) == 4;
    run.ok = pclose(out) == 0 && run.ok;
    return run;
}

// A new large game in a fresh process (spawned) against a second new game in that same
// process: the times from the start of the game to its first drawn frame. Arg 0: the
// rasters kept by an earlier run are there (every start after the first on a machine);
// arg 1: an empty cache folder (the very first start). The counter is the median ratio.
void BM_FirstGameAgainstSecond(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("tarnhollow_bench_rasters_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const bool cold = state.range(0) == 1;
    if (!cold && !SpawnFirstGame(folder.string()).ok) {
        state.SkipWithError("the first-game helper failed");
        return;
    }
    std::vector<double> ratios, firsts, seconds, peaks;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            fs::remove_all(folder);
            state.ResumeTiming();
        }
        HelperRun run = SpawnFirstGame(folder.string());
        if (!run.ok) {
            state.SkipWithError("the first-game helper failed");
            break;
        }
        ratios.push_back(run.first / run.second);
        firsts.push_back(run.first);
        seconds.push_back(run.second);
        peaks.push_back(static_cast<double>(run.peakKb) / 1024.0);
    }
    fs::remove_all(folder);
    state.counters["first_over_second"] = Median(ratios);
    state.counters["first_ms"] = Median(firsts);
    state.counters["second_ms"] = Median(seconds);
    state.counters["peak_MB"] = Median(peaks);
}
BENCHMARK(BM_FirstGameAgainstSecond)->Arg(0)->Arg(1)->Iterations(7)->Unit(benchmark::kMillisecond);
#endif

// The large game drawn by the offscreen renderer while the zoom changes every frame, as a
// wheel turns it back and forth over the whole range: every sprite is needed at a new
// size. Against five full-screen blits on the same renderer, timed in the same run.
void BM_SpritesAtANewSizeEveryFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    if (!engine::Platform::Start(options)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(2);
    CommonAssets::CreatingNewWorld = true;
    engine::SceneManager::LoadNow("GameScene");
    engine::App::Step(1.0f / 60.0f);
    auto* backend = dynamic_cast<engine::SdlRenderBackend*>(engine::Renderer::Backend());
    engine::Camera* camera = engine::Camera::Main();
    if (!backend || !camera) {
        state.SkipWithError("no game view");
        return;
    }
    SDL_Renderer* sdl = backend->NativeRenderer();
    SDL_Texture* screen =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, backend->Width(), backend->Height());
    std::vector<uint32_t> pixels(static_cast<size_t>(backend->Width()) * backend->Height(), 0x80406080u);
    SDL_UpdateTexture(screen, nullptr, pixels.data(), backend->Width() * 4);
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_BLEND);
    auto blits = [&] {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) SDL_RenderCopy(sdl, screen, nullptr, nullptr);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // Orthographic sizes 2 to 10 in the wheel's half steps, down and up again.
    std::vector<float> zooms;
    for (int i = 0; i <= 16; ++i) zooms.push_back(2.0f + 0.5f * i);
    for (int i = 15; i >= 1; --i) zooms.push_back(2.0f + 0.5f * i);
    std::vector<double> ratios, frames, blitTimes;
    size_t frame = 0;
    for (auto _ : state) {
        camera->SetOrthographicSize(zooms[frame++ % zooms.size()]);
        auto start = std::chrono::steady_clock::now();
        engine::Renderer::DrawFrame();
        double drawn = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        double reference = blits();
        ratios.push_back(drawn / reference);
        frames.push_back(drawn);
        blitTimes.push_back(reference);
        state.ResumeTiming();
    }
    state.counters["frame_over_5_blits"] = Median(ratios);
    state.counters["frame_ms"] = Median(frames);
    state.counters["blits_ms"] = Median(blitTimes);
    state.counters["sprite_MB"] = static_cast<double>(backend->SpriteBytes()) / (1024.0 * 1024.0);
    SDL_DestroyTexture(screen);
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
}
BENCHMARK(BM_SpritesAtANewSizeEveryFrame)->Iterations(96)->Unit(benchmark::kMillisecond);

}  // namespace
