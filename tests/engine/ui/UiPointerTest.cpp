#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/App.h"
#include "engine/HitShape.h"
#include "engine/PointerSystem.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"

using namespace engine;
using namespace engine::ui;

namespace {
// A world object's pointer hooks, counted.
class WorldProbe : public Component {
public:
    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    int downs = 0;
    int clicks = 0;
};
}  // namespace

class UiPointerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Screen pixels are world units, so a world shape is easy to put under a button.
        PointerSystem::SetScreenToWorld([](Vector2 s) { return s; });
        Object* cell = CreateObject("Cell");
        cell->SetPosition({960, 540, 0});
        cell->AddComponent<HitShape>()->SetBox(1920, 1080);
        world = cell->AddComponent<WorldProbe>();
        canvas = MakeCanvas();
    }

    Button* MakeButton(Object* parent, const char* name, Vector2 centre, int& clicks) {
        Button* b = Style::MakeButton(parent, name, name, [&clicks] { ++clicks; });
        UiRect::Of(b->Owner())->Place({0, 0}, {0.5f, 0.5f}, centre, {200, 48});
        return b;
    }

    void Tap(Vector2 at) {
        ScriptedInput input;
        input.Frame().PressAt(at).Frame().Release();
        input.Play();
    }

    WorldProbe* world = nullptr;
    Object* canvas = nullptr;
};

// Presses on the UI stop there: the world under a button gets no down; beside the button
// it does. Labels on the screen count as UI, a non-target image does not.
TEST_F(UiPointerTest, UiStopsPressesFromReachingTheWorld) {
    int clicks = 0;
    MakeButton(canvas, "Next", {300, 300}, clicks);
    Image* decoration = Style::Group(canvas, "Decoration")->AddComponent<Image>(Color::White());
    UiRect::Of(decoration->Owner())->Place({0, 0}, {0.5f, 0.5f}, {800, 300}, {100, 100});
    decoration->SetRaycastTarget(false);
    Label* season = Style::Text(canvas, "Seson", "Winter");
    UiRect::Of(season->Owner())->Place({0, 0}, {0.5f, 0.5f}, {1200, 300}, {200, 40});

    struct Case {
        const char* what;
        Vector2 at;
        int buttonClicks, worldDowns;
    };
    const Case cases[] = {
        {"on the button", {300, 300}, 1, 0},
        {"on the button's caption", {300, 305}, 1, 0},
        {"beside the button", {500, 300}, 0, 1},
        {"on a non-target image", {800, 300}, 0, 1},
        {"on a screen label", {1200, 300}, 0, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        world->downs = 0;
        Tap(c.at);
        EXPECT_EQ(clicks, c.buttonClicks) << c.what;
        EXPECT_EQ(world->downs, c.worldDowns) << c.what;
        EXPECT_EQ(PointerSystem::IsOverUi(c.at), c.worldDowns == 0) << c.what;
    }
}

// Released off the button: no click. Pressed off and released on it: no click either.
TEST_F(UiPointerTest, ClickNeedsPressAndReleaseOnTheButton) {
    int clicks = 0;
    MakeButton(canvas, "B", {300, 300}, clicks);
    ScriptedInput input;
    input.Frame().PressAt({300, 300}).Frame().ReleaseAt({700, 300});
    input.Frame().PressAt({700, 300}).Frame().ReleaseAt({300, 300});
    input.Play();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, ModalBackdropTakesEveryPressUnderIt) {
    int behind = 0, inside = 0;
    MakeButton(canvas, "MenuButton", {300, 300}, behind);
    Object* dialog = Style::Panel(canvas, "InformationPanel", {600, 400});
    Backdrop* backdrop = Style::MakeBackdrop(dialog);
    int backdropPresses = 0;
    backdrop->onPressed.AddListener([&] { ++backdropPresses; });
    MakeButton(dialog, "Button1", {300, 100}, inside);  // inside the dialog, bottom left of it

    struct Case {
        const char* what;
        Vector2 at;
        int behind, inside, backdrop;
    };
    // The dialog spans 660..1260 × 340..740; its button is centred at (960, 440).
    const Case cases[] = {
        {"button behind the veil", {300, 300}, 0, 0, 1},
        {"empty map", {1700, 900}, 0, 0, 1},
        {"the dialog's own button", {960, 440}, 0, 1, 0},
        {"the dialog's body", {960, 650}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        behind = inside = backdropPresses = 0;
        world->downs = 0;
        Tap(c.at);
        EXPECT_EQ(behind, c.behind) << c.what;
        EXPECT_EQ(inside, c.inside) << c.what;
        EXPECT_EQ(backdropPresses, c.backdrop) << c.what;
        EXPECT_EQ(world->downs, 0) << c.what;
    }
    // Hidden with its dialog, the veil stops nothing.
    dialog->SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(behind, 1);
}

TEST_F(UiPointerTest, RaycastListsTargetsFrontToBackAcrossCanvases) {
    Object* back = Style::Panel(canvas, "Back", {400, 400});
    Object* front = Style::Panel(canvas, "Front", {200, 200});
    Object* top = Style::Canvas("Overlay", 5);
    Object* note = Style::Panel(top, "Note", {100, 100});
    std::vector<Object*> hits;
    for (Graphic* g : UiSystem::RaycastAll({960, 540})) hits.push_back(g->Owner());
    EXPECT_EQ(hits, (std::vector<Object*>{note, front, back}));
    top->GetComponent<UiCanvas>()->SetSortOrder(-1);
    hits.clear();
    for (Graphic* g : UiSystem::RaycastAll({960, 540})) hits.push_back(g->Owner());
    EXPECT_EQ(hits, (std::vector<Object*>{front, back, note}));
}

TEST_F(UiPointerTest, WorldCanvasLabelsAreNotTargetsButItsFieldsAre) {
    Object* writing = Style::WorldCanvas("Canvas", nullptr, {500, 500, -1}, {200, 50}, 1.0f);
    Style::Text(writing, "Text", "+5 gold");
    Object* nameCanvas = Style::WorldCanvas("Canvas", nullptr, {1500, 500, -1}, {200, 50}, 1.0f);
    Style::MakeInputField(nameCanvas, "A");
    EXPECT_FALSE(UiSystem::IsPointerOverUi({500, 500}));
    EXPECT_TRUE(UiSystem::IsPointerOverUi({1500, 500}));
}

class ScrollViewTest : public UiPointerTest {
protected:
    void SetUp() override {
        UiPointerTest::SetUp();
        view = Style::MakeScrollView(canvas, "Scroll View", {400, 300}, "HereListOfBuildings");
        // Viewport: the view less its margins (8 around, 24 on the right): 368 × 284.
        for (int i = 0; i < 10; ++i) {
            Button* b = Style::MakeButton(view->Content()->Owner(), ("Entry" + std::to_string(i)).c_str(), "Entry",
                                          [this, i] { clicked.push_back(i); });
            UiRect::Of(b->Owner())->SetHeight(64);
        }
        UiSystem::LayoutNow();
    }
    // Centre of entry i on the screen.
    Vector2 EntryAt(int i) { return Centre(view->Content()->Owner()->Children()[i]); }

    ScrollView* view = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, ContentIsSizedByItsListAndClipped) {
    EXPECT_FLOAT_EQ(view->Content()->Height(), 10 * 64 + 9 * 8);
    EXPECT_FLOAT_EQ(view->MaxOffset(), 712 - 284);
    // Entry 5 lies below the viewport: not drawn there and not pressed.
    Vector2 hidden = EntryAt(5);
    EXPECT_LT(hidden.y, 540 - 150);
    world->downs = 0;
    Tap(hidden);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(world->downs, 1);
}

TEST_F(ScrollViewTest, DragScrollsWithoutClickingAndTapClicks) {
    Vector2 start = EntryAt(1);
    ScriptedInput input;
    input.Frame().PressAt(start);
    for (int step = 1; step <= 5; ++step) input.Frame().MoveTo({start.x, start.y + 20.0f * step});
    input.Frame().Release();
    input.Play();
    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(view->Offset(), 100);
    EXPECT_NEAR(EntryAt(1).y, start.y + 100, 0.01f);
    // A small wobble under the drag threshold is still a click.
    Vector2 now = EntryAt(2);
    ScriptedInput tap;
    tap.Frame().PressAt(now).Frame().MoveTo({now.x + 3, now.y + 4}).Frame().Release();
    tap.Play();
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(ScrollViewTest, WheelScrollsAndStopsAtTheEnds) {
    struct Case {
        float notches;
        float expectedOffset;
    };
    const Case cases[] = {{-1, 64}, {-2, 192}, {-10, 428}, {1, 364}, {20, 0}};
    for (const Case& c : cases) {
        ScriptedInput input;
        input.Frame().MoveTo({960, 540}).Wheel(c.notches);
        input.Play();
        EXPECT_FLOAT_EQ(view->Offset(), c.expectedOffset) << c.notches;
    }
}

TEST_F(ScrollViewTest, ShrinkingContentPullsTheViewBack) {
    view->SetOffset(400);
    for (int i = 3; i < 10; ++i) view->Content()->Owner()->Children()[i]->SetActive(false);
    App::Step(1.0f / 60);
    App::Step(1.0f / 60);
    EXPECT_FLOAT_EQ(view->Offset(), 0);
}

TEST_F(UiPointerTest, SliderFollowsPressAndDrag) {
    Slider* slider = Style::MakeSlider(canvas, "VolumeSlider", 0, 1, 0.5f);
    UiRect::Of(slider->Owner())->Place({0, 0}, {0, 0.5f}, {100, 500}, {424, 48});
    // Its handle area runs from x 112 to 512 (12 in from each end).
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ScriptedInput input;
    input.Frame().PressAt({212, 500}).Frame().MoveTo({412, 500}).Frame().MoveTo({900, 500}).Frame().Release();
    input.Play();
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), (212.0f - 100) / 424, 0.01f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(world->downs, 0);
}

TEST_F(UiPointerTest, DropdownOpensOverEverythingAndAPickSetsTheValue) {
    int behind = 0;
    MakeButton(canvas, "Behind", {960, 400}, behind);  // where the list will open
    Dropdown* d = Style::MakeDropdown(canvas, "MapSizeDropdown", {"Small", "Medium", "Large"}, 0);
    UiRect::Of(d->Owner())->Place({0, 0}, {0.5f, 0.5f}, {960, 560}, {320, 48});
    std::vector<int> picked;
    d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });

    Tap({960, 560});
    ASSERT_TRUE(d->IsOpen());
    // Rows of 48 from 8 below the control's bottom edge (536): "Large" is the third.
    Tap({960, 536 - 2 - 8 - 48 * 2 - 24});
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(behind, 0);
    // A press beside the open list closes it and reaches nothing else.
    Tap({960, 560});
    Tap({200, 900});
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(world->downs, 0);
    EXPECT_EQ(picked.size(), 1u);
}

// The list lies above every canvas, also one with a higher order than the control's
// (a panel opened later); it is opaque, and closing it takes its layer away.
TEST_F(UiPointerTest, AnOpenDropdownListLiesOverLaterCanvases) {
    Dropdown* d = Style::MakeDropdown(canvas, "Language", {"English", "Polski"}, 0);
    UiRect::Of(d->Owner())->Place({0, 0}, {0.5f, 0.5f}, {960, 560}, {320, 48});
    Object* above = Style::Canvas("Above", 50);
    int covered = 0;
    MakeButton(above, "Cover", {960, 480}, covered);  // under the list's rows
    Tap({960, 560});
    ASSERT_TRUE(d->IsOpen());
    Object* options = engine::Find("Dropdown List/Options");
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->GetComponent<Image>()->GetColour().a, 1.0f);
    // The second row ("Polski") is the one above the cover button.
    Tap({960, 536 - 2 - 8 - 48 - 24});
    EXPECT_EQ(d->Value(), 1);
    EXPECT_EQ(covered, 0);
    App::Step(1.0f / 60.0f);
    EXPECT_EQ(engine::Find("Dropdown Layer"), nullptr);
}

TEST_F(UiPointerTest, TouchTapClicksAndTouchDragDoesNot) {
    int clicks = 0;
    MakeButton(canvas, "B", {300, 300}, clicks);
    ScriptedInput input;
    input.Frame().TouchDown(1, {300, 300}).Frame().TouchUp(1, {300, 300});
    input.Frame().TouchDown(2, {300, 300}).Frame().TouchMove(2, {301, 301}).Frame().TouchUp(2, {800, 301});
    input.Frame().TouchDown(3, {300, 300}).Frame().TouchCancel(3);
    input.Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->downs, 0);
}
