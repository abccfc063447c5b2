/*
 * Moves the main camera to a point, at once or as a glide. MoveCameraToTr stores the offset and
 * the goal in static fields, and OnMove must then be called repeatedly to advance the glide until
 * it returns false. CancelMovement stops it where the camera stands.
 */
#include "ui/CameraController.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"
#include "map/HexTileParent.h"

bool CameraController::CameraIsMoving = false;
engine::Vector3 CameraController::cameraDestination;
engine::Vector3 CameraController::cameraPos;
float CameraController::dx = 0.0f;
float CameraController::dy = 0.0f;
engine::Vector3 CameraController::mSavedPosition;

static const engine::StaticReset cameraControllerReset([] {
    CameraController::CameraIsMoving = false;
    CameraController::cameraDestination = {};
    CameraController::cameraPos = {};
    CameraController::dx = 0.0f;
    CameraController::dy = 0.0f;
    CameraController::mSavedPosition = {};
});

namespace {
engine::Object* CameraObject() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Owner() : nullptr;
}

float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).Length(); }
}  // namespace

void CameraController::MoveCameraToTr(engine::Vector3 pos, bool now) {
    engine::Object* camera = CameraObject();
    if (!camera) return;
    const engine::Vector3 at = camera->Position();
    // The camera keeps its own z, so the distances measured during a glide depend on x and y
    // alone.
    cameraDestination = {pos.x, pos.y, at.z};
    if (!now) {
        dx = at.x - cameraDestination.x;
        dy = at.y - cameraDestination.y;
        cameraPos = at;
        if (!(dx > -0.3f && dx < 0.3f && dy > -0.3f && dy < 0.3f)) {
            CameraIsMoving = true;
            return;
        }
    }
    camera->SetPosition(cameraDestination);
}

void CameraController::MoveCameraToTile(int idx, bool now) {
    engine::Log::Info("MoveCameraToTr: " + std::to_string(idx));
    MoveCameraToTr(HexTileParent::GetSpawnPosition(idx), now);
}

bool CameraController::OnMove(float dt) {
    if (!CameraIsMoving) return false;
    engine::Object* camera = CameraObject();
    if (!camera) {
        // The camera went with its scene: nothing is left to glide.
        CameraIsMoving = false;
        return false;
    }
    const float before = Distance(cameraPos, cameraDestination);
    // The offset stays fixed for the whole glide, which makes the speed constant. From x 5 to x 2,
    // dx is 3, and a dt of 0.5 moves the camera by -0.15 to 4.85.
    cameraPos.x += dx * dt * -0.1f;
    cameraPos.y += dy * dt * -0.1f;
    camera->SetPosition(cameraPos);
    const float after = Distance(cameraPos, cameraDestination);
    // A step that brings the camera no nearer has reached or passed the goal; the camera is then
    // set exactly on it.
    if (after >= before) {
        CameraIsMoving = false;
        camera->SetPosition(cameraDestination);
    }
    return CameraIsMoving;
}

// OnMove writes its own cameraPos to the camera, so a glide left running would undo a move made by
// other code.
void CameraController::CancelMovement() {
    CameraIsMoving = false;
    if (engine::Object* camera = CameraObject()) {
        cameraDestination = camera->Position();
        cameraPos = cameraDestination;
    }
    dx = 0.0f;
    dy = 0.0f;
}

void CameraController::SavePosition() {
    if (engine::Object* camera = CameraObject()) mSavedPosition = camera->Position();
}
