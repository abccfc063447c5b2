#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "ui/UnitPanel.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// Pictures of the unit panels for a person to look at: the game scene with the first
// unit selected, and with a foreign unit shown. Runs only when
// TARNHOLLOW_UNIT_PANEL_SCREENSHOT names the folder to write "own.png" and "enemy.png" to.
TEST(UnitPanelScreenshotTest, OwnAndForeignUnit) {
    const char* folder = std::getenv("TARNHOLLOW_UNIT_PANEL_SCREENSHOT");
    if (!folder || !*folder) GTEST_SKIP() << "set TARNHOLLOW_UNIT_PANEL_SCREENSHOT to a folder";
    engine::App::ResetForTests();
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    ASSERT_TRUE(engine::Platform::Start(options)) << engine::Platform::Error();
    engine::Random::Seed(7);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);

    engine::ScriptedInput input;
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
    ASSERT_FALSE(Game::isAnyPanelVisible);
    Unit* unit = Game::myPlayer->GetUnit(0);
    ASSERT_NE(unit, nullptr);
    unit->UnitWoundedCount = unit->UnitCount / 3;
    Game::SetSelectedUnit(0, false);
    for (int i = 0; i < 5; ++i) engine::App::Step(1.0f / 60.0f);
    EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(std::string(folder) + "/own.png"));

    Unit* foe = nullptr;
    for (const auto& player : {MapEnemy::EnemyPlayer1, MapEnemy::EnemySpiders1}) {
        if (!player || foe) continue;
        for (const auto& u : player->mUnits) foe = foe ? foe : u.get();
        for (int i = 0; i < player->CityCount() && !foe; ++i)
            if (CityBase* camp = player->GetCity(i))
                for (const auto& u : camp->mUnits) foe = foe ? foe : u.get();
    }
    if (foe) {
        UnitPanel::ShowEnemyUnitDetails(foe, true);
        for (int i = 0; i < 5; ++i) engine::App::Step(1.0f / 60.0f);
        EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(std::string(folder) + "/enemy.png"));
    }
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
