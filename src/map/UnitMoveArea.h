#pragma once

#include <vector>

// The cells a unit can reach with its action points, shown with the can-move marker:
// every cell within that many steps, the own cell first, with no test of terrain,
// units or fog (the marker itself is never drawn on water).
class UnitMoveArea {
public:
    // The own cell, then ring after ring; each ring in the order the earlier cells
    // reach it (neighbours left, up-left, down-left, up-right, right, down-right).
    static std::vector<int> Compute(int startIndex, int actionPoints);
    // Hides the markers of the old area, then shows those of the new one.
    static void Show(std::vector<int>& shown, const std::vector<int>& area);
    static void Clear(std::vector<int>& shown);
};
