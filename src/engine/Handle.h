#pragma once

#include <cstdint>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

bool IsObjectAlive(uint64_t id);

// A weak reference to an object or to a component. It reads empty once its object is
// destroyed or its scene unloaded.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) { Reset(target); }  // NOLINT: implicit on purpose

    void Reset(T* target = nullptr) {
        pointer = target;
        objectId = 0;
        if (!target) return;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Object>)
            objectId = target->Id();
        else
            objectId = target->Owner() ? target->Owner()->Id() : 0;
    }
    T* Get() const {
        if (!pointer || !IsObjectAlive(objectId)) return nullptr;
        if constexpr (!std::is_same_v<std::remove_const_t<T>, Object>)
            if (!pointer->IsAlive()) return nullptr;
        return pointer;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

    // Runs f on the target; an empty handle logs an error and does nothing.
    template <class F>
    void Do(F&& f) const {
        if (T* target = Get())
            f(*target);
        else
            Log::Error("Access through an empty handle");
    }

private:
    T* pointer = nullptr;
    uint64_t objectId = 0;
};

}  // namespace engine
