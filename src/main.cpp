/*
 * Reads the command line, starts the platform, loads a scene and runs the app, then shuts
 * everything down in order. Parse fills an Options that main reads from there on. Bad arguments
 * return 2 before anything is started; a failed platform start, scene load or screenshot returns
 * 1.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/SaveManager.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"

namespace {
struct Options {
    bool offscreen = false;
    // 0 means no frame count was given, so the app runs without one.
    int frames = 0;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    std::string scene;
};

constexpr const char* Usage =
    "usage: tarnhollow [--offscreen] [--frames N] [--screenshot FILE.png] [--size WxH] [--scene NAME]\n";

// Takes digits only, so signs and spaces fail. The limit of six characters keeps v at 999999 or
// less, which cannot overflow, and value is written only on success.
bool ParsePositive(std::string_view text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0) return false;
    value = v;
    return true;
}

// Splits at the first x: 1280x720 gives 1280 and 720. A missing side is empty and fails, as does a
// second x. Width may already be set when the height fails.
bool ParseSize(std::string_view text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParsePositive(text.substr(0, x), width) && ParsePositive(text.substr(x + 1), height);
}

// False (after saying why) when the arguments make no sense.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            // Moving i on makes the loop skip the value, so it isn't read as an option itself.
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--frames") {
            // An absent value and a bad number give the same message; the test order means
            // ParsePositive never sees a missing value.
            if (!value(v) || !ParsePositive(v, options.frames)) {
                std::fprintf(stderr, "--frames needs a whole number above 0\n");
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) {
                std::fprintf(stderr, "--screenshot needs a file name\n");
                return false;
            }
            options.screenshot = std::string(v);
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, options.width, options.height)) {
                std::fprintf(stderr, "--size needs WIDTHxHEIGHT, for example 1280x720\n");
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(v) || v.empty()) {
                std::fprintf(stderr, "--scene needs a scene name\n");
                return false;
            }
            options.scene = std::string(v);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            // Help ends the program here, before main has started the platform.
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }

    engine::PlatformOptions platform;
    platform.mode = options.offscreen ? engine::PlatformMode::Offscreen : engine::PlatformMode::Window;
    platform.width = options.width;
    platform.height = options.height;
    if (!engine::Platform::Start(platform)) {
        std::fprintf(stderr, "%s\n", engine::Platform::Error().c_str());
        return 1;
    }
    // Sounds go to the device in a window; headless runs keep the silent output.
    if (!options.offscreen) engine::Audio::OpenDevice();

    // A save killed before its rename (a crash, a power cut) leaves its temporary behind.
    SaveManager::RemoveLeftoverTemporaries();

    std::string scene = options.scene.empty() ? "MainMenu" : options.scene;
    int result = 0;
    if (!engine::SceneManager::LoadNow(scene)) {
        // No early return: the platform is already up, so a failed load still goes through the
        // shutdown below.
        result = 1;
    } else {
        // A fixed frame time makes a counted run the same on every machine.
        if (options.frames > 0)
            engine::App::Run(options.frames, 1.0f / 60.0f);
        else
            engine::App::Run();
        // Draws one more frame once the run has ended, so it must come before the shutdown.
        if (!options.screenshot.empty() && !engine::Renderer::DrawFrameAndSave(options.screenshot)) result = 1;
    }

    engine::App::Shutdown();
    engine::Audio::CloseDevice();  // while SDL is still up
    engine::Platform::Shutdown();
    return result;
}
