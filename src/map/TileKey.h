#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Six-bit mask of a cell's neighbours that match a condition; bit k is the neighbour
// in direction k (UL, UR, R, DR, DL, L).
struct TileKey {
    uint8_t bits = 0;

    TileKey() = default;
    explicit TileKey(uint8_t value) : bits(static_cast<uint8_t>(value & 0x3F)) {}
    TileKey(bool b0, bool b1, bool b2, bool b3, bool b4, bool b5);

    // Throws std::out_of_range for an index outside 0..5.
    bool GetTile(int index) const;
    int TilesCount() const;

    bool Equals(const TileKey& other) const { return bits == other.bits; }
    // Any other kind of object is never equal to a key.
    template <class T>
    bool Equals(const T&) const {
        return false;
    }
    size_t GetHashCode() const { return bits; }
    bool operator==(const TileKey& other) const { return bits == other.bits; }
};

template <>
struct std::hash<TileKey> {
    size_t operator()(const TileKey& key) const noexcept { return key.GetHashCode(); }
};
