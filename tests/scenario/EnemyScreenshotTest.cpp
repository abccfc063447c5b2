#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineTest.h"
#include "cities/CityBase.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/CameraController.h"
#include "ui/InfoPanelHelper.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/EnemySpiders.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// A picture for a person to look at: a bandit camp and the spider nest nearest to it,
// with the fog lifted around both and their first units standing at home. Runs only
// when TARNHOLLOW_ENEMY_SCREENSHOT names the PNG to write.
TEST(EnemyScreenshotTest, ACampAndANestOnTheMap) {
    const char* file = std::getenv("TARNHOLLOW_ENEMY_SCREENSHOT");
    if (!file || !*file) GTEST_SKIP() << "set TARNHOLLOW_ENEMY_SCREENSHOT to a PNG path";
    engine::App::ResetForTests();
    engine::Log::SetQuiet(true);
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    ASSERT_TRUE(engine::Platform::Start(options)) << engine::Platform::Error();
    engine::Random::Seed(4242);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome

    EnemyPlayerOnMap* bandits = MapEnemy::Bandits();
    EnemySpiders* spiders = MapEnemy::Spiders();
    ASSERT_TRUE(bandits && spiders && bandits->CityCount() > 0 && spiders->CityCount() > 0);
    const int camp = bandits->GetCity(0)->HexId;
    int nest = spiders->GetCity(0)->HexId;
    for (int i = 1; i < spiders->CityCount(); ++i) {
        const int other = spiders->GetCity(i)->HexId;
        if (HexTileParent::EstimateHexDistanceOfTwoHexes(camp, other) < HexTileParent::EstimateHexDistanceOfTwoHexes(camp, nest))
            nest = other;
    }
    for (int centre : {camp, nest}) {
        HexTileParent* hex = Game::GetHex(centre);
        hex->SetMapCoverRate(1.0f);
        hex->SetVisible(true);
        for (HexTileParent* around : hex->GetRoundHexes2()) {
            around->SetMapCoverRate(1.0f);
            around->SetVisible(true);
        }
    }
    MapEnemy::UpdateAllEnemyVisibility();
    const engine::Vector3 a = Game::GetHex(camp)->Position();
    const engine::Vector3 b = Game::GetHex(nest)->Position();
    CameraController::MoveCameraToTr({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z}, true);
    for (int i = 0; i < 5; ++i) engine::App::Step(1.0f / 60.0f);

    EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(file));
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
