/*
 * Maps a unit action to its label text, looking the label up through Localization on each call and
 * caching nothing here.
 */
#include "ui/UnitActionStrings.h"

#include "ui/Localization.h"

std::string UnitActionStrings::GetActionText(UnitActions iAction) {
    // There is no default case, so compilers that check switches over enumerations can point out
    // an action added without a label.
    switch (iAction) {
        // Invalid gives an empty label, not its number.
        case UnitActions::Invalid: return "";
        case UnitActions::Disband: return Localization::Get("ACTION_DISBAND_UNIT", "DISBAND UNIT");
        case UnitActions::Fortify: return Localization::Get("ACTION_FORTIFY_UNIT", "FORTIFY UNIT");
        case UnitActions::Wait: return Localization::Get("ACTION_WAIT_UNIT", "HOLD POSITION");
        case UnitActions::Scout: return Localization::Get("ACTION_SCOUT_TERRAIN", "SCOUT TERRAIN");
        case UnitActions::SelectNext: return Localization::Get("ACTION_SELECT_NEXT_UNIT", "SELECT NEXT UNIT");
        case UnitActions::SelectPrev: return Localization::Get("ACTION_SELECT_PREV_UNIT", "SELECT PREVIOUS UNIT");
        case UnitActions::Moving: return Localization::Get("ACTION_MOVING", "MOVE");
        case UnitActions::Healing: return Localization::Get("ACTION_HEAL_WOUNDED", "HEAL WOUNDED");
        case UnitActions::LookForMoreUnits: return Localization::Get("ACTION_LOOK_FOR_REPLACEMENT", "RECRUIT");
        case UnitActions::CreateNewTown: return Localization::Get("ACTION_CREATE_NEW_CITY", "FOUND NEW CITY");
        case UnitActions::MergeWithCity: return Localization::Get("ACTION_JOIN_CITY", "Join city");
        case UnitActions::Idle: return Localization::Get("ACTION_IDLE", "IDLE");
        // The enumeration's own name, upper case: never shown translated.
        case UnitActions::DistanceAttack: return "DISTANCEATTACK";
    }
    // A value that matched no case comes out as its number, so a value of 99 without a case would
    // read "99".
    return std::to_string(static_cast<int>(iAction));
}
