#pragma once

#include <vector>

class HexTileParent;
class Unit;

// Breadth-first search over land: the cells are numbered ring by ring from the start
// until the destination is reached, and the numbers are walked back into the path.
// For the human player the path is shown on the map: step numbers along it, or only a
// target marker when a long-range unit aims at a visible enemy.
class PathFind {
public:
    // The last result: the cells from the first step to the destination.
    std::vector<int> finalPath;
    int startIndex = 0;
    int endIndex = 0;

    static constexpr int MaxRings = 200;
    static constexpr int MaxCellsInRing = 100;
    static constexpr int MaxPathCells = 100;

    // On success the unit gets its own copy of the path (a unit busy with a walk keeps
    // the one it walks).
    void FindPath(int HexIndex, int DestinationIndex, Unit* unit);
    // Marks the unmarked land neighbours of the frontier (order L, UL, DL, UR, R, DR)
    // with ring number `number`; stops at the destination.
    std::vector<int> MarkSouroundingTiles(const std::vector<int>& indexes, int number);
    // True for the destination, whose path it then builds.
    bool CheckFoundCondition(int index);

    // The step marks of a cell and their number on its can-move marker.
    static void SetPathfind(HexTileParent& hex, int val, int fromIdx);
    static void SetPathfindVisible(HexTileParent& hex, bool visible, bool onlyTarget);

private:
    bool found = false;
};
