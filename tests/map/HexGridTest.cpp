/*
 * Checks the arithmetic of a hex map whose cells are numbered row by row from the bottom left,
 * with even rows shifted half a cell to the left. That shift decides which indices are neighbours,
 * where centres lie and how far apart two cells seem. The last test covers the six-direction key,
 * which packs one flag per direction into bits.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "map/HexGrid.h"
#include "map/TileKey.h"

namespace {

constexpr float D = 2.74f;

struct NeighbourCase {
    const char* what;
    int index;
    // UL, UR, R, DR, DL, L
    int expected[6];
};

// With 30 columns, the upper neighbours are at +29 and +30 from an even row, but at +30 and +31
// from an odd one: 65 gives 94 and 95, 35 gives 65 and 66. A missing neighbour is -1.
TEST(HexGridTest, NeighboursOfCornerEdgeEvenAndOddRowCells) {
    const HexGrid grid{30, 30};
    const std::vector<NeighbourCase> cases = {
        {"bottom-left corner, even row", 0, {-1, 30, 1, -1, -1, -1}},
        {"bottom-right corner, even row", 29, {58, 59, -1, -1, -1, 28}},
        {"first cell of an odd row", 30, {60, 61, 31, 1, 0, -1}},
        {"last cell of an odd row", 59, {89, -1, -1, -1, 29, 58}},
        {"first cell of an even row", 60, {-1, 90, 61, 30, -1, -1}},
        {"inner cell, even row", 65, {94, 95, 66, 35, 34, 64}},
        {"inner cell, odd row", 35, {65, 66, 36, 6, 5, 34}},
        {"top-left corner, odd row", 870, {-1, -1, 871, 841, 840, -1}},
        {"top-right corner, odd row", 899, {-1, -1, -1, -1, 869, 898}},
        {"bottom edge cell", 5, {34, 35, 6, -1, -1, 4}},
        {"index past the map", 900, {-1, -1, -1, -1, -1, -1}},
        {"negative index", -1, {-1, -1, -1, -1, -1, -1}},
    };
    // The cast relies on HexDirection running in the same order as the expected array.
    for (const auto& c : cases)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(grid.Neighbour(c.index, static_cast<HexDirection>(k)), c.expected[k]) << c.what << ", direction " << k;
}

TEST(HexGridTest, TopRowHasNoUpperNeighbours) {
    // A map with an even number of rows ends on an odd row; with an odd number, on an even one.
    const HexGrid grid{5, 3};
    EXPECT_EQ(grid.Neighbour(10, HexDirection::UL), -1);
    EXPECT_EQ(grid.Neighbour(14, HexDirection::UR), -1);
    EXPECT_EQ(grid.Neighbour(10, HexDirection::DR), 5);
    EXPECT_EQ(grid.Neighbour(10, HexDirection::DL), -1);
}

// Rows are 0.75 * 2.74 = 2.055 apart. Cell 60 opens row 2, an even one, so x is -1.37 and y is
// 4.11.
TEST(HexGridTest, PositionsOfTheFirstCells) {
    struct Case {
        int index;
        float x, y;
    };
    const std::vector<Case> cases = {{0, -1.37f, 0}, {1, 1.37f, 0}, {30, 0, 2.055f}, {31, 2.74f, 2.055f}, {60, -1.37f, 4.11f}};
    for (const auto& c : cases) {
        engine::Vector3 p = HexGrid::Position(c.index, 30, D);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.index;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(HexGridTest, DistanceEstimate) {
    struct Case {
        const char* what;
        int a, b, expected;
    };
    const std::vector<Case> cases = {
        {"same cell", 40, 40, 0},
        {"left-right neighbours", 40, 41, 1},
        {"up-right neighbour, even row", 0, 30, 1},
        {"up-left neighbour, odd row", 30, 60, 1},
        {"two apart in a row", 40, 42, 2},
        {"ten apart in a row", 0, 10, 10},
        {"same column, six rows apart", 5, 185, 5},
        {"same column, two rows apart", 5, 65, 2},
        {"symmetric", 185, 5, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(HexGrid::EstimateDistance(c.a, c.b, 30, D), c.expected) << c.what;
}

TEST(TileKeyTest, BitsCountAndRange) {
    // The first argument is bit 0 and the last is bit 5, so the key is 1 + 32 = 33.
    const TileKey ulAndL(true, false, false, false, false, true);
    EXPECT_EQ(ulAndL.bits, 0b100001);
    EXPECT_EQ(ulAndL.TilesCount(), 2);
    EXPECT_TRUE(ulAndL.GetTile(0));
    EXPECT_FALSE(ulAndL.GetTile(1));
    EXPECT_TRUE(ulAndL.GetTile(5));
    EXPECT_THROW(ulAndL.GetTile(6), std::out_of_range);
    EXPECT_THROW(ulAndL.GetTile(-1), std::out_of_range);
    // That it throws is checked above; this looks only for the wording, which may sit inside a
    // longer message.
    try {
        ulAndL.GetTile(6);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Index must be between 0 and 5."), std::string::npos);
    }
    EXPECT_TRUE(ulAndL.Equals(TileKey(33)));
    // A plain integer is not equal to a key, even when it has the same bits.
    EXPECT_FALSE(ulAndL.Equals(33));
    EXPECT_EQ(ulAndL.GetHashCode(), 33u);
    EXPECT_EQ(TileKey(true, true, true, true, true, true).TilesCount(), 6);
}

}  // namespace
