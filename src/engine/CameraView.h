#pragma once

#include "engine/Math.h"

namespace engine {

// What a camera sees, as plain numbers: the mapping between the world and the screen.
// Screen points are pixels with the origin at the bottom left and y up; a screen point's
// z is its depth, the distance along +z in front of the camera. The camera is never
// turned, so its view is an axis-aligned rectangle at every depth.
struct CameraView {
    bool orthographic = true;
    Vector3 position{0, 0, -10};
    float orthographicSize = 5.0f;  // half the view height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float aspect = 16.0f / 9.0f;    // width / height
    float width = 1280.0f;          // screen pixels
    float height = 720.0f;

    // Height of the view, in world units, at this distance in front of the camera.
    float ViewHeightAt(float depth) const;
    Vector3 ScreenToWorld(Vector3 screenPoint) const;
    // The z of the answer is the point's depth; negative when it is behind the camera.
    Vector3 WorldToScreen(Vector3 worldPoint) const;
    // Screen pixels per world unit for things at this world z (0 when behind the camera).
    float PixelsPerUnitAt(float worldZ) const;
    // The world rectangle seen at this world z (empty when behind the camera).
    Rect RectAt(float worldZ) const;
};

}  // namespace engine
