#pragma once

#include <cstddef>

// Memory for the winter clouds of the map: each cell's Clouds and its four settings are
// taken from large blocks in the order they are made (cell by cell, at the first season
// look), so the cells the camera sees find their clouds side by side instead of all over
// the heap. Freed pieces are kept for the next of their size.
class CloudPool {
public:
    static void* Take(size_t bytes);
    static void Give(void* piece, size_t bytes);
};

// An allocator over the pool, for the containers of the clouds.
template <class T>
struct CloudAllocator {
    using value_type = T;
    CloudAllocator() = default;
    template <class U>
    CloudAllocator(const CloudAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(CloudPool::Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { CloudPool::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const CloudAllocator<U>&) const {
        return true;
    }
};
