#include "units/UnitBase.h"

#include "engine/Object.h"
#include "engine/StaticState.h"
#include "ui/Localization.h"
#include "units/CreatedUnit.h"

int UnitBase::DEFAULT_UNIT_SIZE = 25;

static const engine::StaticReset unitBaseReset([] { UnitBase::DEFAULT_UNIT_SIZE = 25; });

std::string UnitBase::GetUnitName(UnitID id) {
    switch (id) {
        case UnitID::UNIT_SCOUT: return Localization::Get("ScoutUnit", "Scout");
        case UnitID::UNIT_LIGHT_WARRIOR: return Localization::Get("LightInfantryUnit", "Light infantry");
        case UnitID::UNIT_SETTLER: return Localization::Get("SettlerUnit", "Settler");
        case UnitID::UNIT_SNIPER: return Localization::Get("SniperUnit", "Sniper");
        case UnitID::UNIT_CIVIL: return Localization::Get("CivilUnit", "Civil");
        case UnitID::UNIT_ARTILERY: return Localization::Get("ArtilleryUnit", "Artillery");
        default: return "Unknown";
    }
}

engine::Object* UnitBase::CreateUnitOnMap(const CreatedUnit& unit) {
    // The type's figure template is instantiated here once unit figures exist.
    return engine::CreateObject("Unit");
}
