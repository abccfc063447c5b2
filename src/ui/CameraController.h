#pragma once

#include "engine/Math.h"

// Jumps and glides of the map camera, and the one position the turn change returns to.
class CameraController {
public:
    static bool CameraIsMoving;
    static engine::Vector3 cameraDestination;
    static engine::Vector3 cameraPos;
    static float dx;
    static float dy;
    static engine::Vector3 mSavedPosition;

    // Jumps when now is set or the target is nearer than 0.3 on both axes; glides otherwise.
    static void MoveCameraToTr(engine::Vector3 pos, bool now);
    static void MoveCameraToTile(int idx, bool now);
    // One glide step; whether a glide is still running.
    static bool OnMove(float dt);
    static void CancelMovement();
    static void SavePosition();
};
