// Ends the process while the game scene is loaded, without unloading anything first:
// returning from main, or calling exit from inside a frame. Static destruction must not
// touch freed memory either way (the sanitizer build checks), and the status stays 0.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "return";
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    if (!engine::Platform::Start(options)) {
        std::fprintf(stderr, "%s\n", engine::Platform::Error().c_str());
        return 1;
    }
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::CreatingNewWorld = true;
    if (!engine::SceneManager::LoadNow("GameScene")) return 1;
    engine::App::Run(3, 1.0f / 60.0f);
    if (engine::LiveObjectCount() < 100) {
        std::fprintf(stderr, "the game scene did not load: %zu objects\n", engine::LiveObjectCount());
        return 1;
    }
    if (mode == "exit") {
        engine::App::Post([] { std::exit(0); });
        engine::App::Step(1.0f / 60.0f);
        return 1;  // not reached
    }
    return 0;
}
