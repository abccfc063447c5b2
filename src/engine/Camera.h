#pragma once

#include <cstddef>

#include "engine/CameraView.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The view into the world, from its object's position, looking along +z: things with a
// more negative z are nearer and drawn over the rest. Orthographic (the size is half the
// view height in world units) unless switched to perspective (vertical field of view in
// degrees). The aspect comes from the screen unless set. The camera is never turned.
// Screen points are pixels, origin bottom left, y up; their z is a depth in front of the
// camera. Changes mark the scene changed, so a cached frame is drawn again.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first active and enabled camera marked main, or nullptr.
    static Camera* Main();
    bool IsMain() const { return isMain; }
    void SetMain(bool value);

    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value);
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value);
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Width over height: the screen's unless a value above 0 was set.
    float Aspect() const;
    void SetAspect(float value);
    Color BackgroundColour() const { return background; }
    void SetBackgroundColour(Color value);

    Vector3 ScreenToWorld(Vector3 screenPoint) const;
    Vector3 WorldToScreen(Vector3 worldPoint) const;
    // The world rectangle seen in the map plane (z = 0), or at a given z.
    Rect ViewRect() const { return ViewRectAt(0.0f); }
    Rect ViewRectAt(float worldZ) const;
    // All of the above as numbers, for the current screen size.
    CameraView View() const;

private:
    bool isMain = false;
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float aspect = 0.0f;
    Color background{0.094f, 0.133f, 0.169f, 1.0f};  // #18222b, a shade under the panels
    size_t slot = 0;
};

}  // namespace engine
