/*
 * Pairs a raw pointer with a weak look at the unit's alive flag; Get() needs both to hold.
 */
#include "units/UnitRef.h"

#include "units/Unit.h"

UnitRef::UnitRef(Unit* unit) { Reset(unit); }

void UnitRef::Reset(Unit* unit) {
    pointer = unit;
    alive.reset();
    if (unit) alive = unit->mAliveToken;
}

Unit* UnitRef::Get() const {
    if (!pointer) return nullptr;
    const std::shared_ptr<bool> token = alive.lock();
    return token && *token ? pointer : nullptr;
}
