#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/ui/VerticalList.h"

using namespace engine;
using namespace engine::ui;

class VerticalListTest : public UiTest {};

// Rows of given heights and y scales, some hidden: the visible ones stack from the top in
// sibling order, each taking height × y scale, and the list grows to hold them.
TEST_F(VerticalListTest, StacksActiveChildrenInSiblingOrderByScaledHeight) {
    struct Row {
        float height;
        float yScale;
        bool active;
        float expectedTop;  // distance of the row's top below the list's top; unused when hidden
    };
    struct Case {
        const char* what;
        float spacing;
        VerticalList::Padding padding;
        std::vector<Row> rows;
        float expectedHeight;
    };
    const Case cases[] = {
        {"plain", 0, {}, {{50, 1, true, 0}, {30, 1, true, 50}, {20, 1, true, 80}}, 100},
        {"spacing and padding", 8, {4, 4, 10, 6}, {{50, 1, true, 10}, {30, 1, true, 68}}, 10 + 50 + 8 + 30 + 6},
        {"hidden rows take no room", 8, {}, {{50, 1, false, 0}, {30, 1, true, 0}, {40, 1, false, 0}, {20, 1, true, 38}},
         58},
        {"scaled entries", 5, {}, {{100, 0.5f, true, 0}, {40, 2, true, 55}, {10, 1, true, 140}}, 150},
        {"nothing visible", 8, {0, 0, 12, 12}, {{50, 1, false, 0}}, 24},
    };
    for (const Case& c : cases) {
        App::ResetForTests();
        Screen::SetSize(1920, 1080);
        Object* canvas = MakeCanvas();
        Object* content = Box(canvas, "Content", {0.5f, 1}, {0, -100}, {400, 10});
        VerticalList* list = content->AddComponent<VerticalList>();
        list->SetSpacing(c.spacing);
        list->SetPadding(c.padding);
        std::vector<Object*> rows;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            Object* row = Box(content, ("Row" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {0, 0}, {300, c.rows[i].height});
            row->SetLocalScale({c.rows[i].yScale, c.rows[i].yScale, 1});
            row->SetActive(c.rows[i].active);
            rows.push_back(row);
        }
        list->RebuildLayoutNow();
        EXPECT_FLOAT_EQ(UiRect::Of(content)->Height(), c.expectedHeight) << c.what;
        float listTop = UiRect::Of(content)->CanvasBounds().y + UiRect::Of(content)->CanvasBounds().height;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!c.rows[i].active) continue;
            Rect r = UiRect::Of(rows[i])->CanvasBounds();
            EXPECT_NEAR(listTop - (r.y + r.height), c.rows[i].expectedTop, 0.01f) << c.what << " row " << i;
            EXPECT_NEAR(r.height, c.rows[i].height * c.rows[i].yScale, 0.01f) << c.what << " row " << i;
        }
    }
}

TEST_F(VerticalListTest, MovingAnEntryToTheEndReordersTheList) {
    Object* canvas = MakeCanvas();
    Object* content = Box(canvas, "Content", {0.5f, 0.5f}, {0, 0}, {400, 10});
    content->AddComponent<VerticalList>()->SetSpacing(0);
    Object* a = Box(content, "A", {0.5f, 0.5f}, {0, 0}, {300, 40});
    Object* b = Box(content, "B", {0.5f, 0.5f}, {0, 0}, {300, 40});
    a->SetParent(nullptr);
    a->SetParent(content);  // re-attached at the end, as the city panel does with its entries
    UiSystem::LayoutNow();  // the frame's layout pass does what RebuildLayoutNow does
    EXPECT_GT(Centre(b).y, Centre(a).y);
    EXPECT_FLOAT_EQ(Centre(b).y - Centre(a).y, 40);
}

TEST_F(VerticalListTest, ControlledWidthFillsTheListInsideItsPaddingWhateverTheScale) {
    Object* canvas = MakeCanvas();
    Object* content = Box(canvas, "Content", {0.5f, 0.5f}, {0, 0}, {400, 10});
    VerticalList* list = content->AddComponent<VerticalList>();
    list->SetPadding({10, 30, 0, 0});
    list->SetControlsChildWidth(true);
    Object* row = Box(content, "Row", {0.5f, 0.5f}, {0, 0}, {100, 40});
    row->SetLocalScale({0.5f, 0.5f, 1});
    list->RebuildLayoutNow();
    Rect r = UiRect::Of(row)->CanvasBounds();
    Rect all = UiRect::Of(content)->CanvasBounds();
    EXPECT_NEAR(r.x - all.x, 10, 0.01f);
    EXPECT_NEAR(r.width, 360, 0.01f);
}

// The frame's layout pass runs only after a change, so each kind of change must reach it:
// a row hidden, a row resized, a row added, the screen resized. Once settled, idle frames
// change nothing the layout reads.
TEST_F(VerticalListTest, TheFramePassFollowsEachChangeAndSettles) {
    Object* canvas = MakeCanvas();
    Object* content = Box(canvas, "Content", {0.5f, 1}, {0, -100}, {400, 10});
    content->AddComponent<VerticalList>()->SetSpacing(0);
    Object* corner = Box(canvas, "Corner", {1, 1}, {-50, -50}, {20, 20});
    std::vector<Object*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(Box(content, ("Row" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {0, 0}, {300, 40}));
    // Frames until the layout rests, then the one frame after the change under test.
    auto frame = [] {
        for (int i = 0; i < 5; ++i) {
            const uint64_t before = LayoutRevision();
            App::Step(0.016f);
            if (LayoutRevision() == before) break;
        }
    };
    auto top = [&](Object* o) {
        Rect list = UiRect::Of(content)->CanvasBounds();
        Rect r = UiRect::Of(o)->CanvasBounds();
        return (list.y + list.height) - (r.y + r.height);
    };
    frame();
    EXPECT_FLOAT_EQ(UiRect::Of(content)->Height(), 120);
    EXPECT_FLOAT_EQ(top(rows[2]), 80);
    frame();

    rows[0]->SetActive(false);
    App::Step(0.016f);
    EXPECT_FLOAT_EQ(top(rows[2]), 40) << "a hidden row";
    EXPECT_FLOAT_EQ(UiRect::Of(content)->Height(), 80);

    frame();
    UiRect::Of(rows[1])->SetSizeDelta({300, 70});
    App::Step(0.016f);
    EXPECT_FLOAT_EQ(top(rows[2]), 70) << "a resized row";

    frame();
    Object* added = Box(content, "Row3", {0.5f, 0.5f}, {0, 0}, {300, 10});
    App::Step(0.016f);
    EXPECT_FLOAT_EQ(top(added), 110) << "a new row";
    EXPECT_FLOAT_EQ(UiRect::Of(content)->Height(), 120);

    frame();
    Screen::SetSize(1280, 720);
    App::Step(0.016f);
    const float scale = 1280.0f / 1920.0f;  // the canvas fits the smaller side
    const Rect cornerBounds = UiRect::Of(corner)->CanvasBounds();
    EXPECT_NEAR(cornerBounds.x + cornerBounds.width, 1280 - 50 * scale, 0.01f) << "a new screen size: its right edge";

    frame();
    const uint64_t settled = LayoutRevision();
    App::Step(0.016f);
    App::Step(0.016f);
    EXPECT_EQ(LayoutRevision(), settled);
}
