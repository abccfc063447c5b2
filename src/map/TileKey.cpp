/*
 * Packs six neighbour flags into one byte and reads them back, flag k being bit k.
 */
#include "map/TileKey.h"

#include <stdexcept>

TileKey::TileKey(bool b0, bool b1, bool b2, bool b3, bool b4, bool b5) {
    const bool flags[6] = {b0, b1, b2, b3, b4, b5};
    for (int k = 0; k < 6; ++k)
        if (flags[k]) bits = static_cast<uint8_t>(bits | (1u << k));
}

bool TileKey::GetTile(int index) const {
    if (index < 0 || index > 5) throw std::out_of_range("index: Index must be between 0 and 5.");
    return (bits >> index) & 1u;
}

int TileKey::TilesCount() const {
    int count = 0;
    // Bits 0 and 2 set, the value 5, give a count of 2.
    for (int k = 0; k < 6; ++k) count += (bits >> k) & 1;
    return count;
}
