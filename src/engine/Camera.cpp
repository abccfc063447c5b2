/*
 * Keeps a list of the existing cameras in creation order, from which Main picks the first usable
 * one, and turns a camera's settings into a CameraView that does the arithmetic. Constructor and
 * destructor maintain the list, and each camera remembers its index there. Setters mark the scene
 * changed after storing their value.
 */
#include "engine/Camera.h"

#include <vector>

#include "engine/Object.h"
#include "engine/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    runsEachFrame = false;
    slot = Cameras().size();
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Cameras();
    if (slot < cameras.size() && cameras[slot] == this) {
        // Keep the others in creation order: the first main camera wins.
        cameras.erase(cameras.begin() + static_cast<std::ptrdiff_t>(slot));
        // Each later camera moved down by one. With three cameras and slot 1 removed, the last one
        // now sits at index 1; if it kept slot 2, its own destructor would fail the check above
        // and leave a dangling pointer in the list.
        for (size_t i = slot; i < cameras.size(); ++i) cameras[i]->slot = i;
    }
}

Camera* Camera::Main() {
    for (Camera* c : Cameras())
        if (c->isMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::SetMain(bool value) {
    isMain = value;
    MarkSceneChanged();
}

void Camera::SetOrthographic(bool value) {
    orthographic = value;
    MarkSceneChanged();
}

void Camera::SetOrthographicSize(float value) {
    orthographicSize = value;
    MarkSceneChanged();
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView = degrees;
    MarkSceneChanged();
}

float Camera::Aspect() const {
    // Zero or less means the aspect follows the screen.
    if (aspect > 0.0f) return aspect;
    int h = Screen::Height();
    return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.0f;
}

void Camera::SetAspect(float value) {
    aspect = value;
    MarkSceneChanged();
}

void Camera::SetBackgroundColour(Color value) {
    background = value;
    MarkSceneChanged();
}

// Built anew on each call, so a moved owner or a resized screen shows up without any cache to
// refresh.
CameraView Camera::View() const {
    CameraView view;
    view.orthographic = orthographic;
    view.position = Owner() ? Owner()->Position() : Vector3{};
    view.orthographicSize = orthographicSize;
    view.fieldOfView = fieldOfView;
    view.aspect = Aspect();
    view.width = static_cast<float>(Screen::Width());
    view.height = static_cast<float>(Screen::Height());
    return view;
}

Vector3 Camera::ScreenToWorld(Vector3 screenPoint) const { return View().ScreenToWorld(screenPoint); }
Vector3 Camera::WorldToScreen(Vector3 worldPoint) const { return View().WorldToScreen(worldPoint); }
Rect Camera::ViewRectAt(float worldZ) const { return View().RectAt(worldZ); }

}  // namespace engine
