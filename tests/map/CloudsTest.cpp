#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "map/CloudSettings.h"
#include "map/Clouds.h"
#include "map/WinterMaker.h"

namespace {

constexpr int W = MapTileFactory::Water;
constexpr int G = MapTileFactory::Grass;
constexpr int D = MapTileFactory::Desert;

// 2 x 2: water, desert, and grass at cell 2, whose centre is at x = 0 (an odd row).
class CloudsTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildMap(2, 2, {W, D, G, G});
    }
    static void Season(bool isWinter) {
        for (auto& cell : Game::myMapOfHexes) WinterMaker::MakeTileWinter(*cell, isWinter);
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            for (auto& cell : Game::myMapOfHexes) cell->Update(dt);
    }
    static const CloudSettings& Cloud(int cell, int k) { return Cell(cell).clouds->Cloud(static_cast<size_t>(k)); }
    static engine::Object* CloudObject(int cell, int k) { return Cloud(cell, k).cloudObj.Get(); }
    static float ObjectAlpha(int cell, int k) {
        return CloudObject(cell, k)->GetComponent<engine::SpriteRenderer>()->GetColour().a;
    }

    const float h = 0.4f * CommonAssets::HexDistance;
};

TEST_F(CloudsTest, LandCellsGetFourCloudsWaterNone) {
    Season(false);
    EXPECT_EQ(Cell(0).clouds, nullptr);
    for (int cell : {1, 2, 3}) {
        ASSERT_NE(Cell(cell).clouds, nullptr) << cell;
        EXPECT_FLOAT_EQ(Cell(cell).clouds->HexDist, 1.096f);
        ASSERT_EQ(Cell(cell).clouds->Count(), 4u);
        for (int k = 0; k < 4; ++k) {
            ASSERT_NE(CloudObject(cell, k), nullptr);
            EXPECT_FALSE(CloudObject(cell, k)->ActiveSelf()) << "summer clouds start hidden";
        }
    }
    // The four clouds of cell 2 (centre (0, y)) as laid out: start time, place, start and end.
    const float y = Cell(2).Position().y;
    struct Expected {
        float time, placedX, placedY, startX, startY;
    };
    const Expected expected[4] = {{0.0f, -h, y, -h, y},
                                  {35.0f, 0.0f, y - h / 2, -h, y - h / 2},
                                  {35.0f, 0.0f, y + h / 2, -h, y + h / 2},
                                  {70.0f, h, y + h / 2, -h, y + h / 2}};
    for (int k = 0; k < 4; ++k) {
        const CloudSettings& c = Cloud(2, k);
        EXPECT_FLOAT_EQ(c.time, expected[k].time) << k;
        EXPECT_NEAR(CloudObject(2, k)->Position().x, expected[k].placedX, 1e-5f) << k;
        EXPECT_NEAR(CloudObject(2, k)->Position().y, expected[k].placedY, 1e-5f) << k;
        EXPECT_NEAR(c.startPoint.x, expected[k].startX, 1e-5f) << k;
        EXPECT_NEAR(c.startPoint.y, expected[k].startY, 1e-5f) << k;
        EXPECT_NEAR(c.endPoint.x, h, 1e-5f) << k;
        EXPECT_NEAR(c.endPoint.y, y, 1e-5f) << k;
        EXPECT_FLOAT_EQ(c.speed, 0.02f);
        EXPECT_FLOAT_EQ(c.maxAlpha, 0.2f);
    }
}

TEST_F(CloudsTest, ShownInWinterHiddenInSummerWithoutBeingMadeAgain) {
    Season(false);
    const engine::Object* first = CloudObject(2, 0);
    const size_t objects = engine::LiveObjectCount();
    struct Step {
        bool winter;
        bool shown;
    };
    for (const Step step : {Step{true, true}, Step{false, false}, Step{true, true}}) {
        Season(step.winter);
        Frames(1, 0.1f);
        EXPECT_EQ(CloudObject(2, 0), first);
        EXPECT_EQ(engine::LiveObjectCount(), objects);
        for (int cell : {1, 2, 3})
            for (int k = 0; k < 4; ++k) EXPECT_EQ(CloudObject(cell, k)->ActiveSelf(), step.shown) << cell << " " << k;
    }
}

// Cloud 1 of the cell at x = 0, in frames of 0.1 s: fade-in to 0.2 by 0.6 s, a slow drift,
// the fade-out over its last 3 s of travel, and the restart at -1.096 once past 1.096.
TEST_F(CloudsTest, CloudDriftsFadesAndWrapsAround) {
    Season(true);
    struct Check {
        float at;  // seconds of frames run so far
        float x;
        float alpha;
        float time;
    };
    const std::vector<Check> checks = {
        {0.1f, -1.094f, 0.0f, 0.1f},      // first step: alpha of time 0
        {0.4f, -1.088f, 0.1f, 0.4f},      // fading in
        {0.7f, -1.082f, 0.2f, 0.7f},      // full from 0.6 s on
        {50.0f, -0.096f, 0.2f, 50.0f},    // drifting 0.02 a second
        {107.5f, 1.054f, 0.2f, 107.5f},   // fading out, but still above 0.2
        {109.3f, 1.090f, 0.12f, 109.3f},  // some 2.6 s into the fade-out
        {110.0f, -1.089f, 0.08f, 0.35f},  // started over at 109.6 s
    };
    float elapsed = 0.0f;
    for (const Check& check : checks) {
        const int frames = static_cast<int>((check.at - elapsed) * 10.0f + 0.5f);
        Frames(frames, 0.1f);
        elapsed = check.at;
        EXPECT_NEAR(CloudObject(2, 0)->Position().x, check.x, 0.003f) << check.at;
        // A frame's worth of rounding in when the fade-out or the restart begins.
        EXPECT_NEAR(ObjectAlpha(2, 0), check.alpha, 0.04f) << check.at;
        EXPECT_NEAR(Cloud(2, 0).time, check.time, 0.06f) << check.at;
    }
    // The fade-out starts 0.06 from the end: the travel of the 3 s fade-in.
    EXPECT_NEAR(Cloud(2, 0).fullVisibleDistance, 0.0f, 1e-6f);  // reset by the restart
    Frames(40, 0.1f);
    EXPECT_NEAR(Cloud(2, 0).fullVisibleDistance, 0.06f, 0.003f);
}

// Clouds 2 to 4 drift past the end point above or below it, so their fade-out lasts far
// longer than its 3 s: their alpha must rest at 0 rather than run below it.
TEST_F(CloudsTest, AlphaStaysWithinItsRangeAtEveryFrameTime) {
    for (float dt : {1.0f / 60.0f, 0.1f, 0.5f, 2.0f, 7.0f}) {
        SCOPED_TRACE(dt);
        Game::myMapOfHexes.clear();
        BuildMap(2, 2, {W, D, G, G});
        Season(true);
        const int frames = static_cast<int>(240.0f / dt);
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1, dt);
            for (int k = 0; k < 4; ++k) {
                const CloudSettings& cloud = Cloud(2, k);
                ASSERT_GE(cloud.alpha, 0.0f) << "cloud " << k << " frame " << frame;
                ASSERT_LE(cloud.alpha, cloud.maxAlpha) << "cloud " << k << " frame " << frame;
                ASSERT_GE(ObjectAlpha(2, k), 0.0f) << "cloud " << k << " frame " << frame;
            }
        }
    }
}

TEST_F(CloudsTest, FirstStepOfEachCloud) {
    Season(true);
    struct Case {
        const char* name;
        int cloud;
        float dt;
        float x;
        float time;
        bool restarted;
    };
    const float y = Cell(2).Position().y;
    const std::vector<Case> cases = {
        {"cloud 4 starts past its end and restarts at once", 3, 0.1f, -h, 0.0f, true},
        {"a frame of no time neither moves nor restarts cloud 4", 3, 0.0f, h, 70.0f, false},
        {"cloud 2 moves on", 1, 0.5f, 0.01f, 35.5f, false},
        {"cloud 1 moves on", 0, 0.5f, -h + 0.01f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::myMapOfHexes.clear();
        BuildMap(2, 2, {W, D, G, G});
        Season(true);
        Frames(1, c.dt);
        EXPECT_NEAR(CloudObject(2, c.cloud)->Position().x, c.x, 1e-4f);
        EXPECT_NEAR(Cloud(2, c.cloud).time, c.time, 1e-4f);
        if (c.restarted) {
            EXPECT_NEAR(CloudObject(2, c.cloud)->Position().y, y + h / 2, 1e-5f);
            EXPECT_FLOAT_EQ(Cloud(2, c.cloud).LastDist, Cloud(2, c.cloud).maxDistance + 1.0f);
        }
    }
}

TEST_F(CloudsTest, HiddenCloudsRunOnAndShowWhereTheyGot) {
    Season(false);
    Frames(100, 0.1f);  // 10 s of summer
    EXPECT_NEAR(Cloud(2, 0).time, 10.0f, 0.01f);
    Season(true);
    Frames(1, 0.1f);
    EXPECT_TRUE(CloudObject(2, 0)->ActiveSelf());
    EXPECT_NEAR(CloudObject(2, 0)->Position().x, -h + 0.02f * 10.1f, 1e-3f);
    EXPECT_NEAR(ObjectAlpha(2, 0), 0.2f, 1e-6f);
}

// With a camera, a shown cell off screen writes its clouds only now and then, and
// never falls more than a moment behind; the cell on screen follows every frame.
TEST_F(CloudsTest, OffScreenCloudsCatchUpEverySixteenSteps) {
    Game::myMapOfHexes.clear();
    BuildMap(40, 2, std::vector<int>(80, G));
    engine::Object* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(3.0f);
    Season(true);
    const int near = 1, far = 39;  // x 1.37 and x 105.5
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1, 0.1f);
        EXPECT_NEAR(CloudObject(near, 0)->Position().x, Cloud(near, 0).position.x, 1e-6f) << frame;
        EXPECT_LE(std::abs(CloudObject(far, 0)->Position().x - Cloud(far, 0).position.x), 0.02f * 0.1f * 16.0f + 1e-5f)
            << frame;
    }
}

TEST_F(CloudsTest, MissingTemplateLeavesCloudsWithoutObjectsSilently) {
    engine::Resources::HideForTests(Clouds::TemplatePath);
    engine::LogCapture log;
    Season(true);
    Frames(10, 0.1f);
    ASSERT_NE(Cell(2).clouds, nullptr);
    ASSERT_EQ(Cell(2).clouds->Count(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(CloudObject(2, k), nullptr);
        EXPECT_FLOAT_EQ(Cloud(2, k).time, k == 0 ? 0.0f : (k == 3 ? 70.0f : 35.0f)) << "a cloud without object stands";
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CloudsTest, SetAlphaKeepsTheColourAndSkipsObjectsWithoutRenderer) {
    engine::Object* tinted = engine::CreateObject("tinted");
    auto* renderer = tinted->AddComponent<engine::SpriteRenderer>();
    renderer->SetColour({0.3f, 0.4f, 0.5f, 1.0f});
    Clouds::SetAlpha(tinted, 0.15f);
    EXPECT_EQ(renderer->GetColour(), (engine::Color{0.3f, 0.4f, 0.5f, 0.15f}));
    engine::Object* bare = engine::CreateObject("bare");
    Clouds::SetAlpha(bare, 0.15f);
    Clouds::SetAlpha(nullptr, 0.15f);
}

}  // namespace

namespace {

// One cloud as its rule reads, measuring both distances afresh every step.
struct RuleCloud {
    float time;
    engine::Vector3 position, start, end;
    float maxDistance = (start - end).Length();
    float fullVisibleDistance = 0.0f;
    float enterPoint = 0.0f;
    float alpha = 0.0f;

    void Step(float dt) {
        const float d = (position - end).Length();
        float a;
        if (time < CloudSettings::FadeTime) {
            enterPoint = time;
            a = time / CloudSettings::FadeTime;
        } else if (d > fullVisibleDistance) {
            if (fullVisibleDistance == 0.0f) fullVisibleDistance = maxDistance - d;
            enterPoint = time;
            a = 1.0f;
        } else {
            a = 1.0f - (time - enterPoint) / CloudSettings::FadeTime;
        }
        alpha = std::clamp(a, 0.0f, Clouds::MaxAlpha);
        const engine::Vector3 moved{position.x + Clouds::Speed * dt, position.y, position.z};
        const bool past = (moved - end).Length() > d;
        position = moved;
        time += dt;
        if (past) {
            time = 0.0f;
            fullVisibleDistance = 0.0f;
            enterPoint = 0.0f;
            position = start;
        }
    }
};

}  // namespace

// The step carries the distance to the end from one frame to the next: every cloud must
// still be where, and as faded as, the rule measured afresh puts it, to the last bit,
// over several runs of its drift and at uneven frame times.
TEST(CloudSettingsTest, StepMatchesTheRuleBitForBitOverManyRuns) {
    const float h = 0.4f * CommonAssets::HexDistance;
    struct Start {
        float time;
        engine::Vector3 at, start, end;
    };
    const float x = 3.7f, y = -12.3f, z = Clouds::CloudDepth;
    const std::vector<Start> starts = {
        {0.0f, {x - h, y, z}, {x - h, y, z}, {x + h, y, z}},
        {35.0f, {x, y - h / 2, z}, {x - h, y - h / 2, z}, {x + h, y, z}},
        {35.0f, {x, y + h / 2, z}, {x - h, y + h / 2, z}, {x + h, y, z}},
        {70.0f, {x + h, y + h / 2, z}, {x - h, y + h / 2, z}, {x + h, y, z}},
    };
    struct Pace {
        const char* name;
        std::vector<float> dts;  // repeated in turn
    };
    const std::vector<Pace> paces = {
        {"60 fps", {1.0f / 60.0f}},
        {"uneven", {0.016f, 0.033f, 0.0f, 0.25f, 0.011f}},
        {"slow", {0.1f}},
        {"long stalls", {7.0f, 0.5f}},
    };
    for (const Pace& pace : paces) {
        for (size_t k = 0; k < starts.size(); ++k) {
            const Start& s = starts[k];
            SCOPED_TRACE(std::string(pace.name) + " cloud " + std::to_string(k));
            CloudSettings cloud(s.time, s.at, s.start, s.end, Clouds::Speed, Clouds::MaxAlpha, nullptr, true);
            RuleCloud rule{s.time, s.at, s.start, s.end};
            int restarts = 0;
            // About 800 s of play: seven or more runs over the drift.
            float played = 0.0f;
            for (size_t frame = 0; played < 800.0f; ++frame) {
                const float dt = pace.dts[frame % pace.dts.size()];
                played += dt;
                cloud.Step(dt);
                rule.Step(dt);
                if (rule.time == 0.0f) ++restarts;
                ASSERT_EQ(cloud.position, rule.position) << "frame " << frame;
                ASSERT_EQ(cloud.time, rule.time) << "frame " << frame;
                ASSERT_EQ(cloud.alpha, rule.alpha) << "frame " << frame;
                ASSERT_EQ(cloud.fullVisibleDistance, rule.fullVisibleDistance) << "frame " << frame;
                ASSERT_EQ(cloud.enterPoint, rule.enterPoint) << "frame " << frame;
            }
            EXPECT_GE(restarts, 6);
        }
    }
}
