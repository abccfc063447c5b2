/*
 * Drives an Animator with small hand-made clips and checks which frame it puts on the
 * SpriteRenderer of the same object. Boolean parameters choose a clip through rules, and time,
 * given to Advance directly or through App::Step, walks the frames and sends their named events.
 * Each sprite carries nothing but a path, so the path on show tells which frame is up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Picture(const std::string& path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    return sprite;
}

struct EventLog : Component, AnimationEventReceiver {
    std::vector<std::string> heard;
    // The name arrives as a view, so it is copied into a string that lasts beyond the call.
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
};

// A figure with idle (2 frames of 0.5 s), run (3 of 0.1 s) and a fight clip (2 of 0.2 s
// with the event "Strike" on its second frame), on the parameters "running" and "fight".
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        figure = CreateObject("figure");
        renderer = figure->AddComponent<SpriteRenderer>();
        events = figure->AddComponent<EventLog>();
        animator = figure->AddComponent<Animator>();
        animator->AddClip({"idle", {Picture("idle0"), Picture("idle1")}, 0.5f, true, {}});
        animator->AddClip({"run", {Picture("run0"), Picture("run1"), Picture("run2")}, 0.1f, true, {}});
        animator->AddClip({"fight", {Picture("fight0"), Picture("fight1")}, 0.2f, true, {{1, "Strike"}}});
        animator->SetDefaultClip("idle");
        // Rules are tried in the order they are added, so fight beats running when both are set.
        // With neither set, the default clip plays.
        animator->AddRule("fight", "fight");
        animator->AddRule("running", "run");
        animator->OnCreated();
    }
    // Empty when no sprite is set, which matches none of the frame names.
    std::string Shown() const { return renderer->GetSprite() ? renderer->GetSprite()->path : ""; }

    Object* figure = nullptr;
    SpriteRenderer* renderer = nullptr;
    EventLog* events = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersChooseTheClipAndTimeWalksItsFrames) {
    struct Case {
        bool running;
        bool fight;
        float seconds;  // advanced after the switch
        const char* clip;
        const char* frame;
    };
    // The frame is the time divided by the clip's frame time, wrapped at its frame count. 1.1 s of
    // idle is two whole frames of 0.5 s, back at frame 0; 0.25 s of run is frame 2, and 0.35 s is
    // three whole frames, again frame 0.
    const std::vector<Case> cases = {
        {false, false, 0.0f, "idle", "idle0"},  {false, false, 0.6f, "idle", "idle1"},
        {false, false, 1.1f, "idle", "idle0"},  // loops
        {true, false, 0.0f, "run", "run0"},     {true, false, 0.25f, "run", "run2"},
        {true, false, 0.35f, "run", "run0"},
        // The first rule wins when both are set.
        {true, true, 0.0f, "fight", "fight0"},  {false, true, 0.2f, "fight", "fight1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " after " << c.seconds);
        // Through another clip, so idle starts again from its first frame.
        animator->SetBool("running", true);
        // Advancing by zero applies the parameters without spending any time.
        animator->Advance(0.0f);
        animator->SetBool("running", false);
        animator->SetBool("fight", false);
        animator->Advance(0.0f);
        animator->SetBool("running", c.running);
        animator->SetBool("fight", c.fight);
        animator->Advance(0.0f);
        // The small limit keeps a rounding remainder from adding one more step.
        for (float left = c.seconds; left > 1e-6f; left -= 0.05f) animator->Advance(0.05f);
        EXPECT_EQ(animator->CurrentClip(), c.clip);
        EXPECT_EQ(Shown(), c.frame);
    }
}

TEST_F(AnimatorTest, NamedEventsReachTheReceiversOnTheObjectOncePerFrameReached) {
    animator->SetBool("fight", true);
    animator->Advance(0.0f);
    EXPECT_TRUE(events->heard.empty());
    animator->Advance(0.2f);  // frame 1: the strike
    animator->Advance(0.2f);  // frame 0
    animator->Advance(0.2f);  // frame 1 again
    EXPECT_EQ(events->heard, (std::vector<std::string>{"Strike", "Strike"}));
}

TEST_F(AnimatorTest, AnInactiveFigureDoesNotAdvance) {
    animator->SetBool("running", true);
    App::Step(0.01f);
    ASSERT_EQ(animator->CurrentClip(), "run");
    figure->SetActive(false);
    for (int i = 0; i < 10; ++i) App::Step(0.05f);
    // The ten steps make half a second, five run frames, and none of it counts.
    EXPECT_EQ(Shown(), "run0");
    figure->SetActive(true);
    for (int i = 0; i < 2; ++i) App::Step(0.05f);
    // Two steps make 0.1 s, one run frame, so the clip goes on from where it stood.
    EXPECT_EQ(Shown(), "run1");
}

TEST_F(AnimatorTest, SpeedScalesThePace) {
    animator->SetSpeed(2.0f);
    animator->Advance(0.3f);
    // 0.3 s at double speed is 0.6 s, past the 0.5 s of the first frame; at normal speed idle0
    // would still show.
    EXPECT_EQ(Shown(), "idle1");
}

TEST_F(AnimatorTest, UnknownParametersAndClipsKeepTheDefault) {
    animator->SetBool("swimming", true);
    animator->Advance(0.0f);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    // A parameter that no rule names is stored all the same; it just chooses no clip.
    EXPECT_TRUE(animator->GetBool("swimming"));
    EXPECT_FALSE(animator->HasParameter("flying"));
    // Known although this test never sets it, because a rule names it.
    EXPECT_TRUE(animator->HasParameter("running"));
}

}  // namespace
