#pragma once

#include <cstdlib>
#include <memory>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "ui/CameraController.h"

// Closes the welcome dialog the way a player does: a press and release on its button,
// found by raycasting the screen.
inline void TapWelcomeButton(engine::ScriptedInput& input) {
    engine::ui::UiSystem::LayoutNow();
    for (int y = 0; y < 720 && Game::isAnyPanelVisible; y += 8)
        for (int x = 0; x < 1280; x += 8) {
            engine::ui::Graphic* hit = engine::ui::UiSystem::Raycast({float(x), float(y)});
            if (hit && hit->Owner()->Name() == "Button1") {
                input.Frame().MoveTo({float(x + 4), float(y + 4)}).Press();
                input.Frame().Release();
                input.Frame();
                input.Play();
                break;
            }
        }
}

// The game scene of a new world of this size (0 small, 1 medium, 2 large) in the
// offscreen renderer, its welcome dialog closed by a tap and the first unit selected.
// The scripted input drives the frames from then on; empty when the game did not start.
inline std::unique_ptr<engine::ScriptedInput> StartRunningGame(int mapSize) {
    engine::Log::SetQuiet(std::getenv("BENCH_LOG") == nullptr);
    engine::App::ResetForTests();
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    if (!engine::Platform::Start(options)) return nullptr;
    // After the platform, whose own input stage it replaces.
    auto scripted = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput& input = *scripted;
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(mapSize);
    CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
    CommonAssets::CreatingNewWorld = true;
    if (!engine::SceneManager::LoadNow("GameScene")) return nullptr;
    input.StepOne();
    TapWelcomeButton(input);
    // Let the camera's glide to the first city end.
    for (int i = 0; i < 600 && CameraController::CameraIsMoving; ++i) input.StepOne();
    if (Game::IsGameBlockedByPanel() || !Game::myPlayer) return nullptr;
    if (!Game::myPlayer->mUnits.empty()) Game::myPlayer->SelectUnit(0, true);
    return scripted;
}

// One frame of a player looking about: the pointer sweeps over the middle of the
// screen, a cell every few frames; frame counts the frames stepped so far.
inline void StepWithSweepingPointer(engine::ScriptedInput& scripted, int& frame) {
    const float x = 400.0f + static_cast<float>((frame * 7) % 480);
    const float y = 250.0f + static_cast<float>((frame * 3) % 220);
    ++frame;
    scripted.Frame().MoveTo({x, y});
    scripted.StepOne();
}

inline void StopGame() {
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
