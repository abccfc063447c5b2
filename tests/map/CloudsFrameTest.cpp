#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "map/Clouds.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/WinterMaker.h"
#include "ui/CameraController.h"

namespace {

// One cloud as the rule reads it, in double precision from the cell's own layout, so
// each frame's expected place and alpha are the rule's and not the game's arithmetic.
struct RuleCloud {
    double time;
    double x, y;  // position
    double startX, startY, endX, endY;
    double maxDistance = std::hypot(startX - endX, startY - endY);
    double fullVisibleDistance = 0.0;
    double enterPoint = 0.0;
    double alpha = 0.0;

    double DistanceToEnd(double px) const { return std::hypot(px - endX, y - endY); }
    void Step(double dt) {
        const double d = DistanceToEnd(x);
        double a;
        if (time < 3.0) {
            enterPoint = time;
            a = time / 3.0;
        } else if (d > fullVisibleDistance) {
            if (fullVisibleDistance == 0.0) fullVisibleDistance = maxDistance - d;
            enterPoint = time;
            a = 1.0;
        } else {
            a = 1.0 - (time - enterPoint) / 3.0;
        }
        alpha = std::clamp(a, 0.0, 0.2);
        const double moved = x + 0.02 * dt;
        const bool past = DistanceToEnd(moved) > d;
        x = moved;
        time += dt;
        if (past) {
            time = 0.0;
            fullVisibleDistance = 0.0;
            enterPoint = 0.0;
            x = startX;
            y = startY;
        }
    }
};

// The four clouds of the cell centred at (x, y), as laid out when they are made.
std::array<RuleCloud, 4> RuleClouds(double x, double y) {
    const double h = 0.4 * CommonAssets::HexDistance;
    return {{{0.0, x - h, y, x - h, y, x + h, y},
             {35.0, x, y - h / 2, x - h, y - h / 2, x + h, y},
             {35.0, x, y + h / 2, x - h, y + h / 2, x + h, y},
             {70.0, x + h, y + h / 2, x - h, y + h / 2, x + h, y}}};
}

// Moves the camera onto a cell late in the frame, after the game's logic has run: a
// camera script or a glide moves it there too.
class LateCameraJump : public engine::Component {
public:
    int FrameOrder() const override { return 50; }
    void OnFrame() override {
        if (target < 0) return;
        CameraController::MoveCameraToTile(target, true);
        target = -1;
    }
    int target = -1;
};

// A new small world in the game scene, past its welcome dialog: the frame loop steps the
// clouds.
class CloudsFrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        Game* game = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(5, CommonAssets::DifficultyLevel::Medium, game));
        camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        ASSERT_FALSE(CameraController::CameraIsMoving);
    }
    void TearDown() override {
        engine::App::SetDrawStage({});
        EngineTest::TearDown();
    }

    static engine::Vector2 Centre(const HexTileParent& cell) {
        const engine::Vector3 p = cell.hexGameObject.Get()->Position();
        return {p.x, p.y};
    }
    // The land cell nearest the middle of the view, and one far outside it.
    HexTileParent* OnScreenLand() const {
        const engine::Rect seen = camera->ViewRect();
        const engine::Vector2 middle{seen.x + seen.width / 2, seen.y + seen.height / 2};
        HexTileParent* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto& cell : Game::myMapOfHexes) {
            if (!cell->clouds) continue;
            const engine::Vector2 c = Centre(*cell);
            const float distance = std::hypot(c.x - middle.x, c.y - middle.y);
            if (distance < bestDistance) bestDistance = distance, best = cell.get();
        }
        return best;
    }
    HexTileParent* FarLand() const {
        const engine::Rect seen = camera->ViewRect();
        const engine::Vector2 middle{seen.x + seen.width / 2, seen.y + seen.height / 2};
        HexTileParent* best = nullptr;
        float bestDistance = 0.0f;
        for (auto& cell : Game::myMapOfHexes) {
            if (!cell->clouds) continue;
            const engine::Vector2 c = Centre(*cell);
            const float distance = std::hypot(c.x - middle.x, c.y - middle.y);
            if (distance > bestDistance) bestDistance = distance, best = cell.get();
        }
        // Far beyond what a cloud of the cell could cover in the view.
        const engine::Vector2 c = best ? Centre(*best) : middle;
        const bool outside = c.x < seen.x - 8.0f || c.x > seen.x + seen.width + 8.0f || c.y < seen.y - 8.0f ||
                             c.y > seen.y + seen.height + 8.0f;
        return outside ? best : nullptr;
    }
    static std::array<RuleCloud, 4> RuleCloudsOf(const HexTileParent& cell) {
        const engine::Vector2 c = Centre(cell);
        return RuleClouds(c.x, c.y);
    }
    static engine::Object* Object(const HexTileParent& cell, size_t k) { return cell.clouds->Cloud(k).cloudObj.Get(); }
    static float ObjectAlpha(const HexTileParent& cell, size_t k) {
        return Object(cell, k)->GetComponent<engine::SpriteRenderer>()->GetColour().a;
    }
    static void Season(bool isWinter) {
        for (auto& cell : Game::myMapOfHexes) WinterMaker::MakeTileWinter(*cell, isWinter);
    }

    // How near the game's place must be to the rule's: well under one frame's drift
    // (0.02 x 0.05 s), so a cloud a frame behind is caught.
    static constexpr float Near = 2e-4f;
    engine::Camera* camera = nullptr;
};

// The objects of a cell on screen follow the rule frame by frame at uneven frame times,
// through the restart of every cloud and the fade-outs; so does a cell whose clouds were
// made later (its own clock), and a cell off screen reads its motion as it stands.
TEST_F(CloudsFrameTest, OnScreenObjectsFollowTheRuleEveryFrame) {
    HexTileParent* seen = OnScreenLand();
    HexTileParent* far = FarLand();
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(far, nullptr);
    ASSERT_TRUE(seen->clouds->Visible) << "a new world starts in winter";
    ASSERT_FLOAT_EQ(seen->clouds->Cloud(0).time, 0.0f) << "no frame has stepped them behind the welcome dialog";

    std::array<RuleCloud, 4> seenRule = RuleCloudsOf(*seen), farRule = RuleCloudsOf(*far);
    // Uneven times that never add up to a tie of the fade-out's distance test, where
    // rounding alone would decide the frame the fade-out starts.
    const std::vector<float> pace = {0.1037f, 0.2461f, 0.0519f, 0.1973f, 0.1511f, 0.2389f, 0.0823f};
    int later = -1;
    std::array<RuleCloud, 4> laterRule{};
    int restarts[4] = {0, 0, 0, 0};
    int fadingOut = 0;
    double played = 0.0;
    for (size_t frame = 0; played < 120.0; ++frame) {
        // A camp founded on a cell remakes its clouds at its next season look: they
        // start their layout then, on a clock of their own.
        if (frame == 40) {
            HexTileParent* neighbour = nullptr;
            for (HexTileParent* around : seen->GetRoundHexes())
                if (around->clouds) neighbour = around;
            ASSERT_NE(neighbour, nullptr);
            neighbour->clouds.reset();
            neighbour->SetCloudsVisible(true);
            later = neighbour->tileIndex;
            laterRule = RuleCloudsOf(*neighbour);
        }
        const float dt = pace[frame % pace.size()];
        played += dt;
        engine::App::Step(dt);
        for (size_t k = 0; k < 4; ++k) {
            const double timeBefore = seenRule[k].time;
            seenRule[k].Step(dt);
            farRule[k].Step(dt);
            if (later >= 0 && frame >= 40) laterRule[k].Step(dt);
            if (seenRule[k].time == 0.0 && timeBefore > 0.0) ++restarts[k];
            if (seenRule[k].alpha < 0.2 && seenRule[k].time > 3.0) ++fadingOut;

            SCOPED_TRACE("frame " + std::to_string(frame) + " cloud " + std::to_string(k));
            ASSERT_NEAR(Object(*seen, k)->Position().x, seenRule[k].x, Near);
            ASSERT_NEAR(Object(*seen, k)->Position().y, seenRule[k].y, 1e-5f);
            ASSERT_NEAR(ObjectAlpha(*seen, k), seenRule[k].alpha, 1e-4f);
            if (later >= 0 && frame >= 40) {
                const HexTileParent& cell = *Game::GetHex(later);
                ASSERT_NEAR(Object(cell, k)->Position().x, laterRule[k].x, Near);
                ASSERT_NEAR(ObjectAlpha(cell, k), laterRule[k].alpha, 1e-4f);
            }
            const CloudSettings& read = far->clouds->Cloud(k);
            ASSERT_NEAR(read.position.x, farRule[k].x, Near);
            ASSERT_NEAR(read.alpha, farRule[k].alpha, 1e-4f);
            ASSERT_NEAR(read.time, farRule[k].time, 1e-3f);
        }
    }
    for (int k = 0; k < 4; ++k) EXPECT_GE(restarts[k], 1) << "cloud " << k;
    EXPECT_GT(fadingOut, 0);
}

// Every cloud whose picture reaches into the view, of whichever cell, is where its
// motion stands and as faded, frame after frame: none at the edges is left behind.
TEST_F(CloudsFrameTest, EveryCloudReachingIntoTheViewIsCurrent) {
    const std::vector<float> pace = {0.1037f, 0.2461f, 0.0519f, 0.1973f};
    // The camera wanders over the map, so the view's edges fall everywhere across the cells.
    auto* pan = engine::CreateObject("Pan")->AddComponent<LateCameraJump>();
    const int cells = static_cast<int>(Game::myMapOfHexes.size());
    int checked = 0;
    for (size_t frame = 0; frame < 300; ++frame) {
        pan->target = static_cast<int>((frame * 97 + 13) % static_cast<size_t>(cells));
        engine::App::Step(pace[frame % pace.size()]);
        const engine::Rect seen = camera->ViewRect();
        for (auto& cell : Game::myMapOfHexes) {
            if (!cell->clouds) continue;
            for (size_t k = 0; k < 4; ++k) {
                const CloudSettings& cloud = cell->clouds->Cloud(k);
                engine::Object* obj = cloud.cloudObj.Get();
                auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
                const engine::Vector2 size = renderer->GetSprite()->WorldSize();
                const engine::Vector3 scale = obj->LossyScale();
                const engine::Rect picture{cloud.position.x - size.x * scale.x / 2,
                                           cloud.position.y - size.y * scale.y / 2, size.x * scale.x, size.y * scale.y};
                if (!picture.Overlaps(seen)) continue;
                ++checked;
                SCOPED_TRACE("frame " + std::to_string(frame) + " cell " + std::to_string(cell->tileIndex));
                ASSERT_NEAR(obj->Position().x, cloud.position.x, 1e-5f);
                ASSERT_NEAR(obj->Position().y, cloud.position.y, 1e-5f);
                ASSERT_EQ(ObjectAlpha(*cell, k), cloud.alpha);
            }
        }
    }
    EXPECT_GT(checked, 300 * 20) << "views full of clouds";
}

// A cell that comes into view after a long while off screen, by a camera move later in
// the frame than the game's logic, is drawn where the rule has its clouds in that very
// frame.
TEST_F(CloudsFrameTest, ACellComingIntoViewIsRightInItsFirstDrawnFrame) {
    HexTileParent* far = FarLand();
    ASSERT_NE(far, nullptr);
    auto* jump = engine::CreateObject("Jump")->AddComponent<LateCameraJump>();
    std::array<RuleCloud, 4> rule = RuleCloudsOf(*far);

    const std::vector<float> pace = {0.0171f, 0.0163f, 0.1037f, 0.0169f, 0.2461f};
    for (size_t frame = 0; frame < 1000; ++frame) {
        const float dt = pace[frame % pace.size()];
        engine::App::Step(dt);
        for (RuleCloud& cloud : rule) cloud.Step(dt);
    }
    // The camera moves onto the cell in the next frame, after the clouds were stepped.
    jump->target = far->tileIndex;
    struct Drawn {
        float x = 0, y = 0, alpha = -1;
        bool active = false;
    };
    std::array<Drawn, 4> drawn{};
    bool inView = false;
    engine::App::SetDrawStage([&] {
        const engine::Rect seen = camera->ViewRect();
        const engine::Vector2 c = Centre(*far);
        inView = seen.Contains(c);
        for (size_t k = 0; k < 4; ++k) {
            engine::Object* obj = Object(*far, k);
            drawn[k] = {obj->Position().x, obj->Position().y, ObjectAlpha(*far, k), obj->ActiveInHierarchy()};
        }
    });
    engine::App::Step(0.1f);
    for (RuleCloud& cloud : rule) cloud.Step(0.1f);
    ASSERT_TRUE(inView) << "the camera went to the cell";
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("cloud " + std::to_string(k));
        EXPECT_TRUE(drawn[k].active);
        EXPECT_NEAR(drawn[k].x, rule[k].x, Near);
        EXPECT_NEAR(drawn[k].y, rule[k].y, 1e-5f);
        EXPECT_NEAR(drawn[k].alpha, rule[k].alpha, 1e-4f);
    }
}

// Summer hides every cell's clouds, on screen or off it; winter shows them again where
// their motion, run on in summer, has taken them.
TEST_F(CloudsFrameTest, SummerHidesWinterShowsEveryCell) {
    HexTileParent* seen = OnScreenLand();
    ASSERT_NE(seen, nullptr);
    std::array<RuleCloud, 4> rule = RuleCloudsOf(*seen);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::App::Step(0.1f);
            for (RuleCloud& cloud : rule) cloud.Step(0.1f);
        }
    };
    struct Case {
        bool winter;
        int frames;
    };
    run(20);
    for (const Case c : {Case{false, 150}, Case{true, 30}, Case{false, 5}, Case{true, 1}}) {
        SCOPED_TRACE(c.winter ? "winter" : "summer");
        Season(c.winter);
        run(c.frames);
        for (auto& cell : Game::myMapOfHexes) {
            if (!cell->clouds) continue;
            ASSERT_EQ(cell->clouds->Count(), 4u);
            for (size_t k = 0; k < 4; ++k) ASSERT_EQ(Object(*cell, k)->ActiveSelf(), c.winter) << cell->tileIndex;
        }
        if (!c.winter) continue;
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(Object(*seen, k)->Position().x, rule[k].x, Near) << k;
            EXPECT_NEAR(ObjectAlpha(*seen, k), rule[k].alpha, 1e-4f) << k;
        }
    }
}

}  // namespace
