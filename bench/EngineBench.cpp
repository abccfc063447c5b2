/*
 * Measures the engine with synthetic scenes, without loading the game: finding an object by path
 * among some 59,000, drawing a frame into an offscreen image, and culling a large set of
 * renderers. Each benchmark resets the app, builds its scene, times just the lookup or the drawn
 * frame, stores its counters and resets again. The order matters because the objects and the
 * renderer's backend are global and would carry over into the next benchmark.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/backend/OffscreenRenderBackend.h"

using namespace engine;

namespace {
// About the big map's shape: 4,550 cells under one parent, each with a dozen children.
void BuildMap(int cells, int childrenPerCell) {
    // Cell names are unique but Part0, Part1 and so on repeat in every cell, so a part's name
    // alone doesn't identify it.
    Object* map = CreateObject("Map");
    for (int i = 0; i < cells; ++i) {
        Object* cell = CreateObject("MapTile" + std::to_string(i), map);
        for (int k = 0; k < childrenPerCell; ++k) CreateObject("Part" + std::to_string(k), cell);
    }
}

void SceneLookupByPath(benchmark::State& state) {
    Log::SetQuiet(true);
    App::ResetForTests();
    BuildMap(4550, 12);  // 4,550 + 54,600 + 1 objects
    Object* a = CreateObject("A");
    Object* b = CreateObject("B", CreateObject("X", a));
    Object* target = CreateObject("C", CreateObject("B", a));
    // A decoy at A/X/B/C: it shares the tail B/C with the target, so a lookup that ignored the A
    // directly above B could return the wrong object.
    CreateObject("C", b);
    state.counters["objects"] = static_cast<double>(LiveObjectCount());
    // Arg 0 looks up A/B/C from a root; arg 1 a path that begins one level below the root Map.
    bool commonLeaf = state.range(0) == 1;
    for (auto _ : state) {
        if (commonLeaf) {
            // The leaf's name is shared by 4,550 objects, one per cell.
            benchmark::DoNotOptimize(Find("MapTile4000/Part7"));
        } else {
            Object* found = Find("A/B/C");
            if (found != target) state.SkipWithError("wrong object");
            benchmark::DoNotOptimize(found);
        }
    }
    App::ResetForTests();
}
BENCHMARK(SceneLookupByPath)->Arg(0)->Arg(1);

std::shared_ptr<Sprite> SolidSprite(int pixels, Uint8 r, Uint8 g, Uint8 b) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "bench/solid";
    sprite->widthUnits = 274;
    sprite->heightUnits = 274;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 220));
    // The deleter ties the surface to the sprite's shared pointer, so the pixels are freed with
    // their last owner.
    sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    return sprite;
}

// 5,000 sprites on a 100 × 50 grid of 2.74-unit cells; the camera (orthographic size 5)
// sees about 8 × 5 of them. Arg 0: a still frame (the kept list); 1: the camera moves
// every frame, so the visible list is made again.
void OffscreenFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    App::ResetForTests();
    OffscreenRenderBackend backend(1280, 720);
    Renderer::SetBackend(&backend);
    auto grass = SolidSprite(128, 90, 140, 80);
    auto water = SolidSprite(128, 60, 110, 160);
    Object* map = CreateObject("Map");
    for (int i = 0; i < 5000; ++i) {
        Object* cell = CreateObject("MapTile" + std::to_string(i), map);
        // Integer division picks the row: i = 257 gives column 57, row 2, so x = 156.18 and y =
        // 4.11.
        cell->SetLocalPosition({(i % 100) * 2.74f, (i / 100) * 2.055f, 0});
        // Every third index is water. As 100 leaves remainder 1 when divided by 3, the pattern
        // shifts from row to row.
        cell->AddComponent<SpriteRenderer>(i % 3 ? grass : water);
    }
    Object* cameraObject = CreateObject("Main Camera");
    cameraObject->SetLocalPosition({20, 20, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetMain(true);
    bool moving = state.range(0) == 1;
    int frame = 0;
    for (auto _ : state) {
        // x runs from 20 to 22.95 in 60 frames, then jumps back, so the view stays inside the grid
        // however many iterations run.
        if (moving) cameraObject->SetLocalPosition({20 + (frame++ % 60) * 0.05f, 20, -10});
        Renderer::DrawFrame();
    }
    state.counters["drawn"] = static_cast<double>(Renderer::LastFrameStats().visible);
    // The backend lives on this function's stack, so the renderer must let go of it before the
    // function returns.
    Renderer::SetBackend(nullptr);
    App::ResetForTests();
}
BENCHMARK(OffscreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Culling alone on the big map's count: 60,000 renderers, none drawn but a few.
void CullSixtyThousand(benchmark::State& state) {
    Log::SetQuiet(true);
    App::ResetForTests();
    auto sprite = std::make_shared<Sprite>();
    sprite->widthUnits = 274;
    sprite->heightUnits = 274;
    Object* map = CreateObject("Map");
    for (int i = 0; i < 4550; ++i) {
        Object* cell = CreateObject("MapTile", map);
        // 70 columns by 65 rows, reaching about x = 189 and y = 131.5, so the camera near (40, 40)
        // has cells on all sides.
        cell->SetLocalPosition({(i % 70) * 2.74f, (i / 70) * 2.055f, 0});
        cell->AddComponent<SpriteRenderer>(sprite);
        // With the cell's own renderer that makes 13 per cell, 59,150 in all.
        for (int k = 0; k < 12; ++k) CreateObject("Part", cell)->AddComponent<SpriteRenderer>(sprite, k);
    }
    Object* cameraObject = CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetMain(true);
    OffscreenRenderBackend backend(64, 36);  // tiny target: measures the culling and sorting
    Renderer::SetBackend(&backend);
    int frame = 0;
    for (auto _ : state) {
        cameraObject->SetLocalPosition({40 + (frame++ % 60) * 0.05f, 40, -10});
        Renderer::DrawFrame();
    }
    state.counters["renderers"] = static_cast<double>(Renderer::LastFrameStats().drawables);
    state.counters["drawn"] = static_cast<double>(Renderer::LastFrameStats().visible);
    Renderer::SetBackend(nullptr);
    App::ResetForTests();
}
BENCHMARK(CullSixtyThousand)->Unit(benchmark::kMillisecond);
}  // namespace

// Defines the program's main, so no other source file linked with this one may define it too.
BENCHMARK_MAIN();
