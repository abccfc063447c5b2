/*
 * Lets the player pan and zoom the map camera by touch or mouse. Each frame handles the pinch
 * first, then the drag, then the wheel, and skips all three while a panel blocks the game. Pans go
 * through PanBy, and both pans and wheel zooms end in ApplyClampedPosition, which keeps the view
 * inside the static bounds. The input fields carry the last pointer position from frame to frame,
 * while isDragging and wasDraggingLong publish the state of the drag.
 */
#include "ui/CameraScript.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Game.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerSystem.h"
#include "engine/StaticState.h"
#include "ui/CameraController.h"

bool CameraScript::isDragging = false;
bool CameraScript::wasDraggingLong = false;
int CameraScript::MinX = 0;
int CameraScript::MinY = 0;
int CameraScript::MaxX = 99999;
int CameraScript::MaxY = 99999;

static const engine::StaticReset cameraScriptReset([] {
    CameraScript::isDragging = false;
    CameraScript::wasDraggingLong = false;
    CameraScript::MinX = 0;
    CameraScript::MinY = 0;
    CameraScript::MaxX = 99999;
    CameraScript::MaxY = 99999;
});

namespace {
float Distance2(engine::Vector2 a, engine::Vector2 b) { return (a - b).Length(); }

bool Finished(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled;
}
}  // namespace

// ---- Hooks ----

void CameraScript::OnEnabled() { engine::Input::SetExtendedMultiTouch(true); }
void CameraScript::OnDisabled() { engine::Input::SetExtendedMultiTouch(false); }

void CameraScript::OnFrame() {
    // A modal panel freezes the camera and keeps the flags as they were.
    if (Game::IsGameBlockedByPanel()) return;
    HandleTouchPinchZoom();
    HandleDragging();
    HandleZooming();
}

// ---- Helpers ----

engine::Camera* CameraScript::MainCamera() const { return engine::Camera::Main(); }

engine::Vector3 CameraScript::ScreenToWorld(engine::Vector2 screenPos) const {
    const engine::Camera* camera = MainCamera();
    if (!camera || !camera->Owner()) return {};
    // The depth is the camera's distance from the plane z = 0, so the result lies on that plane
    // when the camera looks straight at it.
    const float depth = std::fabs(camera->Owner()->Position().z);
    return camera->ScreenToWorld({screenPos.x, screenPos.y, depth});
}

bool CameraScript::IsPointerOverUIOnly(engine::Vector2 screenPos) { return engine::PointerSystem::IsOverUi(screenPos); }

// The bounds limit the edges of the view, not its centre. With bounds 0 to 100, a view 20 wide
// keeps the centre between 10 and 90. A view 120 wide would give 60 and 40, which std::clamp must
// not receive, so the centre is fixed at 50.
engine::Vector2 CameraScript::ClampToBounds(engine::Vector2 newPos, float viewWidth, float viewHeight) {
    auto clampAxis = [](float value, int lowBound, int highBound, float half) {
        const float lo = static_cast<float>(lowBound) + half;
        const float hi = static_cast<float>(highBound) - half;
        if (lo > hi) return static_cast<float>(lowBound + highBound) / 2.0f;
        return std::clamp(value, lo, hi);
    };
    return {clampAxis(newPos.x, MinX, MaxX, viewWidth / 2.0f), clampAxis(newPos.y, MinY, MaxY, viewHeight / 2.0f)};
}

void CameraScript::ApplyClampedPosition(engine::Vector3 newPos) {
    const engine::Camera* camera = MainCamera();
    if (!camera || !Owner()) return;
    float height = 0.0f;
    if (camera->Orthographic()) {
        height = 2.0f * camera->OrthographicSize();
    } else {
        const float distance = std::fabs(Owner()->Position().z);
        // Height of the view at the plane z = 0, with the field of view turned from degrees to
        // radians: 60 degrees at distance 10 gives 2 * 10 * tan(30°), about 11.5.
        height = 2.0f * distance * std::tan(camera->FieldOfView() * 0.017453292f / 2.0f);
    }
    const float width = height * camera->Aspect();
    const engine::Vector2 at = ClampToBounds({newPos.x, newPos.y}, width, height);
    Owner()->SetPosition({at.x, at.y, newPos.z});
}

void CameraScript::PanBy(engine::Vector2 from, engine::Vector2 to) {
    if (!Owner()) return;
    // The camera moves against the pointer, so the grabbed point stays under it: a pointer going
    // from world x 3 to 5 shifts the camera by -2.
    const engine::Vector3 delta = ScreenToWorld(from) - ScreenToWorld(to);
    ApplyClampedPosition(Owner()->Position() + delta);
}

void CameraScript::ClearFlags() {
    isDragging = false;
    wasDraggingLong = false;
}

void CameraScript::StartDragging() {
    // Presses are cancelled once, at the change to dragging, so that the press which began the
    // drag does not also count as a click.
    if (!isDragging) engine::PointerSystem::CancelPresses();
    isDragging = true;
}

void CameraScript::BeginDrag(engine::Vector2 at) {
    // A glide still running would pull the camera away from the pointer.
    CameraController::CancelMovement();
    _lastMousePosition = {at.x, at.y, 0.0f};
    _dragStartScreenPos = at;
    _cameraStartPos = Owner() ? Owner()->Position() : engine::Vector3{};
    _isInputActive = true;
}

// ---- Pinch ----

void CameraScript::HandleTouchPinchZoom() {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.size() < 2) {
        // Forgetting the pinch makes the next one start from fresh values; otherwise the first
        // frame would zoom by the difference from an old finger distance.
        _pinchActive = false;
        return;
    }
    const engine::Vector2 p0 = touches[0].position;
    const engine::Vector2 p1 = touches[1].position;
    const engine::Vector2 mid = (p0 + p1) * 0.5f;
    if (IsPointerOverUIOnly(mid)) {
        _pinchActive = false;
        return;
    }
    const float distance = Distance2(p0, p1);
    if (!_pinchActive) {
        _pinchActive = true;
        // A pinch is never a press on the map.
        engine::PointerSystem::CancelPresses();
    } else {
        // Spreading the fingers gives a positive change, which lowers the size or the field of
        // view and so zooms in.
        const float change = distance - _lastPinchDistance;
        if (change != 0.0f) {
            if (camera->Orthographic())
                camera->SetOrthographicSize(std::clamp(camera->OrthographicSize() - change * _pinchOrthoSensitivity,
                                                       _minOrthoSize, _maxOrthoSize));
            else
                camera->SetFieldOfView(
                    std::clamp(camera->FieldOfView() - change * _pinchFovSensitivity, _minFOV, _maxFOV));
            // The pan follows the zoom, so both midpoints are converted at the new scale.
            PanBy(_lastPinchMidpoint, mid);
        }
    }
    _lastPinchDistance = distance;
    _lastPinchMidpoint = mid;
}

// ---- Drag ----

void CameraScript::HandleDragging() {
    if (!MainCamera() || !Owner()) return;
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.size() >= 2) {
        // Ends the drag for good, so the finger left after a pinch does not pan from an outdated
        // position.
        _isInputActive = false;
        ClearFlags();
        return;
    }
    if (touches.size() == 1) {
        const engine::Touch& touch = touches[0];
        const engine::Vector2 at = touch.position;
        if (touch.phase == engine::TouchPhase::Began) {
            if (IsPointerOverUIOnly(at)) return;
            BeginDrag(at);
            ClearFlags();
            return;
        }
        if ((touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) &&
            _isInputActive) {
            // The camera follows the finger from its first movement on.
            PanBy({_lastMousePosition.x, _lastMousePosition.y}, at);
            _lastMousePosition = {at.x, at.y, 0.0f};
            // The distance is taken from the start of the touch, so many small steps add up to a
            // drag. wasDraggingLong instead measures how far the camera itself has moved, which
            // the bounds can hold back.
            if (Distance2(_dragStartScreenPos, at) > _dragThreshold) StartDragging();
            if ((_cameraStartPos - Owner()->Position()).Length() > _cameraMovementThreshold) wasDraggingLong = true;
            return;
        }
        if (Finished(touch.phase)) {
            _isInputActive = false;
            ClearFlags();
            return;
        }
    }
    // Reached without a touch, or with one that has no active drag, such as a touch that began
    // over the UI.
    MouseRules();
}

void CameraScript::MouseRules() {
    if (!engine::Input::MousePresent()) {
        _isInputActive = false;
        ClearFlags();
        return;
    }
    if (!engine::Input::MouseHeld(engine::MouseButton::Left)) {
        _isInputActive = false;
        ClearFlags();
        return;
    }
    const engine::Vector2 at = engine::Input::MousePosition();
    // The test is for a held button, not a new press, so a press that starts over the UI begins a
    // drag once the pointer leaves it.
    if (!_isInputActive) {
        if (IsPointerOverUIOnly(at)) return;
        BeginDrag(at);
    }
    // Within the threshold the map stays still, so a click never nudges it.
    if (Distance2(_dragStartScreenPos, at) <= _dragThreshold) return;
    // The last position is still the starting point on the first pan, so the map catches up with
    // the whole threshold distance at once.
    PanBy({_lastMousePosition.x, _lastMousePosition.y}, at);
    _lastMousePosition = {at.x, at.y, 0.0f};
    StartDragging();
}

// ---- Wheel ----

void CameraScript::HandleZooming() {
    engine::Camera* camera = MainCamera();
    if (!camera || !Owner()) return;
    const float y = engine::Input::MousePresent() ? engine::Input::Wheel() : 0.0f;
    // Small wheel values are ignored. A value of 3 lowers the orthographic size by 1.5 or the
    // field of view by 10 degrees, within their limits.
    if (std::fabs(y) <= 0.1f) return;
    const engine::Vector2 at = engine::Input::MousePresent() ? engine::Input::MousePosition() : engine::Vector2{};
    if (IsPointerOverUIOnly(at)) return;
    const engine::Vector3 before = ScreenToWorld(at);
    if (camera->Orthographic())
        camera->SetOrthographicSize(
            std::clamp(camera->OrthographicSize() + (y / 3.0f) * -1.5f, _minOrthoSize, _maxOrthoSize));
    else
        camera->SetFieldOfView(std::clamp(camera->FieldOfView() + (y / 3.0f) * -10.0f, _minFOV, _maxFOV));
    const engine::Vector3 after = ScreenToWorld(at);
    // Shifting by the difference keeps the point under the pointer in place: if it read world x 8
    // before the zoom and 7 after, the camera moves by +1. Near the edge of the map the bounds
    // take precedence.
    ApplyClampedPosition(Owner()->Position() + (before - after));
}
