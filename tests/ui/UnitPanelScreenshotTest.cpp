#include <gtest/gtest.h>

#include "OffscreenGameScene.h"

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
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());

    TapWelcomeButton();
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
