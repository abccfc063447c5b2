/*
 * Checks a camera's mapping between screen and world, its aspect and the choice of the main
 * camera. The expected values are worked out here from the size of the view. Screen points are in
 * pixels from the lower left corner, with the distance from the camera as their z; the map lies at
 * z = 0, so that distance is the camera's own |z|.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Screen.h"

using namespace engine;

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(Vector3 position, bool main = true) {
        Object* o = CreateObject("Main Camera");
        o->SetLocalPosition(position);
        auto* camera = o->AddComponent<Camera>();
        // The flag alone makes a camera a candidate for main. The object's name is the same for
        // all of them and plays no part.
        camera->SetMain(main);
        return camera;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAtSeveralAspectsAndSizes) {
    struct Case {
        int width, height;
        bool orthographic;
        float size;  // orthographic size or field of view
        Vector3 camera;
    };
    const Case cases[] = {
        {1280, 720, true, 5.0f, {0, 0, -10}},     {1024, 768, true, 2.0f, {12.5f, -3.0f, -10}},
        {2400, 1080, true, 10.0f, {-40, 80, -5}}, {1280, 720, false, 60.0f, {3, 4, -10}},
        {1024, 768, false, 20.0f, {0, 0, -25}},
    };
    for (const Case& c : cases) {
        App::ResetForTests();
        Screen::SetSize(c.width, c.height);
        Camera* camera = MakeCamera(c.camera);
        camera->SetOrthographic(c.orthographic);
        if (c.orthographic)
            camera->SetOrthographicSize(c.size);
        else
            camera->SetFieldOfView(c.size);
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                           (c.orthographic ? " ortho " : " persp ") + std::to_string(c.size);
        float depth = std::fabs(c.camera.z);
        // The orthographic size is half the view's height, so 5 gives 10 units. The field of view
        // is the full vertical angle in degrees: 60 at a distance of 10 gives 2 * 10 * tan(30) =
        // about 11.5 units.
        float viewHeight = c.orthographic ? 2 * c.size : 2 * depth * std::tan(c.size * 0.5f * DegToRad);
        float viewWidth = viewHeight * c.width / c.height;

        // The screen's corners and centre at the map plane's depth.
        struct Point {
            Vector3 screen;
            Vector3 world;
        };
        const Point points[] = {
            {{0, 0, depth}, {c.camera.x - viewWidth / 2, c.camera.y - viewHeight / 2, 0}},
            {{float(c.width), float(c.height), depth}, {c.camera.x + viewWidth / 2, c.camera.y + viewHeight / 2, 0}},
            {{c.width / 2.0f, c.height / 2.0f, depth}, {c.camera.x, c.camera.y, 0}},
            {{float(c.width), 0, depth}, {c.camera.x + viewWidth / 2, c.camera.y - viewHeight / 2, 0}},
        };
        // Grows with the view, since float errors do: a view 17.8 units wide allows about 0.018.
        // Small views keep at least 0.001.
        float tolerance = 1e-3f * std::max(1.0f, viewWidth);
        for (const Point& p : points) {
            ExpectNear(camera->ScreenToWorld(p.screen), p.world, tolerance, what + " to world");
            ExpectNear(camera->WorldToScreen(p.world), p.screen, 0.05f, what + " to screen");
        }
        // Off the centre by different amounts on each axis, so swapped or mirrored axes would
        // show.
        Vector3 odd{c.camera.x + 0.37f, c.camera.y - 1.21f, 0};
        ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(odd)), odd, tolerance, what + " round trip");
        Rect view = camera->ViewRect();
        EXPECT_NEAR(view.width, viewWidth, tolerance) << what;
        EXPECT_NEAR(view.height, viewHeight, tolerance) << what;
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* camera = MakeCamera({0, 0, -10});
    Screen::SetSize(1024, 768);
    EXPECT_FLOAT_EQ(camera->Aspect(), 4.0f / 3.0f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // The screen is still 4:3 here, so the view's width must come from the aspect that was set.
    EXPECT_FLOAT_EQ(camera->ViewRect().width, 2.0f * camera->ViewRect().height);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera({0, 0, -10}, false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0, -10});
    Camera* second = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::Main(), first);
    first->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->Owner()->SetActive(true);
    // The first camera takes over again as soon as its object is active: the order of making
    // decides, not the order of switching on.
    EXPECT_EQ(Camera::Main(), first);
    // The pointer to the first camera must not be used after this.
    Destroy(first->Owner());
    second->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second);
    other->SetMain(true);
    EXPECT_EQ(Camera::Main(), other);  // made first
}
