#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineTest.h"
#include "OffscreenGameScene.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "units/Unit.h"

// A picture of play for a person to look at: the real renderer draws the game scene
// after the scout was tapped and the pointer rests on a cell three steps away, so the
// move area and the path to that cell show. Runs only when TARNHOLLOW_PLAY_SCREENSHOT
// names the PNG to write.
TEST(PlayScreenshotTest, ASelectedUnitWithItsMoveAreaAndPath) {
    const char* file = std::getenv("TARNHOLLOW_PLAY_SCREENSHOT");
    if (!file || !*file) GTEST_SKIP() << "set TARNHOLLOW_PLAY_SCREENSHOT to a PNG path";
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());

    auto screenOf = [](engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreen(world);
        return engine::Vector2{s.x, s.y};
    };
    engine::ScriptedInput input;
    // Close the welcome dialog with its button.
    TapWelcomeButton(input);
    Unit* scout = Game::myPlayer->GetUnit(0);
    ASSERT_NE(scout, nullptr);
    const int home = scout->UnitOnHex;
    // Tap the scout's figure, then rest the pointer on a land cell two rows up.
    input.Frame().MoveTo(screenOf(scout->visibleUnit.Get()->Position())).Press();
    input.Frame().Release();
    for (int i = 0; i < 20; ++i) input.Frame();
    int target = HexTileParent::GetUpRightTile(HexTileParent::GetUpRightTile(HexTileParent::GetRightTile(home)));
    if (target < 0 || !Game::GetHex(target)->CanGo()) target = HexTileParent::GetRightTile(HexTileParent::GetRightTile(home));
    input.Frame().MoveTo(screenOf(Game::GetHex(target)->Position()));
    for (int i = 0; i < 40; ++i) input.Frame();
    input.Play();
    EXPECT_EQ(Game::mSelectedUnitIndex, 0);

    EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(file));
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
