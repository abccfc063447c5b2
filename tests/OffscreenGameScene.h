#pragma once

#include <gtest/gtest.h>

#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/Localization.h"

// The real game scene on a new small world, drawn by the offscreen renderer, for tests
// that look at what a player sees, in the language of that index (0 English, 1 Polish)
// and at that screen size. Call through ASSERT_NO_FATAL_FAILURE.
inline void StartOffscreenSmallWorld(int locale = 0, int width = 1280, int height = 720) {
    engine::App::ResetForTests();
    Localization::SetLocaleByIndex(locale);
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    options.width = width;
    options.height = height;
    ASSERT_TRUE(engine::Platform::Start(options)) << engine::Platform::Error();
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
}

// The offscreen renderer at that size and an orthographic main camera over the map's
// origin at that size, for tests that draw maps of their own. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void StartOffscreenMapCamera(int width, int height, float size, engine::Camera*& camera) {
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    options.width = width;
    options.height = height;
    ASSERT_TRUE(engine::Platform::Start(options)) << engine::Platform::Error();
    engine::Object* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
}

// The season and every cell's look for it, as a season change gives them.
inline void SetSeasonLook(bool winter) {
    Game::IsWinter = winter;
    for (const auto& hex : Game::myMapOfHexes) hex->SetWinter(winter);
}

// Closes the welcome dialog the way a player does: a press and release on its button,
// found by raycasting the screen. A test that goes on with the same scripted pointer
// passes its own, so the pointer stays where the tap left it.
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

inline void TapWelcomeButton() {
    engine::ScriptedInput input;
    TapWelcomeButton(input);
}
