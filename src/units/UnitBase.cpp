/*
 * Maps a unit type to what the player sees of it: a display name, a figure template on the map and
 * a picture for the panel. The lookups are switches over UnitID with a fallback for types they
 * don't list. CreateUnitOnMap goes through TemplateFor and builds a bare object when no template
 * can be made.
 */
#include "units/UnitBase.h"

#include "engine/Object.h"
#include "engine/Resources.h"
#include "map/CommonAssets.h"
#include "engine/StaticState.h"
#include "ui/Localization.h"
#include "units/CreatedUnit.h"

int UnitBase::DEFAULT_UNIT_SIZE = 25;

// DEFAULT_UNIT_SIZE is writable from outside, so the reset puts back the same 25 as the definition
// above; the two numbers must stay equal.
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

// Returns a reference, so the fallback string is static: a local one would be gone before the
// caller reads it.
const std::string& UnitBase::TemplateFor(UnitID id) {
    static const std::string none;
    switch (id) {
        case UnitID::UNIT_SCOUT: return CommonAssets::UnitScout1;
        case UnitID::UNIT_LIGHT_WARRIOR: return CommonAssets::UnitWarior1;
        case UnitID::UNIT_SETTLER: return CommonAssets::UnitSettler1;
        case UnitID::UNIT_SNIPER: return CommonAssets::UnitSniper;
        case UnitID::ENEMY_BANDIT: return CommonAssets::EnemyBandit1;
        case UnitID::ENEMY_SPIDER: return CommonAssets::EnemySpider1;
        case UnitID::ENEMY_SPIDER2: return CommonAssets::EnemySpider2;
        case UnitID::UNIT_CIVIL: return CommonAssets::UnitCivilian;
        case UnitID::UNIT_ARTILERY: return CommonAssets::UnitArtilery;
        default: return none;
    }
}

engine::Object* UnitBase::CreateUnitOnMap(const CreatedUnit& unit) {
    const engine::Vector3 at{unit.spawnPosition.x, unit.spawnPosition.y, -3.0f};
    const std::string& path = TemplateFor(unit.unitID);
    // Two cases give null here: a type with no template path, and a template that fails to
    // instantiate. Both end in the bare object below.
    engine::Object* object = path.empty() ? nullptr : engine::Resources::Instantiate(path, at);
    // A type without figures still gets its (empty) scene object, so the unit works.
    if (!object) {
        object = engine::CreateObject("Unit");
        object->SetPosition(at);
    }
    object->SetName("Unit");
    return object;
}

std::shared_ptr<engine::Sprite> UnitBase::GetUnitSprite(UnitID id) {
    const char* path = nullptr;
    switch (id) {
        case UnitID::UNIT_SCOUT: path = "Units/Scout"; break;
        case UnitID::UNIT_LIGHT_WARRIOR: path = "Units/LightInf"; break;
        case UnitID::UNIT_SETTLER: path = "Units/settler4"; break;
        case UnitID::UNIT_SNIPER: path = "Units/sniper"; break;
        case UnitID::UNIT_CIVIL: path = "Units/civ2"; break;
        case UnitID::UNIT_ARTILERY: path = "Units/art"; break;
        // Leaving here keeps a null path from reaching LoadSprite. A new type needs its own case,
        // or its panel gets no picture.
        default: return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite = engine::Resources::LoadSprite(path);
    // A copy, so a panel may change its own without touching the loaded one.
    return sprite ? std::make_shared<engine::Sprite>(*sprite) : nullptr;
}
