/*
 * Plays scripted mouse and touch input through PointerSystem and checks which handlers are called,
 * in which order and with which hit object. The fixture lays out shapes along the x axis, and the
 * Recorder on each handler object writes its calls as short text lines into one shared list, which
 * is compared whole with the expected one. Other tests skip the script and ask HitTest or a
 * HitShape directly, to check conversion from screen to world, shape outlines, depth order and
 * lookup of still shapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/HitShape.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/PointerSystem.h"
#include "engine/ScriptedInput.h"

using namespace engine;

namespace {
// All Recorders write to this one list, because the order of calls between different objects is
// part of what is tested. SetUp empties it.
std::vector<std::string> events;

// Writes one line for each callback, such as "A:down0@A": the receiver's tag, the event, the
// button for down, up and click, then the object under the pointer, or "-" for none. Receiver and
// hit can differ: "P:enter@C" means that P handled a hit on its child C.
struct Recorder : Component {
    std::string tag;
    bool ReceivesPointerEvents() const override { return true; }
    void Note(const char* what, const PointerEvent& e, bool withButton) {
        std::string line = tag + ":" + what;
        if (withButton) line += std::to_string(e.button);
        line += "@";
        line += e.currentHit ? e.currentHit->Name() : "-";
        events.push_back(line);
    }
    void OnPointerEnter(const PointerEvent& e) override { Note("enter", e, false); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e, false); }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e, true); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e, true); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e, true); }
};

// The tag equals the object's name. With handler false the object gets no Recorder, so an event
// that hits it must be taken by an ancestor or by a handler the test adds itself. The position is
// local to the parent: C at (0, 0, -1) under P ends up at (20, 0, -1).
Object* Make(const char* name, Vector3 position, Object* parent = nullptr, bool handler = true) {
    Object* o = CreateObject(name, parent);
    o->SetLocalPosition(position);
    if (handler) o->AddComponent<Recorder>()->tag = name;
    return o;
}
}  // namespace

// The screen is the world here (no camera): A and B are cells; P has a handler and
// a child C with only a shape; Q is a handled child of R, drawn in front of it;
// F is in front of G; N's shape is switched off.
class PointerSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        uiCovers = false;
        // No outline is chosen here, so A and B have the default one, the hexagon that
        // ContainsLocal measures below.
        Make("A", {0, 0, 0})->AddComponent<HitShape>();
        Make("B", {10, 0, 0})->AddComponent<HitShape>();
        Object* parent = Make("P", {20, 0, 0});
        Make("C", {0, 0, -1}, parent, false)->AddComponent<HitShape>()->SetBox(1, 1);
        Object* r = Make("R", {30, 0, 0});
        // R covers x from 28 to 32 and Q, on top of it, from 30.5 to 31.5. The point at 31.8
        // therefore hits R alone and the one at 31 hits Q.
        r->AddComponent<HitShape>()->SetBox(4, 4);
        Make("Q", {1, 0, -1}, r)->AddComponent<HitShape>()->SetBox(1, 1);
        Make("G", {40, 0, 0})->AddComponent<HitShape>();
        // Smaller z is nearer: F at -1 hides G at 0, and N at -2 would hide both if its shape were
        // on.
        Make("F", {40, 0, -1})->AddComponent<HitShape>()->SetCircle(0.5f);
        Make("N", {40, 0, -2})->AddComponent<HitShape>()->SetEnabled(false);
        // The flag is read at each query, so a script can raise the UI in the middle of a play.
        // Limiting it to x below 5 covers A but leaves the other objects free.
        PointerSystem::SetUiHitTest([this](Vector2 p) { return uiCovers && p.x < 5; });
        Input::SetTouchPresent(true);
        Input::FeedMouseMove(1000, 1000);  // parked away from everything
        Input::SetTouchSlotCount(2);
    }
    bool uiCovers = false;
};

TEST_F(PointerSystemTest, Sequences) {
    const Vector2 a{0, 0}, b{10, 0}, c{20, 0}, r{31.8f, 0}, q{31, 0}, front{40, 0}, nothing{60, 60};
    struct Case {
        const char* name;
        // The second argument refers to the fixture's uiCovers, which lets a Do step change it
        // between input steps.
        std::function<void(ScriptedInput&, bool& ui)> script;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"mouse click",
         [&](ScriptedInput& in, bool&) { in.Frame().MoveTo(a).Frame().Press().Frame().Release().Frame(); },
         {"A:enter@A", "A:down0@A", "A:up0@A", "A:click0@A"}},
        {"mouse click within one frame",
         [&](ScriptedInput& in, bool&) { in.Frame().MoveTo(a).Frame().Press().Release().Frame(); },
         {"A:enter@A", "A:down0@A", "A:up0@A", "A:click0@A"}},
        {"a quick double click: the first release and the second press in one frame",
         [&](ScriptedInput& in, bool&) {
             // The shared frame must keep its order, release before press. Handled the other way
             // round, the first click would be lost or the second press would never end.
             in.Frame().MoveTo(a).Frame().Press().Frame().Release().Press().Frame().Release().Frame();
         },
         {"A:enter@A", "A:down0@A", "A:up0@A", "A:click0@A", "A:down0@A", "A:up0@A", "A:click0@A"}},
        {"mouse right click",
         [&](ScriptedInput& in, bool&) {
             // PressAt moves and presses in the same frame, yet the enter still comes before the
             // down. The right button is reported as 1, the left as 0.
             in.Frame().PressAt(a, MouseButton::Right).Frame().Release(MouseButton::Right);
         },
         {"A:enter@A", "A:down1@A", "A:up1@A", "A:click1@A"}},
        {"mouse up goes to the pressed object with the current hit",
         [&](ScriptedInput& in, bool&) { in.Frame().PressAt(a).Frame().MoveTo(b).Frame().Release(); },
         {"A:enter@A", "A:down0@A", "A:exit@B", "B:enter@B", "A:up0@B"}},
        {"mouse release over nothing",
         [&](ScriptedInput& in, bool&) { in.Frame().PressAt(a).Frame().ReleaseAt(nothing); },
         {"A:enter@A", "A:down0@A", "A:exit@-", "A:up0@-"}},
        {"press bubbles to the parent's handler",
         [&](ScriptedInput& in, bool&) { in.Frame().PressAt(c).Frame().Release(); },
         {"P:enter@C", "P:down0@C", "P:up0@C", "P:click0@C"}},
        {"hovering a child keeps the parent hovered",
         [&](ScriptedInput& in, bool&) {
             // R gets one enter at the start and one exit at the end, because hovering its child Q
             // counts as hovering R too. An exit carries the new hit, hence "Q:exit@R" on the way
             // back.
             in.Frame().MoveTo(r).Frame().MoveTo(q).Frame().MoveTo(r).Frame().MoveTo(nothing);
         },
         {"R:enter@R", "Q:enter@Q", "Q:exit@R", "R:exit@-"}},
        {"the nearest shape wins and a switched-off shape is ignored",
         [&](ScriptedInput& in, bool&) { in.Frame().PressAt(front).Frame().Release(); },
         {"F:enter@F", "F:down0@F", "F:up0@F", "F:click0@F"}},
        {"UI takes the press and ends world hover",
         [&](ScriptedInput& in, bool& ui) {
             // The flag goes up before the press within the frame, so A gets only the exit, with
             // no hit. No down was sent, and so the later release is silent as well.
             in.Frame().MoveTo(a).Frame().Do([&ui] { ui = true; }).Press().Frame().Release();
         },
         {"A:enter@A", "A:exit@-"}},
        {"release over UI: up without the hit, no click",
         [&](ScriptedInput& in, bool& ui) { in.Frame().PressAt(a).Frame().Do([&ui] { ui = true; }).Release(); },
         {"A:enter@A", "A:down0@A", "A:exit@-", "A:up0@-"}},
        {"touch tap",
         [&](ScriptedInput& in, bool&) { in.Frame().TouchDown(1, a).Frame().Frame().TouchUp(1, a).Frame(); },
         {"A:enter@A", "A:down0@A", "A:up0@A", "A:click0@A", "A:exit@A"}},
        {"touch tap within one frame",
         [&](ScriptedInput& in, bool&) { in.Frame().TouchDown(1, a).TouchUp(1, a); },
         {"A:enter@A", "A:down0@A", "A:up0@A", "A:click0@A", "A:exit@A"}},
        {"touch slides off before lifting",
         [&](ScriptedInput& in, bool&) { in.Frame().TouchDown(1, a).Frame().TouchMove(1, b).Frame().TouchUp(1, b); },
         {"A:enter@A", "A:down0@A", "A:exit@B", "B:enter@B", "A:up0@B", "B:exit@B"}},
        {"a second finger cancels the first press; neither finger sends more",
         [&](ScriptedInput& in, bool&) {
             // The exit with no hit comes when finger 2 lands. After that finger 2 slides onto A
             // and both fingers lift, and still no handler hears of it.
             in.Frame()
                 .TouchDown(1, a)
                 .Frame()
                 .TouchDown(2, b)
                 .Frame()
                 .TouchMove(2, a)
                 .Frame()
                 .TouchUp(1, a)
                 .Frame()
                 .TouchUp(2, a)
                 .Frame();
         },
         {"A:enter@A", "A:down0@A", "A:exit@-"}},
        {"after all fingers lift a new finger works again",
         [&](ScriptedInput& in, bool&) {
             // The block ends only when both fingers are up. Finger 3 then gives the complete
             // sequence on B, from enter to exit.
             in.Frame()
                 .TouchDown(1, a)
                 .Frame()
                 .TouchDown(2, a)
                 .Frame()
                 .TouchUp(1, a)
                 .TouchUp(2, a)
                 .Frame()
                 .TouchDown(3, b)
                 .Frame()
                 .TouchUp(3, b);
         },
         {"A:enter@A", "A:down0@A", "A:exit@-", "B:enter@B", "B:down0@B", "B:up0@B", "B:click0@B", "B:exit@B"}},
        {"focus loss cancels the touch",
         [&](ScriptedInput& in, bool&) { in.Frame().TouchDown(1, a).Frame().FocusLost().Frame().Frame(); },
         {"A:enter@A", "A:down0@A", "A:exit@-"}},
        {"CancelPresses ends a touch press without up or click",
         [&](ScriptedInput& in, bool&) {
             // The exit comes from the cancel; lifting the finger later adds nothing, since its
             // press is already over.
             in.Frame().TouchDown(1, a).Frame().Do(&PointerSystem::CancelPresses).Frame().TouchUp(1, a);
         },
         {"A:enter@A", "A:down0@A", "A:exit@-"}},
        {"CancelPresses ends a mouse press; hover comes back, the release is silent",
         [&](ScriptedInput& in, bool&) {
             // Unlike a finger, the mouse goes on pointing at A after the cancel, so a second
             // enter follows. The button is still down at that moment, but its release no longer
             // belongs to a press.
             in.Frame().PressAt(a).Frame().Do(&PointerSystem::CancelPresses).Frame().Release();
         },
         {"A:enter@A", "A:down0@A", "A:exit@-", "A:enter@A"}},
    };
    for (const Case& k : cases) {
        // SetUp runs again before each case, so the event list and uiCovers start over; without
        // that, lines from one case would show up in the next.
        SetUp();
        ScriptedInput input;
        k.script(input, uiCovers);
        input.Play();
        EXPECT_EQ(events, k.expected) << k.name;
    }
}

// The finger lands at (-2, 100) and lifts at (3, 100.5), both inside the 10 by 2 box around (0,
// 100). The up event must keep the two places apart: pressPosition is where the press began,
// position where it ended.
TEST_F(PointerSystemTest, EventCarriesPositionsAndPointer) {
    struct Last : Component {
        // Keeps the whole event, so its fields can be checked after the script has finished.
        PointerEvent up;
        bool ReceivesPointerEvents() const override { return true; }
        void OnPointerUp(const PointerEvent& e) override { up = e; }
    };
    Object* wide = Make("Wide", {0, 100, 0}, nullptr, false);
    wide->AddComponent<HitShape>()->SetBox(10, 2);
    Last* last = wide->AddComponent<Last>();
    ScriptedInput input;
    input.Frame().TouchDown(7, {-2, 100}).Frame().TouchMove(7, {3, 100.5f}).Frame().TouchUp(7, {3, 100.5f});
    input.Play();
    EXPECT_EQ(last->up.pointerId, 7);
    EXPECT_TRUE(last->up.isTouch);
    EXPECT_EQ(last->up.button, 0);
    EXPECT_EQ(last->up.pressPosition, Vector2(-2, 100));
    EXPECT_EQ(last->up.position, Vector2(3, 100.5f));
    EXPECT_EQ(last->up.currentHit, wide);
}

TEST_F(PointerSystemTest, ScreenToWorldHookMovesTheHits) {
    // The hook divides by 100: screen x 1000 becomes 10, which is B; 10 becomes 0.1, inside A; 500
    // becomes 5, in the gap between the two cells.
    PointerSystem::SetScreenToWorld([](Vector2 p) { return Vector2(p.x / 100.0f, p.y / 100.0f); });
    EXPECT_EQ(PointerSystem::HitTest({1000, 0})->Name(), "B");
    EXPECT_EQ(PointerSystem::HitTest({10, 0})->Name(), "A");
    EXPECT_EQ(PointerSystem::HitTest({500, 0}), nullptr);
}

TEST_F(PointerSystemTest, MainCameraConvertsWithoutAHook) {
    Screen::SetSize(800, 600);
    Object* cameraObject = CreateObject("Main Camera");
    cameraObject->SetLocalPosition({10, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetMain(true);
    // Ten world units fill the 600 pixels of height, so one unit is 60 pixels. Screen y 600 is 300
    // pixels above the centre and lands at world y 5, beyond the cell's edge.
    camera->SetOrthographicSize(5);
    // The screen centre looks at the camera's x, y: cell B.
    EXPECT_EQ(PointerSystem::ScreenToWorld({400, 300}), Vector2(10, 0));
    EXPECT_EQ(PointerSystem::HitTest({400, 300})->Name(), "B");
    EXPECT_EQ(PointerSystem::HitTest({400, 600}), nullptr);  // 5 units above B
}

// Pointer events are delivered before any frame hook, so the component that runs
// first sees what an enter set, even though another component clears it every frame.
TEST_F(PointerSystemTest, PointerEventsComeBeforeFrameHooks) {
    // Static because the local structs below cannot use an ordinary local variable of the
    // function. It outlives the test, so it is set to null again on each run.
    static Object* hovered = nullptr;
    hovered = nullptr;
    struct Cell : Component {
        bool ReceivesPointerEvents() const override { return true; }
        void OnPointerEnter(const PointerEvent&) override { hovered = Owner(); }
    };
    // Wipes the hover in each frame, so a value set by an enter lasts until this hook and no
    // longer.
    struct Figure : Component {
        void OnFrame() override { hovered = nullptr; }
    };
    struct Controller : Component {
        std::vector<Object*> seen;
        // The low order puts this hook before Figure's, although Figure was added first.
        int FrameOrder() const override { return -1000; }
        void OnFrame() override { seen.push_back(hovered); }
    };
    Object* controllerObject = CreateObject("Figure");
    controllerObject->AddComponent<Figure>();
    Controller* controller = CreateObject("Game")->AddComponent<Controller>();
    Object* cell = CreateObject("Cell");
    cell->SetLocalPosition({100, 100, 0});
    cell->AddComponent<HitShape>();
    cell->AddComponent<Cell>();

    ScriptedInput input;
    input.Frame().Frame().MoveTo({100, 100}).Frame();
    input.Play();
    // In frame 1 nothing is hovered. In frame 2 the move sends the enter, Controller sees the
    // cell, and Figure then clears it. In frame 3 the pointer is still on the cell, which brings
    // no new enter, so the value stays null.
    EXPECT_EQ(controller->seen, (std::vector<Object*>{nullptr, cell, nullptr}));
}

TEST(HitShapeTest, ContainsLocal) {
    struct Case {
        const char* name;
        std::function<void(HitShape&)> setup;
        Vector2 point;
        bool inside;
    };
    // The hexagon's upper edge runs from (0, 1.37) to (1.37, 0.685), so its height at x is 1.37 -
    // |x| / 2. At 0.685 that gives 1.0275: 1.02 is inside and 1.05 outside. For the circle, 0.7² +
    // 0.7² = 0.98 is within the radius of 1, and 0.75² + 0.75² = 1.125 is not.
    const std::vector<Case> cases = {
        {"hex top vertex", [](HitShape&) {}, {0, 1.37f}, true},
        {"hex above the top", [](HitShape&) {}, {0, 1.38f}, false},
        {"hex side vertex", [](HitShape&) {}, {1.37f, 0.685f}, true},
        {"hex above the side vertex", [](HitShape&) {}, {1.37f, 0.7f}, false},
        {"hex right of the side", [](HitShape&) {}, {1.38f, 0}, false},
        {"hex slanted edge midpoint", [](HitShape&) {}, {-0.685f, -1.02f}, true},
        {"hex just outside the slanted edge", [](HitShape&) {}, {-0.685f, -1.05f}, false},
        {"box with offset inside",
         [](HitShape& s) {
             // The third argument shifts the box's centre, so this one covers x from 4 to 6 and y
             // from -0.5 to 0.5.
             s.SetBox(2, 1, {5, 0});
         },
         {5.9f, 0.4f},
         true},
        {"box with offset, origin outside",
         [](HitShape& s) {
             s.SetBox(2, 1, {5, 0});
         },
         {0, 0},
         false},
        {"circle inside", [](HitShape& s) { s.SetCircle(1); }, {0.7f, 0.7f}, true},
        {"circle corner outside", [](HitShape& s) { s.SetCircle(1); }, {0.75f, 0.75f}, false},
    };
    for (const Case& k : cases) {
        HitShape shape;
        k.setup(shape);
        EXPECT_EQ(shape.ContainsLocal(k.point), k.inside) << k.name;
    }
}

TEST_F(PointerSystemTest, ShapesFollowTheObjectTransform) {
    Object* o = CreateObject("Turned");
    o->SetLocalPosition({100, 0, 0});
    o->SetLocalScale({2, 2, 1});
    o->SetLocalRotation(90);
    HitShape* shape = o->AddComponent<HitShape>();
    shape->SetBox(2, 1);  // 4 x 2 in the world, then turned upright
    // Upright, the box covers x from 99 to 101 and y from -2 to 2. The second point, at x = 101.9,
    // would be inside only if the rotation were ignored.
    EXPECT_TRUE(shape->ContainsWorld({100.9f, 1.9f}));
    EXPECT_FALSE(shape->ContainsWorld({101.9f, 0.5f}));
    o->SetActive(false);
    EXPECT_EQ(PointerSystem::HitTest({100, 0}), nullptr);
}

// Still shapes (the map's cells) are found by their place, by the same rule as every
// other shape: the nearest wins, and at equal depth the later-made one.
TEST_F(PointerSystemTest, StillShapesAreFoundByPlaceByTheSameRule) {
    // Keeps the row far from the fixture's own shapes, which lie at y = 0.
    constexpr float Row = 100.0f;
    Object* cells[4];
    for (int i = 0; i < 4; ++i) {
        cells[i] = Make(("Cell" + std::to_string(i)).c_str(), {i * HitShape::CellSize, Row, 0}, nullptr, false);
        cells[i]->AddComponent<HitShape>()->SetHexagon();
        // Position and outline are set before SetStatic, the same order used further down when
        // cells[0] is moved.
        cells[i]->GetComponent<HitShape>()->SetStatic();
    }
    // This shape is never made static, so the lookup has to weigh it against the still cells by
    // depth.
    Object* unit = Make("Unit", {2 * HitShape::CellSize, Row, -1}, nullptr, false);
    unit->AddComponent<HitShape>()->SetBox(1, 1);
    struct Case {
        float x;
        const char* hit;
    };
    const std::vector<Case> cases = {
        {0.0f, "Cell0"},
        {HitShape::CellSize / 2, "Cell1"},  // the shared edge: the later-made cell
        {4.0f, "Cell1"},                    // a square of the grid ends here
        {4.2f, "Cell2"},
        {2 * HitShape::CellSize, "Unit"},   // a moving shape in front of a cell
        {3 * HitShape::CellSize + 1.0f, "Cell3"},
        {4 * HitShape::CellSize, nullptr},  // past the last cell's edge
    };
    for (const Case& c : cases) {
        Object* hit = PointerSystem::HitTest({c.x, Row});
        EXPECT_EQ(hit ? hit->Name() : std::string("-"), c.hit ? c.hit : "-") << c.x;
    }
    // Switching off the front shape uncovers the cell behind it, and switching off that cell
    // leaves nothing at this place.
    unit->SetActive(false);
    EXPECT_EQ(PointerSystem::HitTest({2 * HitShape::CellSize, Row})->Name(), "Cell2");
    cells[2]->SetActive(false);
    EXPECT_EQ(PointerSystem::HitTest({2 * HitShape::CellSize, Row}), nullptr);
    Destroy(cells[3]);
    // Runs one frame between Destroy and the lookup, after which the destroyed cell must no longer
    // be found.
    App::Step(0.016f);
    EXPECT_EQ(PointerSystem::HitTest({3 * HitShape::CellSize + 1.0f, Row}), nullptr);
    // Moved, a still shape is entered again at its new place.
    cells[0]->SetLocalPosition({50, Row, 0});
    cells[0]->GetComponent<HitShape>()->SetStatic();
    EXPECT_EQ(PointerSystem::HitTest({50, Row})->Name(), "Cell0");
    // The old place has to be empty too, or the cell would be found in two places at once.
    EXPECT_EQ(PointerSystem::HitTest({0, Row}), nullptr);
}
