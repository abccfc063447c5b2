// What a player pays to see the large map: a drawn frame of the real game scene (world and
// screen UI) against five full-screen blits on the same renderer, timed turn about in the
// same run, so that a busy machine slows both alike. The figure to read is "x5blits":
// the median frame over the median of five blits (1 means the frame costs five blits).
// The renderer is SDL's software renderer into an image; with TARNHOLLOW_BENCH_WINDOW=1
// it is a window instead (for instance under Xvfb, through software OpenGL).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RunningGame.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/Sprite.h"
#include "engine/backend/RenderBackend.h"
#include "engine/backend/SdlWindowBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A full-screen picture, a little transparent so that every pixel is blended.
std::shared_ptr<engine::Sprite> ScreenPicture(int width, int height) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "bench/screen";
    sprite->widthUnits = static_cast<float>(width);
    sprite->heightUnits = static_cast<float>(height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 140, 80, 220));
    sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    return sprite;
}

void FiveBlits(engine::RenderBackend& backend, const engine::Sprite& screen) {
    float w = static_cast<float>(backend.Width()), h = static_cast<float>(backend.Height());
    backend.BeginFrame(engine::Color::Black());
    for (int i = 0; i < 5; ++i)
        backend.DrawSprite(screen, {w / 2, h / 2}, {w, h}, 0.0f, false, false, engine::Color::White());
    backend.EndFrame();
}

// The large game started and the welcome dialog closed, as a player finds it.
bool StartLargeGame(bool winter) {
    engine::Log::SetQuiet(true);
    engine::App::ResetForTests();
    engine::PlatformOptions options;
    const char* window = std::getenv("TARNHOLLOW_BENCH_WINDOW");
    options.mode = window && *window == '1' ? engine::PlatformMode::Window : engine::PlatformMode::Offscreen;
    // A window would wait for the screen's refresh at every frame, frames and blits alike.
    engine::SdlWindowBackend::SetFramePacing(false);
    if (!engine::Platform::Start(options)) return false;
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(2);
    CommonAssets::CreatingNewWorld = true;
    if (!engine::SceneManager::LoadNow("GameScene")) return false;
    engine::App::Step(1.0f / 60.0f);
    engine::ScriptedInput input;
    TapWelcomeButton(input);
    if (Game::IsWinter != winter) {
        Game::IsWinter = winter;
        for (auto& cell : Game::myMapOfHexes)
            if (cell) cell->SetWinter(winter);
    }
    return engine::Renderer::Backend() != nullptr;
}

// Times one frame of `frame`, then five blits, turn about; reports the medians.
template <class Frame>
void TimeAgainstBlits(benchmark::State& state, Frame frame) {
    engine::RenderBackend& backend = *engine::Renderer::Backend();
    auto screen = ScreenPicture(backend.Width(), backend.Height());
    for (int i = 0; i < 5; ++i) FiveBlits(backend, *screen);
    std::vector<double> frames, blits;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame();
        auto t1 = Clock::now();
        state.PauseTiming();
        FiveBlits(backend, *screen);
        auto t2 = Clock::now();
        // The blits left textures and the screen as they found them; the scene's next
        // frame redraws the whole screen anyway.
        state.ResumeTiming();
        frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        blits.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    double f = Median(frames), b = Median(blits);
    state.counters["frame_ms"] = f;
    state.counters["blits5_ms"] = b;
    state.counters["x5blits"] = b > 0 ? f / b : 0;
}

constexpr float zooms[3] = {2.5f, 6.0f, 10.0f};

// Arg 0: zoom (0 closest, 1 the starting view, 2 the farthest the wheel goes); arg 1:
// 1 winter, 0 summer; arg 2: 1 through the cached chunks, 0 sprite by sprite.
void BM_DrawnFrameLarge(benchmark::State& state) {
    if (!StartLargeGame(state.range(1) == 1)) {
        state.SkipWithError("the game scene could not start");
        return;
    }
    engine::Renderer::SetMapChunks(state.range(2) == 1);
    engine::Camera::Main()->SetOrthographicSize(zooms[state.range(0)]);
    // Until every chunk in sight is made at this scale.
    for (int i = 0; i < 200; ++i) {
        engine::Renderer::DrawFrame();
        if (engine::Renderer::LastFrameStats().chunks.chunksWaiting == 0) break;
    }
    TimeAgainstBlits(state, [] { engine::Renderer::DrawFrame(); });
    const engine::Renderer::FrameStats stats = engine::Renderer::LastFrameStats();
    state.counters["chunks"] = static_cast<double>(stats.chunks.chunksDrawn);
    state.counters["made"] = static_cast<double>(stats.chunks.chunksMade);
    state.counters["loose"] = static_cast<double>(stats.chunks.looseItems);
    engine::Renderer::SetMapChunks(true);
    StopGame();
}
BENCHMARK(BM_DrawnFrameLarge)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1}})
    ->Args({1, 1, 0})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

// The wheel turning: the zoom changes every frame, half a unit a frame as one notch does,
// in and out between the starting view and the farthest (arg 1: 0) or the closest (1);
// arg 0: 1 winter, 0 summer.
void BM_DrawnFrameZoomingLarge(benchmark::State& state) {
    if (!StartLargeGame(state.range(0) == 1)) {
        state.SkipWithError("the game scene could not start");
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    camera->SetOrthographicSize(6.0f);
    for (int i = 0; i < 200; ++i) {
        engine::Renderer::DrawFrame();
        if (engine::Renderer::LastFrameStats().chunks.chunksWaiting == 0) break;
    }
    const float low = state.range(1) == 1 ? 2.5f : 6.0f, high = state.range(1) == 1 ? 6.0f : 10.0f;
    float size = 6.0f, step = state.range(1) == 1 ? -0.5f : 0.5f;
    TimeAgainstBlits(state, [&] {
        if (size + step > high + 0.01f || size + step < low - 0.01f) step = -step;
        size += step;
        camera->SetOrthographicSize(size);
        engine::Renderer::DrawFrame();
    });
    StopGame();
}
BENCHMARK(BM_DrawnFrameZoomingLarge)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A whole frame as the game runs it (logic, moving clouds in winter, then drawing) at the
// starting view; arg 0: 1 winter, 0 summer; arg 1: 1 through the cached chunks, 0 not.
void BM_PlayedFrameLarge(benchmark::State& state) {
    if (!StartLargeGame(state.range(0) == 1)) {
        state.SkipWithError("the game scene could not start");
        return;
    }
    engine::Renderer::SetMapChunks(state.range(1) == 1);
    for (int i = 0; i < 30; ++i) engine::App::Step(1.0f / 60.0f);
    TimeAgainstBlits(state, [] { engine::App::Step(1.0f / 60.0f); });
    const engine::Renderer::FrameStats stats = engine::Renderer::LastFrameStats();
    state.counters["reused"] = stats.listReused ? 1 : 0;
    state.counters["made"] = static_cast<double>(stats.chunks.chunksMade);
    state.counters["loose"] = static_cast<double>(stats.chunks.looseItems);
    state.counters["cached"] = static_cast<double>(stats.chunks.cachedItems);
    engine::Renderer::SetMapChunks(true);
    StopGame();
}
BENCHMARK(BM_PlayedFrameLarge)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What a change of texture costs the renderer: 300 small copies of one picture (arg 0)
// or alternating between two (arg 1), on the large game's renderer, against five blits.
void BM_TextureChanges(benchmark::State& state) {
    if (!StartLargeGame(false)) {
        state.SkipWithError("the game scene could not start");
        return;
    }
    engine::RenderBackend& backend = *engine::Renderer::Backend();
    auto one = ScreenPicture(16, 16), two = ScreenPicture(16, 16);
    const bool alternate = state.range(0) == 1;
    TimeAgainstBlits(state, [&] {
        backend.BeginFrame(engine::Color::Black());
        for (int i = 0; i < 300; ++i)
            backend.DrawSprite(alternate && i % 2 ? *two : *one,
                               {static_cast<float>(20 + i % 40 * 30), static_cast<float>(20 + i / 40 * 30)}, {16, 16},
                               0.0f, false, false, engine::Color::White());
        backend.EndFrame();
    });
    StopGame();
}
BENCHMARK(BM_TextureChanges)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
