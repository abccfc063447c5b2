/*
 * Checks how anchors, pivot, position and size become the pixels an element covers and the points
 * where it is hit. The layout tests size the screen, build elements under a canvas, run
 * UiSystem::LayoutNow and then read CanvasBounds, so a new screen size counts from the next
 * layout. Sizes and anchored positions are also read straight after a setter, without a layout.
 * Screen y grows upwards from the bottom left.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/ui/UiCanvas.h"

using namespace engine;
using namespace engine::ui;

class UiRectTest : public UiTest {};

// Where a 200 × 100 element ends up, in screen pixels, for its anchors and pivot at
// screens of two shapes. At 1280 × 960 (4:3) the canvas scale is 2/3 and the canvas is
// 1920 × 1440 reference pixels: the element keeps its place relative to its anchor.
TEST_F(UiRectTest, AnchorsAndPivotsFollowTheScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        int screenWidth, screenHeight;
        Rect expected;  // screen pixels
    };
    const float k = 2.0f / 3.0f;
    // In the 4:3 corner row the right edge stays 16 units inside the screen, so x = 1280 - (16 +
    // 200) * k = 1136. In the bar rows the anchors span the width, so a sizeDelta of -32 means 32
    // units less than the canvas, 16 at each end.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1920, 1080, {860, 490, 200, 100}},
        {"centre 4:3", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1280, 960,
         {640 - 100 * k, 480 - 50 * k, 200 * k, 100 * k}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {200, 100}, 1920, 1080, {1704, 964, 200, 100}},
        {"top right corner 4:3", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {200, 100}, 1280, 960,
         {1280 - 216 * k, 960 - 116 * k, 200 * k, 100 * k}},
        {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 100}, 1920, 1080,
         {0, 0, 200, 100}},
        {"stretched bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-32, 64}, 1280, 960,
         {16 * k, 960 - 64 * k, 1280 - 32 * k, 64 * k}},
        {"stretched bar, phone 2400 × 1080", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-32, 64}, 2400, 1080,
         {16, 1016, 2368, 64}},
    };
    for (const Case& c : cases) {
        App::ResetForTests();
        Screen::SetSize(c.screenWidth, c.screenHeight);
        Object* canvas = MakeCanvas();
        Object* o = Style::Group(canvas, "Element");
        UiRect* rect = UiRect::Of(o);
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.position);
        UiSystem::LayoutNow();
        Rect r = rect->CanvasBounds();
        EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.what;
    }
}

TEST_F(UiRectTest, ResizingTheScreenMovesAnchoredElementsAtTheNextLayout) {
    Object* canvas = MakeCanvas();
    Object* corner = Box(canvas, "Corner", {1, 0}, {0, 0}, {100, 100});
    // With the pivot at the centre, the position is that of the centre: 1920 - 50 = 1870 here, and
    // 3840 - 50 * 2 = 3740 at scale 2.
    UiRect::Of(corner)->Place({1, 0}, {0.5f, 0.5f}, {-50, 50}, {100, 100});
    UiSystem::LayoutNow();
    EXPECT_EQ(Centre(corner), Vector2(1870, 50));
    Screen::SetSize(3840, 2160);  // twice the reference: scale 2, same canvas size
    UiSystem::LayoutNow();
    EXPECT_EQ(Centre(corner), Vector2(3740, 100));
    Screen::SetSize(1440, 1080);  // 4:3 at full height: scale 0.75, canvas 1920 × 1440
    UiSystem::LayoutNow();
    EXPECT_NEAR(Centre(corner).x, 1440 - 37.5f, 0.01f);
    EXPECT_NEAR(Centre(corner).y, 37.5f, 0.01f);
}

TEST_F(UiRectTest, ScaleModes) {
    struct Case {
        UiCanvas::ScaleMode mode;
        float match;
        Vector2 screen;
        float expected;
    };
    // Expand takes the smaller ratio: 1024 × 768 gives 0.533 by width and 0.711 by height. A match
    // of 0 follows the width and 1 the height; at 0.5 the ratios 2 and 0.5 must cancel out to 1,
    // where a plain average would give 1.25. A screen without size must still give 1.
    const Case cases[] = {
        {UiCanvas::ScaleMode::Expand, 0, {1920, 1080}, 1.0f},
        {UiCanvas::ScaleMode::Expand, 0, {1024, 768}, 1024.0f / 1920.0f},
        {UiCanvas::ScaleMode::Expand, 0, {2400, 1080}, 1.0f},
        {UiCanvas::ScaleMode::MatchWidthOrHeight, 0, {960, 1080}, 0.5f},
        {UiCanvas::ScaleMode::MatchWidthOrHeight, 1, {960, 1080}, 1.0f},
        {UiCanvas::ScaleMode::MatchWidthOrHeight, 0.5f, {3840, 540}, 1.0f},
        {UiCanvas::ScaleMode::ConstantPixelSize, 0, {640, 480}, 1.0f},
        {UiCanvas::ScaleMode::Expand, 0, {0, 0}, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UiCanvas::ScaleFor(c.screen, c.mode, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
}

TEST_F(UiRectTest, SettingOneSideKeepsTheOtherAndRespectsAnchors) {
    Object* canvas = MakeCanvas();
    Object* panel = Box(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
    Object* bar = Style::Group(panel, "Bar");
    UiRect* rect = UiRect::Of(bar);
    rect->SetAnchors({0, 0}, {1, 0});  // stretched across the panel
    // In x this is an offset from the anchored span, 400 - 20 = 380; in y the anchors coincide, so
    // 40 is the height itself.
    rect->SetSizeDelta({-20, 40});
    EXPECT_FLOAT_EQ(rect->Width(), 380);
    rect->SetHeight(rect->Height() - 10);
    EXPECT_FLOAT_EQ(rect->Width(), 380);
    EXPECT_FLOAT_EQ(rect->Height(), 30);
    // For a width of 200 in a span of 400 the x offset has to become -200, which then yields 600 -
    // 200 = 400 once the panel widens.
    rect->SetWidth(200);
    EXPECT_FLOAT_EQ(rect->Width(), 200);
    EXPECT_FLOAT_EQ(rect->Height(), 30);
    UiRect::Of(panel)->SetWidth(600);  // the anchors keep the bar 200 narrower than the panel
    EXPECT_FLOAT_EQ(rect->Width(), 400);
}

TEST_F(UiRectTest, LocalPositionSetOnTheObjectBecomesTheAnchoredPosition) {
    Object* canvas = MakeCanvas();
    Object* o = Box(canvas, "Marker", {0, 1}, {50, -50}, {100, 100});
    UiSystem::LayoutNow();
    // The move is made relative to the value read back, so the test holds wherever local positions
    // are measured from.
    Vector3 local = o->LocalPosition();
    o->SetLocalPosition({local.x + 30, local.y, local.z});  // as a panel moving a slider knob
    EXPECT_EQ(UiRect::Of(o)->AnchoredPosition(), Vector2(80, -50));
    UiSystem::LayoutNow();
    EXPECT_EQ(Centre(o), Vector2(130, 980));  // pivot at the top left corner
}

TEST_F(UiRectTest, TurnedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
    Object* canvas = MakeCanvas();
    Object* dial = Box(canvas, "Dial", {0.5f, 0.5f}, {0, 0}, {200, 20});
    // Turned about its centre, the bar reaches 100 up and down but just 10 to each side, so 90
    // above hits and 90 beside misses.
    dial->SetLocalRotation(90);
    UiSystem::LayoutNow();
    UiRect* rect = UiRect::Of(dial);
    EXPECT_TRUE(rect->ContainsCanvasPoint({960, 1080 / 2 + 90}));
    EXPECT_FALSE(rect->ContainsCanvasPoint({960 + 90, 540}));
    dial->SetLocalRotation(0);
    // Half the x scale leaves 50 to each side. No layout runs before the checks, so hit testing
    // has to use the object's current rotation and scale.
    dial->SetLocalScale({0.5f, 1, 1});
    EXPECT_TRUE(rect->ContainsCanvasPoint({960 + 45, 540}));
    EXPECT_FALSE(rect->ContainsCanvasPoint({960 + 55, 540}));
}
