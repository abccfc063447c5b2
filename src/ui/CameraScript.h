#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

// On the main camera's object: one-finger or left-button drags pan, a two-finger pinch
// zooms and pans, the wheel zooms about the cursor; the view stays inside the map's
// bounds. The drag flags tell the map's click handling that a press became a drag.
class CameraScript : public engine::Component {
public:
    // ---- Tuning (settings of the component; the scene may set others) ----
    float _dragThreshold = 5.0f;
    float _minOrthoSize = 2.0f;
    float _maxOrthoSize = 10.0f;
    float _minFOV = 20.0f;
    float _maxFOV = 50.0f;
    float _pinchOrthoSensitivity = 0.02f;
    float _pinchFovSensitivity = 0.5f;
    float _cameraMovementThreshold = 0.4f;

    // ---- The gesture in progress ----
    engine::Vector3 _lastMousePosition;
    engine::Vector2 _dragStartScreenPos;
    engine::Vector3 _cameraStartPos;
    bool _isInputActive = false;
    bool _pinchActive = false;
    float _lastPinchDistance = 0.0f;
    engine::Vector2 _lastPinchMidpoint;

    // ---- Shared with the map's click handling ----
    static bool isDragging;
    static bool wasDraggingLong;
    // Set by the game controller from the map's corner cells when a game begins.
    static int MinX;
    static int MinY;
    static int MaxX;
    static int MaxY;

    static bool IsPointerOverUIOnly(engine::Vector2 screenPos);
    void ApplyClampedPosition(engine::Vector3 newPos);
    // Where the camera would stand for newPos with this view size (pure, for the rule).
    static engine::Vector2 ClampToBounds(engine::Vector2 newPos, float viewWidth, float viewHeight);

    void HandleTouchPinchZoom();
    void HandleDragging();
    void HandleZooming();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    engine::Camera* MainCamera() const;
    engine::Vector3 ScreenToWorld(engine::Vector2 screenPos) const;
    // Pans so that the world point under `from` comes under `to`.
    void PanBy(engine::Vector2 from, engine::Vector2 to);
    void BeginDrag(engine::Vector2 at);
    void MouseRules();
    static void ClearFlags();
    // A press that became a drag (or a pinch) belongs to the camera: the cell or figure
    // it started on must not read it as a long press.
    static void StartDragging();
};
