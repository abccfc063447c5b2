/*
 * Builds small object trees and checks lookup by name and path, component hooks, membership of the
 * frame loop, handles across destruction and scene switches, and world positions. Each test makes
 * its tree with CreateObject, changes it, and runs App::Step where a result depends on a frame
 * passing. Outcomes are read from returned pointers or from a string log owned by the test, which
 * the logging components write through a pointer set after AddComponent.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"

using namespace engine;

class SceneGraphTest : public EngineTest {};

TEST_F(SceneGraphTest, SceneLookupFindsOnlyActiveAndChildLookupFindsHidden) {
    Object* a = CreateObject("A");
    Object* b = CreateObject("B", a);
    Object* c = CreateObject("C", b);
    Object* hidden = CreateObject("Hidden", a);
    hidden->SetActive(false);
    Object* under = CreateObject("C", hidden);

    struct Case {
        const char* path;
        Object* scene;
        Object* child;  // FindChild from A
    };
    // Find may start a path at any depth, so "B/C" matches although B is no root; a leading slash
    // ties the first name to a root, so "/A/B" matches and "/B/C" does not. FindChild starts among
    // A's direct children, so "B/C" works from A while "A/B/C" and a bare "C" give null.
    const Case cases[] = {
        {"A", a, nullptr}, {"B", b, b}, {"A/B/C", c, nullptr}, {"B/C", c, c},
        {"Hidden", nullptr, hidden}, {"Hidden/C", nullptr, under}, {"C", c, nullptr},
        {"/A/B", b, nullptr}, {"/B/C", nullptr, nullptr}, {"X", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Find(k.path), k.scene) << k.path;
        EXPECT_EQ(a->FindChild(k.path), k.child) << k.path;
    }
}

TEST_F(SceneGraphTest, FirstMatchInPreOrderWins) {
    Object* first = CreateObject("Panel");
    Object* second = CreateObject("Panel2");
    Object* deep = CreateObject("Label", CreateObject("Inner", first));
    Object* shallow = CreateObject("Label", second);
    // The search finishes Panel's whole subtree before it reaches Panel2, so the label two levels
    // down beats the one a single level down.
    EXPECT_EQ(Find("Label"), deep);
    first->SetActive(false);
    EXPECT_EQ(Find("Label"), shallow);
    first->SetActive(true);
    // A rename must reach the lookup at once: the old name falls through to the next match and the
    // new one is found without a frame in between.
    deep->SetName("Other");
    EXPECT_EQ(Find("Label"), shallow);
    EXPECT_EQ(Find("Other"), deep);
}

// Writes every hook to the log without a null check, so log must be set before the first hook
// runs.
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnCreated() override { log->push_back(tag + ":created"); }
    void OnEnabled() override { log->push_back(tag + ":enabled"); }
    void OnStart() override { log->push_back(tag + ":start"); }
    void OnFrame() override { log->push_back(tag + ":frame"); }
    void OnDisabled() override { log->push_back(tag + ":disabled"); }
    void OnDestroyed() override { log->push_back(tag + ":destroyed"); }
};

struct FirstProbe : Probe {
    // Moves start and frame ahead of a Probe added earlier; the created, enabled and disabled
    // hooks keep the order of adding.
    int FrameOrder() const override { return -100; }
};

TEST_F(SceneGraphTest, HooksRunInOrderAndFirstRunnerLeads) {
    std::vector<std::string> log;
    Object* o = CreateObject("O");
    {
        BuildScope scope;
        auto* p = o->AddComponent<Probe>();
        p->log = &log;
        p->tag = "p";
        auto* f = o->AddComponent<FirstProbe>();
        f->log = &log;
        f->tag = "f";
        EXPECT_TRUE(log.empty());  // waits for the builder to finish
    }
    // Start runs just before a component's own first frame, not in a pass of its own: f starts and
    // runs its frame before p starts.
    App::Step(0.016f);
    o->SetActive(false);
    App::Step(0.016f);
    o->SetActive(true);
    // Destroy runs its hooks before it returns, and disables both components before either gets
    // its destroyed hook.
    Destroy(o);
    const std::vector<std::string> expected = {
        "p:created", "p:enabled", "f:created", "f:enabled", "f:start", "f:frame", "p:start", "p:frame",
        "p:disabled", "f:disabled", "p:enabled", "f:enabled", "p:disabled", "f:disabled", "p:destroyed", "f:destroyed"};
    EXPECT_EQ(log, expected);
}

// A component with work only now and then leaves the frame loop and comes back to its
// own turn in creation order, also when it comes back before the end of the frame it
// left in.
struct FrameLog : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool leaveNow = false;
    void OnFrame() override {
        log->push_back(tag);
        // The tag is logged first, so the frame a component leaves in still counts.
        if (leaveNow) SetRunsEachFrame(false);
    }
    void Join(bool value) { SetRunsEachFrame(value); }
};

TEST_F(SceneGraphTest, ComponentsLeaveAndRejoinTheFrameLoopInCreationOrder) {
    std::vector<std::string> log;
    Object* o = CreateObject("O");
    FrameLog* parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = o->AddComponent<FrameLog>();
        parts[i]->log = &log;
        parts[i]->tag = std::string(1, static_cast<char>('a' + i));
    }
    auto frame = [&] {
        log.clear();
        App::Step(0.016f);
        std::string order;
        for (const std::string& tag : log) order += tag;
        return order;
    };
    EXPECT_EQ(frame(), "abc");
    parts[0]->Join(false);
    // b drops out while the loop is running, and c behind it must still get its turn: "bc" now,
    // "c" in the next frame.
    parts[1]->leaveNow = true;
    EXPECT_EQ(frame(), "bc") << "b leaves from its own hook";
    EXPECT_EQ(frame(), "c");
    parts[1]->leaveNow = false;
    parts[1]->Join(true);
    // Rejoining b before a shows that the place comes from creation, not from the order of return.
    parts[0]->Join(true);
    EXPECT_EQ(frame(), "abc");
    // Out and back in within one frame: still once, in its place.
    parts[2]->Join(false);
    parts[2]->Join(true);
    EXPECT_EQ(frame(), "abc");
    Destroy(o);
    EXPECT_EQ(frame(), "");
}

TEST_F(SceneGraphTest, HandlesReadEmptyAfterDestroyAndSceneLoad) {
    SceneManager::Register("One", [] { CreateObject("InOne"); });
    SceneManager::Register("Two", [] { CreateObject("InTwo"); });
    ASSERT_TRUE(SceneManager::LoadNow("One"));
    Handle<Object> inOne = Find("InOne");
    Object* kept = CreateObject("Kept");
    kept->MakePersistent();
    Handle<Object> keptHandle = kept;
    Handle<Object> doomed = CreateObject("Doomed");
    // The handle reads empty straight after Destroy, with no step needed.
    Destroy(doomed.Get());
    EXPECT_FALSE(doomed);
    EXPECT_EQ(Find("Doomed"), nullptr);
    EXPECT_TRUE(inOne);

    SceneManager::Load("Two");
    EXPECT_TRUE(inOne);  // the switch waits for the end of the frame
    App::Step(0.016f);
    EXPECT_FALSE(inOne);
    EXPECT_TRUE(keptHandle);
    EXPECT_NE(Find("InTwo"), nullptr);
    EXPECT_EQ(Find("Kept"), kept);

    LogCapture capture;
    int calls = 0;
    // Do on an empty handle skips the callback and logs one error.
    inOne.Do([&](Object&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(SceneGraphTest, WorldPositionFollowsParentRotationAndScale) {
    Object* parent = CreateObject("P");
    parent->SetLocalPosition({10, 0, -1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Object* child = CreateObject("C", parent);
    child->SetLocalPosition({1, 0, -0.5f});
    // The child's (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by the parent
    // to (10, 2); z is -1 - 0.5 = -1.5.
    Vector3 world = child->Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(world.z, -1.5f, 1e-5);
    // The way back: (12, 0) less the parent's (10, 0) is (2, 0), turned back to (0, -2) and halved
    // to (0, -1).
    child->SetPosition({12, 0, 0});
    EXPECT_NEAR(child->LocalPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->LocalPosition().y, -1, 1e-5);
}

TEST_F(SceneGraphTest, PathLookupWithASharedLeafNameFindsTheRightOne) {
    std::vector<Object*> slots;
    for (int i = 0; i < 20; ++i) {
        Object* building = CreateObject("Building" + std::to_string(i));
        slots.push_back(CreateObject("Slot", CreateObject("Background", building)));
    }
    Object* twinFirst = CreateObject("Building3");  // a later root of the same name
    Object* twinSlot = CreateObject("Slot", CreateObject("Background", twinFirst));

    EXPECT_EQ(Find("Building7/Background/Slot"), slots[7]);
    EXPECT_EQ(Find("Building3/Background/Slot"), slots[3]);
    // This hides only the Background, so the first Building3 still matches by name; the lookup
    // must give up that branch and try the later root.
    slots[3]->Parent()->SetActive(false);
    EXPECT_EQ(Find("Building3/Background/Slot"), twinSlot);
    EXPECT_EQ(Find("Building7/Slot"), nullptr);
    EXPECT_EQ(Find("Nowhere/Background/Slot"), nullptr);
    EXPECT_EQ(Find("/Background/Slot"), nullptr);
}
