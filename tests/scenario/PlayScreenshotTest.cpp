#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "ui/CameraController.h"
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


// A picture of play, written into the build folder: the real renderer draws the game
// scene after the scout was tapped and the pointer rests on a cell two steps away, so the
// move area and the path to that cell show; the cell looks different from before the
// pointer came to rest on it.
TEST(PlayScreenshotTest, ASelectedUnitWithItsMoveAreaAndPath) {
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
    int target = HexTileParent::GetUpRightTile(HexTileParent::GetUpRightTile(HexTileParent::GetRightTile(home)));
    if (target < 0 || !Game::GetHex(target)->CanGo()) target = HexTileParent::GetRightTile(HexTileParent::GetRightTile(home));
    ASSERT_GE(target, 0);
    // Tap the scout's figure: the camera comes to it and its move area shows.
    input.Frame().MoveTo(screenOf(scout->visibleUnit.Get()->Position())).Press();
    input.Frame().Release();
    for (int i = 0; i < 20; ++i) input.Frame();
    input.Play();
    for (int i = 0; i < 300 && CameraController::CameraIsMoving; ++i) engine::App::Step(1.0f / 60.0f);
    const engine::Vector2 targetOnScreen = screenOf(Game::GetHex(target)->Position());

    // The pointer comes to rest on the target cell: the path and its step numbers show.
    input.Frame().MoveTo(targetOnScreen);
    for (int i = 0; i < 40; ++i) input.Frame();
    input.Play();
    EXPECT_EQ(Game::mSelectedUnitIndex, 0);

    // The path shows its step numbers; each is drawn where its cell is.
    std::vector<engine::Object*> steps;
    for (const auto& hex : Game::myMapOfHexes)
        if (engine::Object* marker = hex->UnitMoveOkTile.Get())
            if (engine::Object* number = marker->FindChild("Steps"); number && number->ActiveInHierarchy())
                steps.push_back(number);
    ASSERT_FALSE(steps.empty()) << "no step number on the path";
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("play-path.png"));
    auto box = [&](engine::Object* number) {
        const engine::Vector2 at = screenOf(number->Position());
        std::vector<engine::OffscreenRenderBackend::Pixel> samples;
        for (int dy = -8; dy <= 8; dy += 2)
            for (int dx = -8; dx <= 8; dx += 2) samples.push_back(PixelAt({at.x + dx, at.y + dy}));
        return samples;
    };
    std::vector<std::vector<engine::OffscreenRenderBackend::Pixel>> shown;
    for (engine::Object* number : steps) shown.push_back(box(number));
    // The same frame without the numbers (no time passes between the two pictures).
    for (engine::Object* number : steps) number->SetActive(false);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("play-path-without-numbers.png"));
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto hidden = box(steps[i]);
        int changed = 0;
        for (size_t k = 0; k < hidden.size(); ++k) changed += ColourDistance(hidden[k], shown[i][k]) > 20 ? 1 : 0;
        EXPECT_GT(changed, 2) << "step number " << i << " is not drawn";
    }
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
