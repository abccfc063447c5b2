#pragma once

#include <memory>

class Unit;

// A weak reference to a unit: it reads empty as soon as the unit is removed from its
// owner, even while the unit's memory waits for the update walk to finish.
class UnitRef {
public:
    UnitRef() = default;
    UnitRef(Unit* unit);  // NOLINT: implicit on purpose, like engine::Handle

    Unit* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(Unit* unit = nullptr);

private:
    Unit* pointer = nullptr;
    std::weak_ptr<bool> alive;
};
