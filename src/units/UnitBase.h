#pragma once

#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "units/UnitID.h"

namespace engine {
class Object;
}
class CreatedUnit;

// Per-type presentation of units.
class UnitBase {
public:
    static int DEFAULT_UNIT_SIZE;
    // The localised display name of a type; "Unknown" for types the player never owns.
    static std::string GetUnitName(UnitID id);
    // The unit's scene object, named "Unit", at the order's (x, y) and depth -3. The
    // figures of each type come from their templates with the unit figures.
    static engine::Object* CreateUnitOnMap(const CreatedUnit& unit);
    // The type's picture for the unit panel (a copy), or nullptr for opponent types.
    static std::shared_ptr<engine::Sprite> GetUnitSprite(UnitID id);
    // The figure template of a type; empty for types without one.
    static const std::string& TemplateFor(UnitID id);
};
