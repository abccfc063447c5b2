/*
 * Answers look questions from terrain values and neighbour masks alone, so the result depends only
 * on the arguments.
 */
#include "map/TerrainEdgeRule.h"

#include "map/MapTileFactory.h"

bool TerrainEdgeRule::Shows(int cellTerrain, Piece piece, bool hasNeighbour, int neighbourTerrain) {
    if (!hasNeighbour) return false;
    // A piece means a different neighbour on each terrain: H is grass beside desert but water
    // beside a mountain. Grass cells reach the default and show nothing.
    switch (cellTerrain) {
        case MapTileFactory::Desert:
            if (piece == Piece::H) return neighbourTerrain == MapTileFactory::Grass;
            if (piece == Piece::W) return neighbourTerrain == MapTileFactory::Water;
            return false;
        case MapTileFactory::Water:
            return piece == Piece::H && neighbourTerrain == MapTileFactory::Grass;
        case MapTileFactory::Mountain:
            if (piece == Piece::H) return neighbourTerrain == MapTileFactory::Water;
            if (piece == Piece::W) return neighbourTerrain == MapTileFactory::Desert;
            return neighbourTerrain == MapTileFactory::Mountain;
        default:
            return false;
    }
}

bool TerrainEdgeRule::PeakHidden(int peak, TileKey mountainNeighbours) {
    // The neighbour (UL 0, R 2, DR 3, DL 4) each peak leans toward; UR and L carry none.
    static constexpr int neighbourOfPeak[7] = {2, 0, 3, 2, 4, 4, 4};
    if (peak < 0 || peak > 6) return false;
    // Peak 2 reads bit 3, so a mask of 0b001000 keeps it and an empty mask hides it.
    return !mountainNeighbours.GetTile(neighbourOfPeak[peak]);
}
