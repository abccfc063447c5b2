/*
 * Feeds scripted mouse, wheel and touch frames to a camera on a known screen and compares where it
 * ends up with positions worked out by hand. Input queued on ScriptedInput takes effect when Play
 * or StepOne runs it, and CameraScript turns it into pans and zooms. The tests of jumps and glides
 * call CameraController directly and step OnMove themselves. Bounds, drag flags and glide state
 * are static and outlast a single case, so the loops put back what the next case depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTest.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerSystem.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "ui/CameraController.h"
#include "ui/CameraScript.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A 1000 x 500 screen watched by an orthographic camera of size 5 (50 pixels a world
// unit) at (50, 30, -10), inside the bounds (0, 0) .. (100, 60).
class CameraScriptTest : public EngineTest {
protected:
    // Size 5 is half the view height, and the screen is twice as wide as high, so half the view is
    // 10 by 5. The camera can therefore stand between x 10 and 90 and y 5 and 55. Some tests
    // change the static bounds, so they are set anew each time.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1000, 500);
        cameraObject = engine::CreateObject("Main Camera");
        cameraObject->SetPosition({50.0f, 30.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5.0f);
        script = cameraObject->AddComponent<CameraScript>();
        CameraScript::MinX = 0;
        CameraScript::MinY = 0;
        CameraScript::MaxX = 100;
        CameraScript::MaxY = 60;
    }

    Vector3 At() const { return cameraObject->Position(); }

    engine::Object* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraScript* script = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraScriptTest, ClampingKeepsTheViewInsideTheBoundsAtEverySizeAndAspect) {
    struct Case {
        bool orthographic;
        float zoom;  // size or field of view
        float aspect;
        Vector3 requested;
        Vector3 expected;
    };
    // Half the view height at distance 10 for a 40 degree field of view: 10 * tan(20 degrees) is
    // about 3.64, and aspect 2 makes the half width about 7.28. The constant turns degrees into
    // radians.
    const float perspectiveHalfHeight = 10.0f * std::tan(40.0f * 0.017453292f / 2.0f);
    // The camera stops half a view in from each edge. Size 10 at aspect 0.5 has half sizes 5 and
    // 10, so (0, 0) becomes (5, 10). Size 20 at aspect 4 has half sizes 80 and 20: x is too wide
    // and goes to 50, while y 25 lies within 20 to 40 and stays.
    const std::vector<Case> cases = {
        // 20 x 10 view: free inside, stopped at each edge.
        {true, 5.0f, 2.0f, {50, 30, -10}, {50, 30, -10}},
        {true, 5.0f, 2.0f, {0, 0, -10}, {10, 5, -10}},
        {true, 5.0f, 2.0f, {200, 100, -7}, {90, 55, -7}},
        // 16:9 is narrower: the edge comes at half its width.
        {true, 5.0f, 16.0f / 9.0f, {-5, 30, -10}, {5.0f * 16.0f / 9.0f, 30, -10}},
        // Taller than portrait: 10 wide, 20 high.
        {true, 10.0f, 0.5f, {0, 0, -10}, {5, 10, -10}},
        // A view wider and taller than the map sits in its middle.
        {true, 40.0f, 2.0f, {3, 4, -10}, {50, 30, -10}},
        // Wider only: centred across, free up and down.
        {true, 20.0f, 4.0f, {3, 25, -10}, {50, 25, -10}},
        // Perspective: the height at the camera's distance from the map plane.
        {false, 40.0f, 2.0f, {0, 0, -10}, {2.0f * perspectiveHalfHeight, perspectiveHalfHeight, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.aspect << " " << c.requested.x);
        camera->SetOrthographic(c.orthographic);
        if (c.orthographic)
            camera->SetOrthographicSize(c.zoom);
        else
            camera->SetFieldOfView(c.zoom);
        camera->SetAspect(c.aspect);
        cameraObject->SetPosition({50, 30, -10});
        script->ApplyClampedPosition(c.requested);
        ExpectNear(At(), c.expected);
    }
}

TEST_F(CameraScriptTest, BoundsThatWereNeverSetLeaveTheCameraFree) {
    CameraScript::MinX = 0;
    CameraScript::MinY = 0;
    CameraScript::MaxX = 99999;
    CameraScript::MaxY = 99999;
    // The bounds from SetUp would pull this back to (90, 55).
    script->ApplyClampedPosition({500, 700, -10});
    ExpectNear(At(), {500, 700, -10});
}

// The threshold is on the straight distance: (3, 4) is exactly 5 pixels and does not pan. Once
// past it the pan counts from the press, so 5.5 pixels move the camera by the full 0.11 units, not
// just by the half pixel beyond the threshold.
TEST_F(CameraScriptTest, MouseDragPansOnlyPastTheThresholdAndThenTheWholeWay) {
    struct Case {
        float moveX;
        float moveY;
        bool dragging;
        Vector3 expected;
    };
    // 50 pixels a world unit; moving the pointer right drags the map right, so the
    // camera goes left.
    const std::vector<Case> cases = {
        {3, 4, false, {50, 30, -10}},    // exactly 5 pixels: still a click
        {0, 5.5f, true, {50, 29.89f, -10}},
        {100, 0, true, {48, 30, -10}},
        {-50, -100, true, {51, 32, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moveX << "," << c.moveY);
        cameraObject->SetPosition({50, 30, -10});
        engine::ScriptedInput input;
        input.Frame().MoveTo({500, 250}).Press();
        input.Frame().MoveTo({500 + c.moveX, 250 + c.moveY});
        input.Play();
        ExpectNear(At(), c.expected);
        EXPECT_EQ(CameraScript::isDragging, c.dragging);
        // The mouse never counts as a long drag.
        EXPECT_FALSE(CameraScript::wasDraggingLong);
        // A button still held would carry this drag over into the next case.
        input.Frame().Release();
        input.Play();
        EXPECT_FALSE(CameraScript::isDragging);
    }
}

// Touch pans without a threshold, though isDragging stays false for 4 pixels. wasDraggingLong goes
// by how far the camera moved: 15 pixels are 0.3 units and stay short, 100 pixels are 2 units and
// count as long.
TEST_F(CameraScriptTest, TouchFollowsTheFingerAtOnceAndCountsLongDragsByCameraTravel) {
    struct Case {
        float move;
        bool dragging;
        bool draggingLong;
        float cameraX;
    };
    const std::vector<Case> cases = {
        {4, false, false, 49.92f},   // a tap that slides a little still pans a little
        {15, true, false, 49.7f},    // past 5 pixels, camera moved 0.3: not long
        {100, true, true, 48.0f},    // camera moved 2 world units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        cameraObject->SetPosition({50, 30, -10});
        engine::ScriptedInput input;
        input.Frame().TouchDown(1, {500, 250});
        input.Frame().TouchMove(1, {500 + c.move, 250});
        input.Play();
        EXPECT_NEAR(At().x, c.cameraX, 1e-3f);
        EXPECT_EQ(CameraScript::isDragging, c.dragging);
        EXPECT_EQ(CameraScript::wasDraggingLong, c.draggingLong);
        input.Frame().TouchUp(1, {500 + c.move, 250});
        input.Play();
        EXPECT_FALSE(CameraScript::isDragging);
        EXPECT_FALSE(CameraScript::wasDraggingLong);
    }
}

// The finger's 200 pixels ask for 4 units further left, from x 10 to 6, but the clamp holds the
// camera. isDragging follows the finger and turns true, while wasDraggingLong follows the camera
// and stays false.
TEST_F(CameraScriptTest, ADragStoppedAtTheMapEdgeStaysShort) {
    cameraObject->SetPosition({10, 30, -10});  // already at the left edge
    engine::ScriptedInput input;
    input.Frame().TouchDown(1, {500, 250});
    input.Frame().TouchMove(1, {700, 250});  // asks the camera to go further left
    input.Play();
    EXPECT_NEAR(At().x, 10.0f, 1e-4f);
    EXPECT_TRUE(CameraScript::isDragging);
    EXPECT_FALSE(CameraScript::wasDraggingLong);
}

TEST_F(CameraScriptTest, WheelZoomsInStepsBetweenTheLimitsAboutTheCursor) {
    struct Case {
        float wheel;
        float startSize;
        float size;
    };
    // One notch changes the size by 0.5, and the result is held between 2 and 10: a notch in from
    // 2.2 would give 1.7 and stops at 2. A turn of 0.1 is dropped altogether instead of zooming by
    // 0.05.
    const std::vector<Case> cases = {
        {1.0f, 5.0f, 4.5f},  {-1.0f, 5.0f, 5.5f}, {3.0f, 5.0f, 3.5f},  {0.1f, 5.0f, 5.0f},
        {-0.1f, 5.0f, 5.0f}, {30.0f, 5.0f, 2.0f}, {-30.0f, 5.0f, 10.0f}, {1.0f, 2.2f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        cameraObject->SetPosition({50, 30, -10});
        camera->SetOrthographicSize(c.startSize);
        // The cursor is off centre, 6 units right and 3 up at size 5, so zooming has to shift the
        // camera. At size 4.5 the same pixel is 5.4 and 2.7 units away, which takes the camera to
        // (50.6, 30.3). Even at size 10 the shifted camera stays clear of the bounds, which would
        // otherwise spoil the match.
        const Vector2 cursor{800, 400};
        const Vector3 before = camera->ScreenToWorld({cursor.x, cursor.y, 10.0f});
        engine::ScriptedInput input;
        input.Frame().MoveTo(cursor).Wheel(c.wheel);
        input.Play();
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f);
        // The world point under the cursor stays there.
        const Vector3 after = camera->ScreenToWorld({cursor.x, cursor.y, 10.0f});
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
    }
}

TEST_F(CameraScriptTest, WheelZoomOfAPerspectiveCameraMovesTheFieldOfView) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(30.0f);
    engine::ScriptedInput input;
    input.Frame().MoveTo({500, 250}).Wheel(1.5f);
    input.Frame().Wheel(-30.0f);
    input.StepOne();
    EXPECT_NEAR(camera->FieldOfView(), 25.0f, 1e-4f);
    input.StepOne();
    // At the first frame's rate, at least 5 degrees for 1.5 notches, thirty notches out would add
    // 100 degrees or more, so 50 is the far limit.
    EXPECT_NEAR(camera->FieldOfView(), 50.0f, 1e-4f);
}

TEST_F(CameraScriptTest, PinchZoomsByTheChangeInFingerDistanceAfterItsFirstFrame) {
    struct Case {
        float startGap;
        float endGap;
        float size;
    };
    // Fifty pixels of change in the gap are worth 1 unit of size, within the limits 2 and 10. From
    // 100 to 600 would take 10 off and stops at 2; from 600 to 50 would add 11 and stops at 10.
    const std::vector<Case> cases = {
        {100, 150, 4.0f},   // apart by 50 pixels: in by 1
        {200, 100, 7.0f},   // together by 100: out by 2
        {100, 600, 2.0f},   // stops at the nearest
        {600, 50, 10.0f},   // and at the farthest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endGap);
        camera->SetOrthographicSize(5.0f);
        cameraObject->SetPosition({50, 30, -10});
        engine::ScriptedInput input;
        input.Frame().TouchDown(1, {500 - c.startGap / 2, 250}).TouchDown(2, {500 + c.startGap / 2, 250});
        // The fingers stay where they landed, so the gap does not change. Were the first gap
        // measured against zero, 100 pixels would already zoom by 2 units.
        input.Frame().TouchMove(1, {500 - c.startGap / 2, 250}).TouchMove(2, {500 + c.startGap / 2, 250});
        input.Play();
        // The first two-finger frames only record the gap.
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
        input.Frame().TouchMove(1, {500 - c.endGap / 2, 250}).TouchMove(2, {500 + c.endGap / 2, 250});
        input.Play();
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f);
        // Fingers spread about the screen centre: the centre stays put.
        ExpectNear(At(), {50, 30, -10});
        EXPECT_FALSE(CameraScript::isDragging);
        input.Frame().TouchUp(1, {500 - c.endGap / 2, 250}).TouchUp(2, {500 + c.endGap / 2, 250});
        input.Frame();
        input.Play();
    }
}

// The gap is 200 pixels in all three frames while the midpoint goes from (500, 250) to (600, 350).
// Zoom follows the gap alone, and the midpoint's travel is ignored.
TEST_F(CameraScriptTest, TwoFingersMovingAtTheSameGapNeitherZoomNorPan) {
    engine::ScriptedInput input;
    input.Frame().TouchDown(1, {400, 250}).TouchDown(2, {600, 250});
    input.Frame().TouchMove(1, {450, 300}).TouchMove(2, {650, 300});
    input.Frame().TouchMove(1, {500, 350}).TouchMove(2, {700, 350});
    input.Play();
    ExpectNear(At(), {50, 30, -10});
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
}

TEST_F(CameraScriptTest, ASecondFingerEndsTheOneFingerDragAndClearsTheFlags) {
    engine::ScriptedInput input;
    input.Frame().TouchDown(1, {500, 250});
    input.Frame().TouchMove(1, {600, 250});
    input.Play();
    ASSERT_TRUE(CameraScript::wasDraggingLong);
    // The first finger holds still, so it is the arrival of the second that clears the flags.
    input.Frame().TouchMove(1, {600, 250}).TouchDown(2, {700, 250});
    input.Play();
    EXPECT_FALSE(script->_isInputActive);
    EXPECT_FALSE(CameraScript::isDragging);
    EXPECT_FALSE(CameraScript::wasDraggingLong);
}

TEST_F(CameraScriptTest, NoGestureWorksOverTheInterface) {
    engine::PointerSystem::SetUiHitTest([](Vector2 p) { return p.x < 200; });
    engine::ScriptedInput input;
    // A touch that lands on a panel starts no drag while it lasts.
    input.Frame().TouchDown(1, {100, 250});
    input.Frame().TouchMove(1, {600, 250});
    input.Frame().TouchUp(1, {600, 250});
    // The wheel over a panel scrolls the panel, not the map.
    input.Frame().MoveTo({100, 250}).Wheel(2.0f);
    input.Play();
    ExpectNear(At(), {50, 30, -10});
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);

    // A mouse button pressed over a panel starts the drag where the pointer leaves it.
    input.Frame().MoveTo({100, 250}).Press();
    // The first position off the panel becomes the drag's origin. From 300 to 400 is 100 pixels,
    // or 2 units, so the camera ends at 48; measured from the press at 100 it would be 44.
    input.Frame().MoveTo({300, 250});
    input.Frame().MoveTo({400, 250});
    input.Play();
    ExpectNear(At(), {48, 30, -10});
}

TEST_F(CameraScriptTest, AModalPanelFreezesTheCameraAndTheFlags) {
    engine::ScriptedInput input;
    input.Frame().MoveTo({500, 250}).Press();
    input.Frame().MoveTo({600, 250});
    input.Play();
    ASSERT_TRUE(CameraScript::isDragging);
    const Vector3 before = At();
    // Raised in mid drag. The release below comes while the panel is up, so isDragging keeps the
    // value it had.
    Game::isAnyPanelVisible = true;
    input.Frame().MoveTo({800, 250}).Wheel(3.0f);
    input.Frame().Release();
    input.Play();
    ExpectNear(At(), before);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_TRUE(CameraScript::isDragging);
}

TEST_F(CameraScriptTest, APressOnTheMapEndsAGlideWhereTheCameraStands) {
    CameraController::MoveCameraToTr({80, 30, 0}, false);
    ASSERT_TRUE(CameraController::CameraIsMoving);
    CameraController::OnMove(1.0f);
    const Vector3 during = At();
    engine::ScriptedInput input;
    // The press alone, with no movement, has to stop the glide; the next OnMove must then report
    // false and leave the camera in place.
    input.Frame().MoveTo({500, 250}).Press();
    input.Play();
    EXPECT_FALSE(CameraController::CameraIsMoving);
    EXPECT_FALSE(CameraController::OnMove(1.0f));
    ExpectNear(At(), during);
}

// ---- Jumps and glides ----

TEST_F(CameraScriptTest, SmallOffsetsJumpAndLargerOnesGlide) {
    struct Case {
        Vector3 target;
        bool glides;
    };
    // From the origin, so the offsets are exact in single precision.
    const std::vector<Case> cases = {
        {{0.29f, -0.29f, 5}, false},
        {{-0.2999f, 0.2999f, 5}, false},
        {{0.3f, 0, 5}, true},
        {{0, -0.3f, 5}, true},
        {{10, 10, 0}, true},
    };
    // Around the origin a 20 by 10 view reaches past the bounds of SetUp, so they are widened to
    // keep clamping out of the result.
    CameraScript::MinX = -100;
    CameraScript::MinY = -100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        cameraObject->SetPosition({0, 0, -10});
        // A gliding case leaves this flag true, which would hide whether the next case jumps.
        CameraController::CameraIsMoving = false;
        CameraController::MoveCameraToTr(c.target, false);
        EXPECT_EQ(CameraController::CameraIsMoving, c.glides);
        // The camera's own depth is kept either way.
        ExpectNear(CameraController::cameraDestination, {c.target.x, c.target.y, -10});
        ExpectNear(At(), c.glides ? Vector3{0, 0, -10} : Vector3{c.target.x, c.target.y, -10});
    }
}

TEST_F(CameraScriptTest, AGlideWithTheGameLoopsGrowingTimeEndsInItsThirtyFifthFrame) {
    cameraObject->SetPosition({50, 30, -10});
    CameraController::MoveCameraToTr({20, 30, 0}, false);
    float elapsed = 0.0f;
    int frames = 0;
    bool moving = true;
    // The cap turns a glide that never ends into a wrong frame count instead of a hang.
    while (moving && frames < 100) {
        ++frames;
        // Each call advances the glide by a tenth of the time passed in. With times 1/60, 2/60 and
        // so on, n frames reach n * (n + 1) / 1200 of the way: 110 / 1200 after 10 frames, which
        // is 2.75 of the 30 units, 1190 / 1200 after 34, and past the end at 35.
        elapsed += 1.0f / 60.0f;  // the loop does not clear its time while gliding
        moving = CameraController::OnMove(elapsed);
        if (frames == 10) {
            EXPECT_NEAR(50.0f - At().x, 30.0f * 110.0f / 1200.0f, 1e-3f);
        }
    }
    EXPECT_EQ(frames, 35);
    ExpectNear(At(), {20, 30, -10});
}

TEST_F(CameraScriptTest, AJumpDuringAGlideIsFinishedByTheGlide) {
    CameraController::MoveCameraToTr({80, 30, 0}, false);
    // The jump moves the camera at once and also becomes the glide's destination, but leaves
    // CameraIsMoving set. The remaining steps therefore end at (60, 40) and not at the first
    // target, (80, 30).
    CameraController::MoveCameraToTr({60, 40, 0}, true);
    EXPECT_TRUE(CameraController::CameraIsMoving);
    ExpectNear(At(), {60, 40, -10});
    float elapsed = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        elapsed += 1.0f / 60.0f;
        if (!CameraController::OnMove(elapsed)) break;
    }
    EXPECT_FALSE(CameraController::CameraIsMoving);
    ExpectNear(At(), {60, 40, -10});
}

TEST_F(CameraScriptTest, SavePositionKeepsWhereTheCameraStands) {
    cameraObject->SetPosition({12, 13, -10});
    CameraController::SavePosition();
    ExpectNear(CameraController::mSavedPosition, {12, 13, -10});
}

}  // namespace
