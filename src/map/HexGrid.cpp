/*
 * Turns a cell index into its neighbours' indices and its place in the world, from the arguments
 * and the grid's size alone. Rows run upwards and even ones sit half a cell to the left, so a
 * diagonal step depends on the row's parity. Neighbour and Position must keep to the same shift,
 * and EstimateDistance builds on Position.
 */
#include "map/HexGrid.h"

#include <cmath>

int HexGrid::Neighbour(int index, HexDirection direction) const {
    const int n = Count();
    if (index < 0 || index >= n) return -1;
    const int col = index % Width;
    const bool evenRow = (index / Width) % 2 == 0;
    int result = -1;
    switch (direction) {
        case HexDirection::L:
            return col > 0 ? index - 1 : -1;
        case HexDirection::R:
            return col < Width - 1 && index + 1 < n ? index + 1 : -1;
        case HexDirection::UL:
            if (evenRow && col == 0) return -1;
            // With Width 10, index 23 lies in even row 2, so UL is 32 and UR is 33; index 13 lies
            // in odd row 1, so UL is 23 and UR is 24.
            result = evenRow ? index + Width - 1 : index + Width;
            return result < n ? result : -1;
        case HexDirection::UR:
            if (!evenRow && col == Width - 1) return -1;
            result = evenRow ? index + Width : index + Width + 1;
            return result < n ? result : -1;
        case HexDirection::DL:
            if (evenRow && col == 0) return -1;
            result = evenRow ? index - Width - 1 : index - Width;
            return result >= 0 ? result : -1;
        case HexDirection::DR:
            if (!evenRow && col == Width - 1) return -1;
            result = evenRow ? index - Width : index - Width + 1;
            return result >= 0 ? result : -1;
    }
    return -1;
}

engine::Vector3 HexGrid::Position(int index, int width, float hexDistance) {
    if (width <= 0) return {};
    const int row = index / width;
    const int col = index % width;
    const float x = hexDistance * static_cast<float>(col) - (row % 2 == 0 ? hexDistance * 0.5f : 0.0f);
    const float y = hexDistance * 1.5f * 0.5f * static_cast<float>(row);
    return {x, y, 0.0f};
}

int HexGrid::EstimateDistance(int indexA, int indexB, int width, float hexDistance) {
    const engine::Vector3 a = Position(indexA, width, hexDistance);
    const engine::Vector3 b = Position(indexB, width, hexDistance);
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Four rows straight up take 4 steps but span 3.0 cells, so the result is 3.
    return static_cast<int>(distance / hexDistance + 0.5f);
}
