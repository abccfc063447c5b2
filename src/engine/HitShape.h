#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The area of a world object that takes pointer presses, in the object's local
// units. The pointer system tests every active, enabled shape; the object carrying
// the shape is the one hit.
class HitShape : public Component {
public:
    enum class Kind { Hexagon, Box, Circle };

    // The map cell's width and height (a pointy-top hexagon).
    static constexpr float CellSize = 2.74f;

    HitShape();
    ~HitShape() override;

    // Pointy-top hexagon: vertices (0, ±height/2) and (±width/2, ±height/4).
    void SetHexagon(float width = CellSize, float height = CellSize, Vector2 offset = {});
    void SetBox(float width, float height, Vector2 offset = {});
    void SetCircle(float radius, Vector2 offset = {});

    Kind GetKind() const { return kind; }
    Vector2 Size() const { return size; }  // width and height (circle: diameter twice)
    Vector2 Offset() const { return offset; }

    // Whether a point in the owner's local space lies inside (edges included).
    bool ContainsLocal(Vector2 local) const;
    // Whether a world point (x, y at the owner's depth) lies inside.
    bool ContainsWorld(Vector2 world) const;
    // Counts for hits: alive, enabled and on an object active in hierarchy.
    bool Counts() const;

    // Every shape that exists (live or waiting to be freed), for the pointer system.
    static const std::vector<HitShape*>& All();
    uint64_t Sequence() const { return sequence; }

    // For shapes whose object stays where it is (the map's cells): they are found by
    // their place, through a grid over the world, instead of being tested one by one.
    // Call it again after such an object is moved or its shape changed.
    void SetStatic();
    bool IsStatic() const { return isStatic; }
    // The shapes a world point may hit: every moving shape, then the still ones whose
    // place is near the point. The pointer system still tests each of them.
    static void Candidates(Vector2 world, std::vector<HitShape*>& out);

private:
    void Unindex();

    Kind kind = Kind::Hexagon;
    Vector2 size{CellSize, CellSize};
    Vector2 offset;
    uint64_t sequence = 0;
    size_t registryIndex = 0;
    size_t movingIndex = 0;
    bool isStatic = false;
    // The grid squares the shape was entered in, while static.
    int minCellX = 0, minCellY = 0, maxCellX = -1, maxCellY = -1;
};

}  // namespace engine
