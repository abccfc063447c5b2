#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "map/CloudPool.h"
#include "map/CloudSettings.h"

// The four winter clouds of one land cell, owned by the cell (HexTileParent::clouds).
// They are shown in winter and hidden in summer; the game controller steps them every
// frame through the cell.
class Clouds {
public:
    bool Visible = false;
    int index = 0;
    float HexDist = 0.0f;  // half the width of the drift
    std::vector<CloudSettings, CloudAllocator<CloudSettings>> clouds;

    Clouds(bool v, int index);
    // From the clouds' own pool (see CloudPool).
    static void* operator new(size_t bytes) { return CloudPool::Take(bytes); }
    static void operator delete(void* piece, size_t bytes) { CloudPool::Give(piece, bytes); }

    // Makes the four clouds of the cell HexId from "Prefabs/map/Clouds1".
    void Load(int HexId);
    // terrainCoverage has no effect on the clouds.
    void Update(float dt, float terrainCoverage);
    void Update1(CloudSettings& cloud, float dt);
    static void SetAlpha(engine::Object* obj, float alpha);

    static constexpr const char* TemplatePath = "Prefabs/map/Clouds1";
    static constexpr float Speed = 0.02f;
    static constexpr float MaxAlpha = 0.2f;
    // Clouds float over the features, borders, markers and units, under the fog covers.
    static constexpr float CloudDepth = -0.09f;
    // A shown cell off screen still writes its clouds every this many steps, so a
    // camera move never uncovers a cloud more than a moment behind its motion.
    static constexpr int OffScreenRefresh = 16;

private:
    // Puts the clouds' motion on their objects: every step on screen, now and then off it.
    void Show();
    bool OnScreen() const;
    // The area the main camera saw at the start of this frame's logic, with a margin for
    // the cloud pictures and for the camera's own move later in the frame.
    static bool ScreenArea(engine::Rect& area);

    // Visible as the objects last took it.
    bool shownVisible = false;
    int stepsSinceShown = 0;
    // Where the four clouds can be in their drift, for the screen test.
    engine::Rect driftArea;
};
