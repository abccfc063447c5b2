#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "cities/CityTestSupport.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/StaticState.h"
#include "ui/InfoPanelHelper.h"
#include "units/Unit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "map/CommonAssets.h"
#include "ui/CameraController.h"
#include "units/MapEnemy.h"
#include "engine/ui/Label.h"
#include "ui/UnitPanel.h"

namespace {

// "GameScene" with a new small world and one stand-in opponent, stepped on a manual clock.
class TurnChangeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        // The helper fills in game. A fatal failure inside it would only leave the helper, so this
        // macro is needed to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(5, CommonAssets::DifficultyLevel::Medium, game));
        opponent = ReplaceOpponentsWithStandIn();
    }
    void TearDown() override {
        // Drops a random source that a test may have set, before the engine itself is torn down.
        engine::Random::SetSource(nullptr);
        EngineTest::TearDown();
    }
    // The dial stands at 45 x minor - 45 degrees: -45 for minor turn 0, 0 for 1 and 180 for 5.
    static float DialAngle() { return CommonAssets::RotatedImage.Get()->LocalRotation(); }

    Game* game = nullptr;
    std::shared_ptr<StandInOpponent> opponent;
};

TEST_F(TurnChangeTest, FromTheControlToTheGlideBackFrameByFrame) {
    ASSERT_TRUE(CommonAssets::RotatedImage);
    EXPECT_FLOAT_EQ(DialAngle(), -45.0f);  // minor turn 0
    engine::Object* camera = engine::Camera::Main()->Owner();
    const engine::Vector3 start = camera->Position();
    // Has to be set before the click, because the click already prepares the opponent for its
    // turn.
    opponent->framesPerTurn = 3;

    auto* control = engine::Find("InGamePanel/NextTour")->GetComponent<engine::ui::Button>();
    ASSERT_NE(control, nullptr);
    control->Click();
    EXPECT_FALSE(game->NextTourActive);
    EXPECT_TRUE(Game::NextTourEntered);
    EXPECT_TRUE(MapEnemy::NextTourMovementsStarted);
    EXPECT_EQ(opponent->prepared, 1);
    control->Click();  // a second press during the change is ignored
    EXPECT_EQ(opponent->prepared, 1);

    // The opponent moves for three frames; the dial waits.
    for (int i = 0; i < 4; ++i) engine::App::Step(1.0f / 60.0f);
    EXPECT_FALSE(MapEnemy::NextTourMovementsStarted);
    EXPECT_FLOAT_EQ(DialAngle(), -45.0f);

    // Meanwhile the camera wandered off: the end of the change glides it back.
    camera->SetPosition({start.x + 6.0f, start.y, start.z});
    int frames = 0;
    // The frame limits in this test end a change or a glide that never finishes as a failed check
    // instead of a hang.
    while (Game::NextTourEntered && frames < 200) {
        engine::App::Step(1.0f / 60.0f);
        ++frames;
        // The angle is compared only while the change runs, since rotationDeg goes back to 0 when
        // it completes. After 30 frames, for example, it should be 45 x 30 / 60 = 22.5.
        if (Game::NextTourEntered) {
            EXPECT_NEAR(game->rotationDeg, 45.0f * frames / 60.0f, 1e-3f);
        }
    }
    // One frame of leeway, because sixty float steps of 1/60 may add up to slightly less or more
    // than a second.
    EXPECT_NEAR(frames, 60, 1);  // one second at 45 degrees a second
    EXPECT_EQ(Game::MinorTourNumber, 1);
    EXPECT_FALSE(Game::IsWinter);
    // 2.0 is the Medium summer value without technologies; minor turn 1 is the first one of
    // summer.
    EXPECT_FLOAT_EQ(Game::GetFoodMultiplayer, 2.0f);
    EXPECT_FLOAT_EQ(DialAngle(), 0.0f);
    EXPECT_TRUE(game->NextTourActive);
    EXPECT_TRUE(CameraController::CameraIsMoving);

    frames = 0;
    while (CameraController::CameraIsMoving && frames < 2000) {
        engine::App::Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_FALSE(CameraController::CameraIsMoving);
    EXPECT_FLOAT_EQ(camera->Position().x, start.x);
    EXPECT_FLOAT_EQ(camera->Position().y, start.y);
    EXPECT_FALSE(Game::GAMEOver);
}

TEST_F(TurnChangeTest, OneLongFrameCompletesTheDialAndDropsTheExcess) {
    game->NextTourEnter();
    engine::App::Step(1.0f / 60.0f);  // the opponent is done at once
    // A quarter of a second turns the dial by 11.25 degrees, so the change is under way but not
    // complete.
    engine::App::Step(0.25f);
    Game::NextTourEntered = true;  // continue as if mid-turn with a long stall
    // Two seconds are worth 90 degrees, twice a full step. The surplus must not carry over, or the
    // next change would start with the dial partly turned.
    game->CheckForGoToNextTour(2.0f);
    EXPECT_FLOAT_EQ(game->rotationDeg, 0.0f);
    EXPECT_FALSE(Game::NextTourEntered);
}

TEST_F(TurnChangeTest, MinorTurnTurnAndSeasonAdvance) {
    struct Row {
        int tour, minor;
        bool winterBefore;
        int wantTour, wantMinor;
        bool wantWinter;
        std::string label;
    };
    const std::vector<Row> rows = {
        {3, 7, true, 4, 0, true, "Season 4.0"},
        {0, 4, false, 0, 5, true, "Season 0.5"},
        {2, 0, true, 2, 1, false, "Season 2.1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Game::TourNumber = row.tour;
        Game::MinorTourNumber = row.minor;
        Game::IsWinter = row.winterBefore;
        // Called directly, without the dial or the opponent, so that only the calendar and the
        // labels matter. The season has to follow from the new minor turn: {0, 4} enters as summer
        // and leaves as winter.
        game->ItIsNextTour();
        EXPECT_EQ(Game::TourNumber, row.wantTour);
        EXPECT_EQ(Game::MinorTourNumber, row.wantMinor);
        EXPECT_EQ(Game::IsWinter, row.wantWinter);
        EXPECT_EQ(Game::SeasonLabel(), row.label);
        EXPECT_EQ(Game::SeasonLabel2(), row.wantWinter ? "Winter" : "Summer");
    }
}

TEST_F(TurnChangeTest, DialAfterALoadAtMinorTurnFive) {
    Game::MinorTourNumber = 5;
    game->SetRotationToCurrentMinor();
    EXPECT_FLOAT_EQ(DialAngle(), 180.0f);
    game->NextTourEnter();
    // 70 frames leave room for the opponent's part plus about 60 frames of dial. If the change
    // took longer, the angle below would fall short of 225.
    for (int i = 0; i < 70 && Game::NextTourEntered; ++i) engine::App::Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(DialAngle(), 225.0f);
}

TEST_F(TurnChangeTest, VictoryAndDefeat) {
    // A city and an opponent on the map: the game goes on.
    Game::CheckWinLostConditions();
    EXPECT_FALSE(Game::GAMEOver);
    // No units but a city: no defeat.
    Game::myPlayer->mUnits.clear();
    Game::CheckWinLostConditions();
    EXPECT_FALSE(Game::GAMEOver);

    // The last camp gone: victory, and the next-turn control is refused.
    opponent->mCitys.clear();
    Game::CheckWinLostConditions();
    EXPECT_TRUE(Game::GAMEOver);
    engine::Object* win = nullptr;
    // More than one object may carry the name, so the last one found is the one examined.
    for (engine::Object* o : engine::FindAllNamed("GameOverWinPanel")) win = o;
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->ActiveSelf());
    game->NextTourEnter();
    EXPECT_FALSE(Game::NextTourEntered);
}

TEST_F(TurnChangeTest, LastCityAbandonedIsADefeatAtTheEndOfThatMinorTurn) {
    ASSERT_EQ(Game::myPlayer->CityCount(), 1);
    // Three people are too few to keep the city, so the coming minor turn removes it and the
    // defeat follows within the same call.
    Game::myPlayer->GetPlayerCity(0)->Population = 3;
    game->ItIsNextTour();
    EXPECT_EQ(Game::myPlayer->CityCount(), 0);
    EXPECT_TRUE(Game::GAMEOver);
    engine::Object* lost = nullptr;
    for (engine::Object* o : engine::FindAllNamed("GameOverPanel")) lost = o;
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->ActiveSelf());
    // The scout is left but no longer calls the gone city home.
    for (const auto& unit : Game::myPlayer->mUnits) EXPECT_EQ(unit->CityOwner.Get(), nullptr);
}

TEST_F(TurnChangeTest, TurnChangeFlagsDoNotSurviveIntoTheNextScene) {
    game->NextTourEnter();
    opponent->framesPerTurn = 1000;
    // The change has already begun, so the remaining frames are set directly as well; this keeps
    // the opponent busy while the scene is replaced.
    opponent->framesLeft = 1000;
    EXPECT_TRUE(MapEnemy::NextTourMovementsStarted);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    // Without this opponent the step below has no enemy movement of its own that could raise the
    // flags again.
    MapEnemy::EnemyPlayer1.reset();
    engine::App::Step(1.0f / 60.0f);
    EXPECT_FALSE(Game::NextTourEntered);
    EXPECT_FALSE(MapEnemy::NextTourMovementsStarted);
    // The flags have to be down after the scene load alone, and they must also stay down through a
    // reset of the statics.
    engine::ResetStatics();
    EXPECT_FALSE(Game::NextTourEntered);
    EXPECT_FALSE(MapEnemy::NextTourMovementsStarted);
}

}  // namespace

namespace {

// The unit on show is written again once the turn change is over: its action points are
// back without a new click, whether the player selected it or its walk put it on show.
TEST_F(TurnChangeTest, TheUnitOnShowIsRefreshedWhenTheChangeEnds) {
    // Looks the label up again on each call, so it returns the text on the panel at that moment.
    auto label = [](const char* path) {
        engine::Object* o = UnitPanel::UnitDetailsPanel.Get()->FindChild(path);
        return o->GetComponent<engine::ui::Label>()->Text();
    };
    // Both passes run in the same scene: the first change goes from minor turn 0 to 1 and the
    // second from 1 to 2, so minor + 1 holds without a wrap at 7.
    for (bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "selected" : "shown by its walk");
        Unit* unit = Game::myPlayer->GetUnit(0);
        ASSERT_NE(unit, nullptr);
        Game::DeselectUnit();
        if (selected)
            Game::SetSelectedUnit(0, false);
        else
            UnitPanel::ShowUnitDetails(unit, true);  // as a step of its path does
        unit->ActionPoints = 0;
        UnitPanel::UpdateUnitState(unit);
        // Fatal checks that the panel shows the spent state first; otherwise the texts at the end
        // could have been there all along.
        ASSERT_EQ(label("UnitActionPoints"), "0");
        ASSERT_EQ(label("UnitStatus"), "NO MORE ACTION POINTS");

        const int minor = Game::MinorTourNumber;
        engine::Find("InGamePanel/NextTour")->GetComponent<engine::ui::Button>()->Click();
        int frames = 0;
        // Waits for the camera too, so the next pass starts from a settled scene and not in the
        // middle of a glide.
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames++ < 3000)
            engine::App::Step(1.0f / 60.0f);
        ASSERT_EQ(Game::MinorTourNumber, minor + 1);
        ASSERT_TRUE(UnitPanel::UnitDetailsPanel.Get()->ActiveInHierarchy());
        // With points still at 0, a panel that was never rewritten would match the label check
        // below.
        ASSERT_GT(unit->ActionPoints, 0);
        EXPECT_EQ(label("UnitActionPoints"), std::to_string(unit->ActionPoints));
        EXPECT_EQ(label("UnitStatus"), "WAITING FOR ORDERS");
    }
}

}  // namespace
