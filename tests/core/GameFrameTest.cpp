/*
 * Checks what a frame of the running game lets through and how the in-game menu and touch zoom
 * change shared state. Tests start from a loaded "GameScene" whose welcome dialog has been
 * answered, so the two static flags Game::GAMEOver and Game::isAnyPanelVisible begin clear and the
 * game is not blocked. The frame tests step the app and read NotificationText::timeElapsed as a
 * probe for the later stages. The menu tests hand their own object to CommonAssets::mainMenuPanel,
 * and the zoom tests feed touches and call Game::HandleAndroidZoom directly, without stepping a
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerSystem.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "map/CommonAssets.h"
#include "ui/InfoPanelHelper.h"
#include "ui/NotificationText.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A started game on the small map.
class GameFrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Seeded before the scene loads, so whatever the new world draws from this generator
        // repeats from run to run.
        engine::Random::Seed(3);
        CommonAssets::SetWorldSizeForMapSize(0);
        CommonAssets::CreatingNewWorld = true;
        ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
        engine::App::Step(Frame);
        // The first frame leaves the welcome dialog open with Game::isAnyPanelVisible set, which
        // would block the frames the tests step; the click answers it.
        InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome
        engine::Input::SetKeyboardPresent(true);
    }

    // A notice on show advances with the time the logic hands on, so it tells whether
    // the frame's later stages ran.
    static void ShowNotice() {
        NotificationText::SetText("notice", 100.0f);
        engine::App::Step(Frame);  // the first update writes it
        ASSERT_TRUE(NotificationText::isDisplaying);
    }
};

TEST_F(GameFrameTest, ABlockedFrameRunsNothing) {
    struct Case {
        bool gameOver;
        bool panelOpen;
        bool runs;
    };
    // All four combinations of the two flags: either one alone is enough to stop the frame.
    const std::vector<Case> cases = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "game over " << c.gameOver << ", panel " << c.panelOpen);
        // The previous case may have left the game blocked, and the notice needs an unblocked
        // frame to be written, so the case's own flags are set after ShowNotice.
        Game::GAMEOver = false;
        Game::isAnyPanelVisible = false;
        ShowNotice();
        Game::GAMEOver = c.gameOver;
        Game::isAnyPanelVisible = c.panelOpen;
        EXPECT_EQ(Game::IsGameBlockedByPanel(), !c.runs);
        // Read after the notice's first update, so the difference covers just the two steps below:
        // 0.2 + 0.2 = 0.4 when the game runs, 0 when it is blocked.
        const float before = NotificationText::timeElapsed;
        engine::App::Step(0.2f);
        engine::App::Step(0.2f);
        if (c.runs)
            EXPECT_FLOAT_EQ(NotificationText::timeElapsed, before + 0.4f);
        else
            EXPECT_FLOAT_EQ(NotificationText::timeElapsed, before);
    }
}

// Escape opens the in-game menu in the middle of the frame: the stages after it (the
// notices) still get this frame's time, and from the next frame on the game stands.
TEST_F(GameFrameTest, EscapeOpensTheMenuAndTheGameStandsFromTheNextFrame) {
    engine::Object* menu = engine::CreateObject("MainMenuPanel");
    // Hidden at first, because ShowGameMenu is a toggle and would close a menu that is already
    // showing.
    menu->SetActive(false);
    CommonAssets::mainMenuPanel.Reset(menu);
    ShowNotice();
    const float before = NotificationText::timeElapsed;

    engine::ScriptedInput input;
    input.Frame().Tap(engine::Key::Escape);
    // An empty second frame: another tap would toggle the menu shut again and let time run on.
    input.Frame();
    input.StepOne(0.25f);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_TRUE(Game::isAnyPanelVisible);
    EXPECT_FLOAT_EQ(NotificationText::timeElapsed, before + 0.25f);

    input.StepOne(0.25f);
    // Still one quarter second in total, not 0.5: the second step added nothing.
    EXPECT_FLOAT_EQ(NotificationText::timeElapsed, before + 0.25f);
}

TEST_F(GameFrameTest, ShowGameMenu) {
    // One starting state and what a single call of ShowGameMenu makes of it. The menu opens if
    // nothing blocks the game, closes if it is itself showing, and otherwise nothing changes.
    struct Case {
        const char* name;
        bool panelExists;
        bool panelShown;
        bool otherPanelOpen;  // a dialog holds the game
        bool gameOver;
        bool shownAfter;
        // Blocked by a panel or by game over, so the "game over" row expects true although no menu
        // is shown.
        bool blockedAfter;
    };
    const std::vector<Case> cases = {
        {"opens", true, false, false, false, true, true},
        {"closes", true, true, false, false, false, false},
        {"another dialog is open", true, false, true, false, false, true},
        {"game over", true, false, false, true, false, true},
        // Nothing to show must not freeze the game behind it.
        {"no menu in the scene", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the handle to the menu destroyed in the previous case; the last row depends on
        // there being none.
        CommonAssets::mainMenuPanel.Reset();
        engine::Object* menu = nullptr;
        if (c.panelExists) {
            menu = engine::CreateObject("MainMenuPanel");
            menu->SetActive(c.panelShown);
            CommonAssets::mainMenuPanel.Reset(menu);
        }
        Game::GAMEOver = c.gameOver;
        // A menu on show holds the game through the same flag as any other dialog, so the flag
        // alone cannot tell the two apart.
        Game::isAnyPanelVisible = c.panelShown || c.otherPanelOpen;

        Game::ShowGameMenu();
        if (menu) {
            EXPECT_EQ(menu->ActiveSelf(), c.shownAfter);
            engine::Destroy(menu);
        }
        EXPECT_EQ(Game::IsGameBlockedByPanel(), c.blockedAfter);
    }
}

TEST_F(GameFrameTest, ContinueClosesTheMenu) {
    engine::Object* menu = engine::CreateObject("MainMenuPanel");
    CommonAssets::mainMenuPanel.Reset(menu);
    Game::isAnyPanelVisible = true;
    Game* game = engine::FindAllNamed("Game").front()->GetComponent<Game>();
    game->Continue();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FALSE(Game::isAnyPanelVisible);
}

// Two fingers on a device with two touch slots zoom the main camera.
TEST_F(GameFrameTest, HandleAndroidZoom) {
    // The expected value is the start plus a factor times the shrinkage of the gap, then clamped:
    // 0.05 per pixel for size, 0.5 for field of view. From 400 to 100 pixels the size would be 6 +
    // 15 = 21 and stops at 15; from 100 to 300 the field of view would be 60 - 100 = -40 and stops
    // at 10.
    struct Case {
        const char* name;
        bool orthographic;
        int slots;
        bool overUi;
        float gapBefore;  // finger distance in pixels, last frame and now
        float gapNow;
        float expected;   // orthographic size (from 6) or field of view (from 60)
    };
    const std::vector<Case> cases = {
        {"closing zooms out", true, 2, false, 200, 100, 6.0f + 0.05f * 100},
        {"opening zooms in", true, 2, false, 200, 240, 6.0f - 0.05f * 40},
        {"size stops at 3", true, 2, false, 100, 400, 3.0f},
        {"size stops at 15", true, 2, false, 400, 100, 15.0f},
        {"field of view", false, 2, false, 200, 180, 60.0f + 0.5f * 20},
        {"field of view stops at 90", false, 2, false, 200, 100, 90.0f},
        {"field of view stops at 10", false, 2, false, 100, 300, 10.0f},
        {"ten slots: the camera's own pinch", true, 10, false, 200, 100, 6.0f},
        {"ten slots, perspective", false, 10, false, 200, 100, 60.0f},
        {"one finger over the interface", true, 2, true, 200, 100, 6.0f},
    };
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Input::SetTouchPresent(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetOrthographic(c.orthographic);
        // All cases share the scene's camera, so both values go back to their start whichever
        // projection is tested.
        camera->SetOrthographicSize(6.0f);
        camera->SetFieldOfView(60.0f);
        engine::Input::SetTouchSlotCount(c.slots);
        // The interface covers the left finger only.
        engine::PointerSystem::SetUiHitTest([&](engine::Vector2 p) { return c.overUi && p.x < 600; });

        // With gaps of 200 and then 100 the left finger is at x 540, then 590, under the 600 limit
        // of the hit test; the right one is at 740, then 690, outside it. One covered finger is
        // enough to stop the zoom.
        const float mid = 640.0f;
        engine::Input::BeginFrame();
        engine::Input::FeedTouch(0, engine::TouchPhase::Began, mid - c.gapBefore / 2, 300);
        engine::Input::FeedTouch(1, engine::TouchPhase::Began, mid + c.gapBefore / 2, 300);
        // The moves belong to a new input frame, so the zoom has a previous gap to compare with
        // the present one.
        engine::Input::BeginFrame();
        engine::Input::FeedTouch(0, engine::TouchPhase::Moved, mid - c.gapNow / 2, 300);
        engine::Input::FeedTouch(1, engine::TouchPhase::Moved, mid + c.gapNow / 2, 300);
        Game::HandleAndroidZoom();

        const float value = c.orthographic ? camera->OrthographicSize() : camera->FieldOfView();
        EXPECT_NEAR(value, c.expected, 1e-4f);
        // Both fingers are lifted and a further frame begun, so the next case starts without
        // touches left over.
        engine::Input::FeedTouch(0, engine::TouchPhase::Ended, mid, 300);
        engine::Input::FeedTouch(1, engine::TouchPhase::Ended, mid, 300);
        engine::Input::BeginFrame();
    }
}

// One finger never zooms, whatever the device.
TEST_F(GameFrameTest, OneFingerDoesNotZoom) {
    engine::Camera* camera = engine::Camera::Main();
    camera->SetOrthographicSize(6.0f);
    engine::Input::SetTouchPresent(true);
    // Two slots is the setting under which two fingers do zoom, so the 200 pixel drag below
    // differs in the number of fingers.
    engine::Input::SetTouchSlotCount(2);
    engine::Input::BeginFrame();
    engine::Input::FeedTouch(0, engine::TouchPhase::Began, 100, 100);
    engine::Input::BeginFrame();
    engine::Input::FeedTouch(0, engine::TouchPhase::Moved, 300, 100);
    Game::HandleAndroidZoom();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 6.0f);
}

}  // namespace
