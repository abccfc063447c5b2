#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

// Counts every disable and destroy hook by object name; an optional action runs inside
// the destroy hook.
struct HookCounter : Component {
    std::map<std::string, int>* disabled = nullptr;
    std::map<std::string, int>* destroyed = nullptr;
    std::function<void()> onDestroyed;
    void OnDisabled() override { ++(*disabled)[Owner()->Name()]; }
    void OnDestroyed() override {
        ++(*destroyed)[Owner()->Name()];
        if (onDestroyed) onDestroyed();
    }
};

class LifetimeTest : public EngineTest {
protected:
    std::map<std::string, int> disabled, destroyed;

    HookCounter* Count(Object* o) {
        auto* c = o->AddComponent<HookCounter>();
        c->disabled = &disabled;
        c->destroyed = &destroyed;
        return c;
    }
    void CountWholeTree(Object* o) {
        Count(o);
        for (Object* child : o->Children()) CountWholeTree(child);
    }
    void ExpectEachHookOnce(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            EXPECT_EQ(disabled[name], 1) << name;
            EXPECT_EQ(destroyed[name], 1) << name;
        }
    }
};

TEST_F(LifetimeTest, DestroyHooksRunOnceWhateverAHookDestroys) {
    // Under P: A, B, C in order, and D under B. A's hook destroys one of them.
    struct Case {
        const char* victim;
    };
    const Case cases[] = {{"C"}, {"B"}, {"D"}, {"P"}, {"A"}};
    for (const Case& k : cases) {
        App::ResetForTests();
        disabled.clear();
        destroyed.clear();
        Object* p = CreateObject("P");
        Object* a = CreateObject("A", p);
        Object* b = CreateObject("B", p);
        CreateObject("C", p);
        CreateObject("D", b);
        CountWholeTree(p);
        std::map<std::string, Object*> byName;
        for (const char* name : {"P", "A", "B", "C", "D"}) byName[name] = FindAllNamed(name).front();
        Object* victim = byName[k.victim];
        a->GetComponent<HookCounter>()->onDestroyed = [victim] { Destroy(victim); };

        Destroy(p);
        ExpectEachHookOnce({"P", "A", "B", "C", "D"});
        EXPECT_EQ(LiveObjectCount(), 0u) << k.victim;
        App::Step(0.016f);  // frees them: nothing reads a freed object
    }
}

TEST_F(LifetimeTest, AnOpenDropDownGoesOnceWithItsCanvas) {
    // On a world canvas the open list hangs under the canvas, after the control; on a
    // screen canvas it stands on a layer of its own. Either way the drop-down's own destroy
    // hook closes it while the canvas goes.
    for (bool world : {true, false}) {
        App::ResetForTests();
        disabled.clear();
        destroyed.clear();
        Object* canvas = world ? ui::Style::WorldCanvas("Menu", nullptr, {0, 0, 0}, {800, 600}, 0.01f)
                               : ui::Style::Canvas("Menu");
        ui::Dropdown* dropdown = ui::Style::MakeDropdown(canvas, "Size", {"Small", "Medium", "Large"}, 0);
        ui::Style::Group(canvas, "Later", {10, 10});
        dropdown->Open();
        ASSERT_TRUE(dropdown->IsOpen());
        std::vector<Object*> trees{canvas};
        for (Object* root : RootObjects())
            if (root != canvas) trees.push_back(root);
        std::map<std::string, int> expected;
        std::function<void(Object*)> collect = [&](Object* o) {
            ++expected[o->Name()];  // several rows share a name: each counts once per object
            for (Object* child : o->Children()) collect(child);
        };
        for (Object* tree : trees) {
            CountWholeTree(tree);
            collect(tree);
        }
        ASSERT_EQ(expected["Dropdown List"], 1) << world;

        Destroy(canvas);
        EXPECT_EQ(destroyed, expected) << world;
        EXPECT_EQ(disabled, expected) << world;
        EXPECT_EQ(LiveObjectCount(), 0u) << world;
        App::Step(0.016f);
    }
}

TEST_F(LifetimeTest, ACreateUnderADestroyedParentMakesNothing) {
    Object* parent = CreateObject("Gone");
    Destroy(parent);
    LogCapture log;
    EXPECT_EQ(CreateObject("Orphan", parent), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(LiveObjectCount(), 0u);
    EXPECT_TRUE(FindAllNamed("Orphan").empty());
}

// A frame hook that asks for another scene at once and notes what it saw right after.
struct SwitchSeen {
    int calls = 0;
    bool accepted = false;
    bool aliveAfter = false;
    std::string sceneAfter;
};

struct SceneSwitcher : Component {
    static inline SwitchSeen seen;
    void OnFrame() override {
        if (seen.calls++ > 0) return;
        seen.accepted = SceneManager::LoadNow("Second");
        seen.aliveAfter = IsAlive() && Owner()->IsAlive();
        seen.sceneAfter = SceneManager::CurrentName();
    }
};

TEST_F(LifetimeTest, LoadNowInsideAFrameWaitsForTheEndOfIt) {
    SceneSwitcher::seen = SwitchSeen{};
    SceneManager::Register("First", [] { CreateObject("Switcher")->AddComponent<SceneSwitcher>(); });
    SceneManager::Register("Second", [] { CreateObject("InSecond"); });
    ASSERT_TRUE(SceneManager::LoadNow("First"));
    Handle<Object> switcher = Find("Switcher");

    LogCapture log;
    App::Step(0.016f);
    // Inside the hook the old scene still stood: the call was taken and put off.
    EXPECT_EQ(SceneSwitcher::seen.calls, 1);
    EXPECT_TRUE(SceneSwitcher::seen.accepted);
    EXPECT_TRUE(SceneSwitcher::seen.aliveAfter);
    EXPECT_EQ(SceneSwitcher::seen.sceneAfter, "First");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // At the end of the frame the switch happened.
    EXPECT_FALSE(switcher);
    EXPECT_EQ(SceneManager::CurrentName(), "Second");
    EXPECT_NE(Find("InSecond"), nullptr);
    // Outside a frame it loads at once, without complaint.
    ASSERT_TRUE(SceneManager::LoadNow("First"));
    EXPECT_EQ(SceneManager::CurrentName(), "First");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

struct Target : Component {
    int calls = 0;
    int last = 0;
    void Hit() { ++calls; }
    void HitWith(int bound, int value) {
        ++calls;
        last = bound * 100 + value;
    }
};

TEST_F(LifetimeTest, ACallBoundToAGoneObjectIsSkipped) {
    struct Case {
        const char* name;
        std::function<void(ui::UiEvent<int>&, Target*)> bind;
        int lastWhileAlive;
    };
    const Case cases[] = {
        {"call", [](ui::UiEvent<int>& e, Target* t) { e.AddCall(&Target::Hit, t); }, 0},
        {"call with bound value", [](ui::UiEvent<int>& e, Target* t) { e.AddCall(&Target::HitWith, t, 3, 4); }, 304},
        {"listener", [](ui::UiEvent<int>& e, Target* t) { e.AddListener(&Target::HitWith, t, 5); }, 507},
        {"function made for a button",
         [](ui::UiEvent<int>& e, Target* t) { e.AddListener(ui::WhileAlive(&Target::HitWith, t, 1, 2)); }, 102},
    };
    for (const Case& k : cases) {
        ui::UiEvent<int> clicked;
        Object* elsewhere = CreateObject("Elsewhere");
        Target* target = elsewhere->AddComponent<Target>();
        k.bind(clicked, target);
        clicked.Invoke(7);
        EXPECT_EQ(target->calls, 1) << k.name;
        EXPECT_EQ(target->last, k.lastWhileAlive) << k.name;

        Destroy(elsewhere);
        App::Step(0.016f);  // its memory is gone too
        LogCapture log;
        clicked.Invoke(7);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << k.name;
    }
}

}  // namespace
