#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "map/CloudPool.h"
#include "map/CloudSettings.h"

// The motion of cloud k of every cell whose clouds were made between the same two steps
// of the frame: each such cell's cloud k starts at the same time and offset from the
// cell's centre and moves alike, so the frame steps it once for all of them, relative
// to the centre. A cell stepped on its own gets a clock of its own.
struct CloudClock {
    float hexDist;  // the drift's half width it was made for
    std::array<CloudSettings, 4> motion;
    // Cells made later in the same step may share it until it is first stepped.
    bool joinable = true;
    // Counts the steps, so a cell on screen knows whether its objects are behind.
    uint64_t revision = 0;

    explicit CloudClock(float h);
    void Step(float dt);
};

// The four winter clouds of one land cell, owned by the cell (HexTileParent::clouds).
// They are shown in winter and hidden in summer. Their motion lives in a clock shared
// with the cells made with them; their objects take it only where the camera can see
// them (ShowOnScreen), and Cloud(k) reads it as it stands.
class Clouds {
public:
    bool Visible = false;
    int index = 0;
    float HexDist = 0.0f;  // half the width of the drift

    Clouds(bool v, int index);
    ~Clouds();
    Clouds(const Clouds&) = delete;
    Clouds& operator=(const Clouds&) = delete;
    // From the clouds' own pool (see CloudPool).
    static void* operator new(size_t bytes) { return CloudPool::Take(bytes); }
    static void operator delete(void* piece, size_t bytes) { CloudPool::Give(piece, bytes); }

    // Makes the four clouds of the cell HexId from "Prefabs/map/Clouds1".
    void Load(int HexId);
    // Steps this cell's clouds alone (it leaves the shared clock) and puts them on their
    // objects. terrainCoverage has no effect on the clouds.
    void Update(float dt, float terrainCoverage);
    // Cloud k's step and its object's new alpha and place.
    void Update1(size_t k, float dt);
    static void SetAlpha(engine::Object* obj, float alpha);
    // Shows or hides the objects at once; shown ones take their current motion.
    void SetVisible(bool visible);

    size_t Count() const { return clouds.size(); }
    // Cloud k as its motion stands now, on screen or not.
    const CloudSettings& Cloud(size_t k) const;

    // The frame: every clock's step (each cell's clouds are moved by it), then the
    // objects of the shown cells the camera can see take their motion. ShowOnScreen runs
    // again after the frame's other hooks, so a camera moved or zoomed later in the
    // frame finds the cells it uncovered written before they are drawn.
    static void StepAll(float dt);
    static void ShowOnScreen();

    static constexpr const char* TemplatePath = "Prefabs/map/Clouds1";
    static constexpr float Speed = 0.02f;
    static constexpr float MaxAlpha = 0.2f;
    // Clouds float over the features, borders, markers and units, under the fog covers.
    static constexpr float CloudDepth = -0.09f;

private:
    // Puts the clouds' motion on their objects (only what changed).
    void Show();
    // Show, when the objects are shown and the clock has stepped since they were written.
    void ShowIfBehind();
    // Cloud k with the clock's motion, at the cell's place.
    void Sync(size_t k) const;
    // Moves cloud k's object (obj, alive) to its place.
    void Place(size_t k, engine::Object* obj);
    // Off the shared clock, onto one of its own with the same motion.
    void OwnClock();

    // Read through Cloud(k): the motion is the clock's, the rest the cell's.
    mutable std::vector<CloudSettings, CloudAllocator<CloudSettings>> clouds;
    std::shared_ptr<CloudClock> clock;
    // The centre the clock's motion is relative to.
    engine::Vector3 origin;
    // The centre relative to the objects' holder, when their places are set under it.
    engine::Vector3 localOrigin;
    bool placeUnderHolder = false;
    // The clock's revision the objects last took, and Visible as they last took it.
    uint64_t shownRevision = 0;
    bool shownVisible = false;
    bool written = false;
};
