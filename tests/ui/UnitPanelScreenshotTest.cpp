/*
 * Runs a small world off screen, selects the player's first unit and saves a picture of its panel,
 * then shows an opponent's unit and saves a second picture. The labels and one pixel near each
 * panel's corner are checked after its picture is written, so a failed check there still leaves an
 * image to look at. The engine is started, stepped and shut down inside this one test.
 */
#include <gtest/gtest.h>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"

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
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "ui/UnitPanel.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// Pictures of the unit panels, written into the build folder: the game scene with the
// first unit selected, and with a foreign unit shown. Each panel is drawn opaque with its
// unit's name, and only one of the two is on show.
TEST(UnitPanelScreenshotTest, OwnAndForeignUnit) {
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());
    TapWelcomeButton();
    ASSERT_FALSE(Game::isAnyPanelVisible);
    Unit* unit = Game::myPlayer->GetUnit(0);
    ASSERT_NE(unit, nullptr);
    // Integer division: 10 men give 3 wounded, while a unit of one or two men gets none.
    unit->UnitWoundedCount = unit->UnitCount / 3;
    Game::SetSelectedUnit(0, false);
    for (int i = 0; i < 5; ++i) engine::App::Step(1.0f / 60.0f);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("unit-panel-own.png"));
    auto labelOf = [](engine::Object* panel, const char* path) {
        engine::Object* o = panel->FindChild(path);
        return o ? o->GetComponent<engine::ui::Label>()->Text() : std::string("<missing>");
    };
    engine::Object* own = UnitPanel::UnitDetailsPanel.Get();
    ASSERT_TRUE(own && own->ActiveInHierarchy());
    EXPECT_EQ(labelOf(own, "TileDescription1"), unit->Name);
    const engine::Rect ownRect = ScreenRectOf(own);
    // The pixel just inside the corner must equal the panel colour at full opacity. A see-through
    // panel would mix in the scene behind it and fail here.
    EXPECT_EQ(PixelAt({ownRect.x + 6.0f, ownRect.y + 6.0f}), Opaque(engine::ui::Style::PanelColour));

    Unit* foe = nullptr;
    // The first unit found is kept. A player's own list is read before the lists of its cities,
    // and the spiders are searched only if the first opponent yields nothing.
    for (const auto& player : {MapEnemy::EnemyPlayer1, MapEnemy::EnemySpiders1}) {
        if (!player || foe) continue;
        for (const auto& u : player->mUnits) foe = foe ? foe : u.get();
        for (int i = 0; i < player->CityCount() && !foe; ++i)
            if (CityBase* camp = player->GetCity(i))
                for (const auto& u : camp->mUnits) foe = foe ? foe : u.get();
    }
    ASSERT_NE(foe, nullptr) << "the seeded small world has opponents";
    UnitPanel::ShowEnemyUnitDetails(foe, true);
    for (int i = 0; i < 5; ++i) engine::App::Step(1.0f / 60.0f);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("unit-panel-enemy.png"));
    engine::Object* enemy = UnitPanel::UnitEnemyPanel.Get();
    ASSERT_TRUE(enemy && enemy->ActiveInHierarchy());
    EXPECT_FALSE(own->ActiveInHierarchy());
    EXPECT_EQ(labelOf(enemy, "UnitName"), foe->Name);
    const engine::Rect enemyRect = ScreenRectOf(enemy);
    EXPECT_EQ(PixelAt({enemyRect.x + 6.0f, enemyRect.y + 6.0f}), Opaque(engine::ui::Style::PanelColour));

    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
