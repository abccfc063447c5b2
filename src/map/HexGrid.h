#pragma once

#include "engine/Math.h"

// The six neighbour directions, in the order the edge children, border pieces and
// neighbour masks use (k = 0..5).
enum class HexDirection { UL = 0, UR = 1, R = 2, DR = 3, DL = 4, L = 5 };

// The map's index layout as a value: index = row * Width + col, row 0 at the bottom,
// even rows drawn half a cell left of odd rows. No wrapping in any direction.
// Everything here is pure arithmetic so cells, path finding and opponents share it.
struct HexGrid {
    int Width = 0;
    int Height = 0;

    int Count() const { return Width > 0 && Height > 0 ? Width * Height : 0; }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    int Row(int index) const { return index / Width; }
    int Col(int index) const { return index % Width; }

    // Index of the neighbour in that direction, or -1 when it lies off the map
    // (also for an index that is not on the map).
    int Neighbour(int index, HexDirection direction) const;

    // World position of a cell centre; z = 0.
    static engine::Vector3 Position(int index, int width, float hexDistance);
    engine::Vector3 Position(int index, float hexDistance) const { return Position(index, Width, hexDistance); }

    // Euclidean distance of the two centres in cells, plus a half, truncated: an
    // estimate, exact along a row, smaller than the step count far apart vertically.
    static int EstimateDistance(int indexA, int indexB, int width, float hexDistance);
};
