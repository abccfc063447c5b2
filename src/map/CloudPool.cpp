/*
 * Hands out memory in 16-byte steps, from the free list of that size first and then from the
 * current block. Give puts a piece back on its list, so it must get the same byte count that Take
 * got.
 */
#include "map/CloudPool.h"

#include <new>
#include <vector>

namespace {

constexpr size_t Grain = 16;
constexpr size_t BlockBytes = 256 * 1024;
// Pieces above this size come from the heap itself.
constexpr size_t LargestPiece = 4096;

struct FreePiece {
    FreePiece* next;
};

struct Pool {
    char* cursor = nullptr;
    size_t left = 0;
    FreePiece* free[LargestPiece / Grain + 1] = {};
};

// Never freed: clouds let go late at exit still find it.
Pool& State() {
    static Pool* pool = new Pool();
    return *pool;
}

// Rounds up to a multiple of Grain: 17 becomes 32, and 32 stays.
size_t Rounded(size_t bytes) { return (bytes + Grain - 1) / Grain * Grain; }

}  // namespace

void* CloudPool::Take(size_t bytes) {
    // Zero bytes still get a real piece of 16.
    const size_t size = Rounded(bytes == 0 ? 1 : bytes);
    if (size > LargestPiece) return ::operator new(size);
    Pool& pool = State();
    if (FreePiece*& head = pool.free[size / Grain]; head) {
        FreePiece* piece = head;
        head = piece->next;
        return piece;
    }
    if (pool.left < size) {
        pool.cursor = static_cast<char*>(::operator new(BlockBytes));
        pool.left = BlockBytes;
    }
    void* piece = pool.cursor;
    pool.cursor += size;
    pool.left -= size;
    return piece;
}

void CloudPool::Give(void* piece, size_t bytes) {
    if (!piece) return;
    const size_t size = Rounded(bytes == 0 ? 1 : bytes);
    if (size > LargestPiece) {
        ::operator delete(piece);
        return;
    }
    FreePiece*& head = State().free[size / Grain];
    // The link lives inside the freed piece, so the links need no memory of their own.
    head = new (piece) FreePiece{head};
}
