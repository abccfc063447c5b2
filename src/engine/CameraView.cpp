/*
 * Converts between world and screen points for a camera that looks straight along +z. Both
 * directions rest on ViewHeightAt, the world height that fills the screen at a depth: dividing by
 * it gives a fraction of the screen, multiplying goes back.
 */
#include "engine/CameraView.h"

#include <cmath>

namespace engine {

float CameraView::ViewHeightAt(float depth) const {
    if (orthographic) return 2.0f * orthographicSize;
    // Half the angle spans half the height: 60 degrees at depth 10 gives 2 × 10 × tan 30°, about
    // 11.55 units.
    return 2.0f * depth * std::tan(fieldOfView * 0.5f * DegToRad);
}

Vector3 CameraView::ScreenToWorld(Vector3 s) const {
    float viewHeight = ViewHeightAt(s.z);
    float viewWidth = viewHeight * aspect;
    // The offset from the centre as a fraction: x = 960 on a 1280 pixel screen gives 0.25.
    float u = width > 0 ? s.x / width - 0.5f : 0.0f;
    float v = height > 0 ? s.y / height - 0.5f : 0.0f;
    return {position.x + u * viewWidth, position.y + v * viewHeight, position.z + s.z};
}

Vector3 CameraView::WorldToScreen(Vector3 w) const {
    float depth = w.z - position.z;
    float viewHeight = ViewHeightAt(depth);
    float viewWidth = viewHeight * aspect;
    // In perspective, a point at the camera's own depth has no view size to divide by, so it lands
    // in the screen's centre.
    if (viewHeight == 0.0f || viewWidth == 0.0f) return {width * 0.5f, height * 0.5f, depth};
    float u = (w.x - position.x) / viewWidth + 0.5f;
    float v = (w.y - position.y) / viewHeight + 0.5f;
    return {u * width, v * height, depth};
}

float CameraView::PixelsPerUnitAt(float worldZ) const {
    float viewHeight = ViewHeightAt(worldZ - position.z);
    return viewHeight > 0.0f ? height / viewHeight : 0.0f;
}

Rect CameraView::RectAt(float worldZ) const {
    float viewHeight = ViewHeightAt(worldZ - position.z);
    if (!(viewHeight > 0.0f)) return {position.x, position.y, 0.0f, 0.0f};
    float viewWidth = viewHeight * aspect;
    return {position.x - viewWidth * 0.5f, position.y - viewHeight * 0.5f, viewWidth, viewHeight};
}

}  // namespace engine
