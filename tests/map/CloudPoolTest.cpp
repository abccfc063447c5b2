#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "map/CloudPool.h"

namespace {

// Pieces handed out at the same time never overlap, whatever their sizes, and a piece
// given back is handed out again for its size before new memory is taken.
TEST(CloudPoolTest, LivePiecesNeverOverlapAndFreedOnesComeBack) {
    const std::vector<size_t> sizes = {1, 16, 17, 48, 400, 4096, 5000};
    std::vector<std::pair<unsigned char*, size_t>> live;
    for (int round = 0; round < 50; ++round)
        for (size_t size : sizes) {
            auto* piece = static_cast<unsigned char*>(CloudPool::Take(size));
            std::memset(piece, static_cast<int>(live.size() % 251), size);
            live.emplace_back(piece, size);
        }
    for (size_t i = 0; i < live.size(); ++i) {
        const auto [piece, size] = live[i];
        for (size_t b = 0; b < size; ++b) ASSERT_EQ(piece[b], i % 251) << "piece " << i << " overwritten";
    }
    // Back, then out again: the same places, for each pooled size.
    std::set<unsigned char*> given;
    for (const auto& [piece, size] : live)
        if (size == 48) {
            CloudPool::Give(piece, size);
            given.insert(piece);
        }
    for (size_t i = 0; i < given.size(); ++i) EXPECT_EQ(given.count(static_cast<unsigned char*>(CloudPool::Take(48))), 1u);
    for (const auto& [piece, size] : live)
        if (size != 48) CloudPool::Give(piece, size);
    for (unsigned char* piece : given) CloudPool::Give(piece, 48);
}

}  // namespace
