#pragma once

#include "map/TileKey.h"

// Which edge overlay children of a cell show, from the cell's terrain and its
// neighbours' (pure, so the look rules are tested without a scene).
struct TerrainEdgeRule {
    enum class Piece { H, W, Mountain };

    // Whether child Hk / Wk / mountaink shows toward neighbour k; hasNeighbour false
    // for an edge of the map.
    static bool Shows(int cellTerrain, Piece piece, bool hasNeighbour, int neighbourTerrain);

    // Whether peak "Mt<peak>" of a mountain cell is hidden, given the mask of its
    // mountain neighbours. Peaks are only ever hidden, never shown again.
    static bool PeakHidden(int peak, TileKey mountainNeighbours);
};
