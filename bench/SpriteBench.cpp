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

// The large game on the offscreen renderer, with a full-screen picture for reference
// blits on the same renderer.
struct DrawnGame {
    engine::SdlRenderBackend* backend = nullptr;
    engine::Camera* camera = nullptr;
    SDL_Texture* screen = nullptr;

    bool Start() {
        engine::Log::SetQuiet(true);
        // Sprite by sprite: the map's cached chunk pictures are measured on their own.
        engine::Renderer::SetMapChunks(false);
        engine::PlatformOptions options;
        options.mode = engine::PlatformMode::Offscreen;
        if (!engine::Platform::Start(options)) return false;
        engine::Random::Seed(7);
        CommonAssets::SetWorldSizeForMapSize(2);
        CommonAssets::CreatingNewWorld = true;
        engine::SceneManager::LoadNow("GameScene");
        engine::App::Step(1.0f / 60.0f);
        backend = dynamic_cast<engine::SdlRenderBackend*>(engine::Renderer::Backend());
        camera = engine::Camera::Main();
        if (!backend || !camera) return false;
        SDL_Renderer* sdl = backend->NativeRenderer();
        screen = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, backend->Width(),
                                   backend->Height());
        std::vector<uint32_t> pixels(static_cast<size_t>(backend->Width()) * backend->Height(), 0x80406080u);
        SDL_UpdateTexture(screen, nullptr, pixels.data(), backend->Width() * 4);
        SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_BLEND);
        return true;
    }
    // Five blended full-screen blits, in milliseconds.
    double Blits() const {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) SDL_RenderCopy(backend->NativeRenderer(), screen, nullptr, nullptr);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double Frame() const {
        auto start = std::chrono::steady_clock::now();
        engine::Renderer::DrawFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void Report(benchmark::State& state, const std::vector<double>& frames, const std::vector<double>& blits) const {
        std::vector<double> ratios;
        for (size_t i = 0; i < frames.size(); ++i) ratios.push_back(frames[i] / blits[i]);
        state.counters["frame_over_5_blits"] = Median(ratios);
        state.counters["frame_ms"] = Median(frames);
        state.counters["blits_ms"] = Median(blits);
        state.counters["sprite_MB"] = static_cast<double>(backend->SpriteBytes()) / (1024.0 * 1024.0);
    }
    ~DrawnGame() {
        engine::Renderer::SetMapChunks(true);
        if (screen) SDL_DestroyTexture(screen);
        engine::SceneManager::UnloadEverything();
        engine::Platform::Shutdown();
    }
};

// The large game drawn while the zoom changes every frame, as a wheel turns it back and
// forth over the whole range: every sprite is needed at a new size.
void BM_SpritesAtANewSizeEveryFrame(benchmark::State& state) {
    DrawnGame game;
    if (!game.Start()) {
        state.SkipWithError("no game view");
        return;
    }
    // Orthographic sizes 2 to 10 in the wheel's half steps, down and up again.
    std::vector<float> zooms;
    for (int i = 0; i <= 16; ++i) zooms.push_back(2.0f + 0.5f * i);
    for (int i = 15; i >= 1; --i) zooms.push_back(2.0f + 0.5f * i);
    std::vector<double> frames, blits;
    size_t frame = 0;
    for (auto _ : state) {
        game.camera->SetOrthographicSize(zooms[frame++ % zooms.size()]);
        frames.push_back(game.Frame());
        state.PauseTiming();
        blits.push_back(game.Blits());
        state.ResumeTiming();
    }
    game.Report(state, frames, blits);
}
BENCHMARK(BM_SpritesAtANewSizeEveryFrame)->Iterations(96)->Unit(benchmark::kMillisecond);

// The same game still, at the closest, the starting and the farthest zoom (orthographic
// size in tenths), drawn sprite by sprite.
void BM_StillSpriteFrame(benchmark::State& state) {
    DrawnGame game;
    if (!game.Start()) {
        state.SkipWithError("no game view");
        return;
    }
    game.camera->SetOrthographicSize(static_cast<float>(state.range(0)) / 10.0f);
    for (int i = 0; i < 3; ++i) game.Frame();
    uint64_t copies = game.backend->CopiesMade();
    std::vector<double> frames, blits;
    for (auto _ : state) {
        frames.push_back(game.Frame());
        state.PauseTiming();
        blits.push_back(game.Blits());
        state.ResumeTiming();
    }
    game.Report(state, frames, blits);
    state.counters["copies_per_frame"] =
        static_cast<double>(game.backend->CopiesMade() - copies) / static_cast<double>(frames.size());
}
BENCHMARK(BM_StillSpriteFrame)->Arg(20)->Arg(60)->Arg(100)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
