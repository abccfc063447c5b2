/*
 * Runs a newly started game in steps of a sixtieth of a second and checks that cloud time and
 * floating texts advance with it, stand still while a panel is open, and that the texts go when
 * the game returns to the main menu. SetUp fills game before a test body runs; the checks then
 * read the static map and text list between calls to Frames.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/MapTexts.h"
#include "ui/NotificationText.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A new small world in the game scene: the frame loop drives the clouds, the notices and
// the floating texts.
class MapEffectsFrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(5, CommonAssets::DifficultyLevel::Medium, game));
    }
    // Null when no cell can be walked on, so the caller asserts on the result before using it.
    static HexTileParent* FirstLandCell() {
        for (auto& cell : Game::myMapOfHexes)
            if (cell->CanGo()) return cell.get();
        return nullptr;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::App::Step(Frame);
    }
    Game* game = nullptr;
};

TEST_F(MapEffectsFrameTest, TheFrameLoopDrivesCloudsAndTexts) {
    EXPECT_NE(NotificationText::panel.Get(), nullptr) << "the scene's notice area";
    HexTileParent* land = FirstLandCell();
    ASSERT_NE(land, nullptr);
    ASSERT_NE(land->clouds, nullptr) << "made by the first season look";
    EXPECT_TRUE(land->clouds->Visible) << "a new world starts in winter";
    for (auto& cell : Game::myMapOfHexes) {
        if (!cell->CanGo()) {
            EXPECT_EQ(cell->clouds, nullptr);
        }
    }
    const float before = land->clouds->Cloud(0).time;

    MapTexts::AddTextOnMap("+2", land->Position(), MapTexts::TextType::Materials);
    // 60 steps of 1/60 s make one second, which both the cloud's time and the text's Lifetime must
    // show.
    Frames(60);
    EXPECT_NEAR(land->clouds->Cloud(0).time, before + 1.0f, 0.01f);
    ASSERT_EQ(MapTexts::ActiveTexts.size(), 1u);
    EXPECT_NEAR(MapTexts::ActiveTexts[0].Lifetime, 1.0f, 0.01f);
    // 91 steps in all, about 1.52 s: the text alive at 1.0 s must have expired by now.
    Frames(31);
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());

    // While a panel is open nothing moves.
    MapTexts::AddTextOnMap("+2", land->Position(), MapTexts::TextType::Materials);
    Game::isAnyPanelVisible = true;
    const float frozen = land->clouds->Cloud(0).time;
    Frames(10);
    EXPECT_FLOAT_EQ(land->clouds->Cloud(0).time, frozen);
    EXPECT_FLOAT_EQ(MapTexts::ActiveTexts[0].Lifetime, 0.0f);
    Game::isAnyPanelVisible = false;
}

TEST_F(MapEffectsFrameTest, LeavingForTheMainMenuRemovesEveryText) {
    MapTexts::AddTextOnMap("+1", {0, 0, 0}, MapTexts::TextType::Gold);
    MapTexts::AddTextOnMap("+2", {0, 0, 0}, MapTexts::TextType::Alloys);
    // Fetched before MainMenu, because the list entry that leads to the object is gone afterwards.
    engine::Object* obj = MapTexts::ActiveTexts[0].obj.Get();
    game->MainMenu();
    EXPECT_TRUE(MapTexts::ActiveTexts.empty());
    EXPECT_FALSE(obj->IsAlive());
}

}  // namespace
