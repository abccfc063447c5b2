/*
 * Lists the text keys so that a check can compare them with the language tables. LocTab hands out
 * one fixed, shared list, while TchTable composes its keys from a number and a suffix on each
 * call. The two lists match the tables read by Localization::Get and Localization::GetTech, so a
 * key belongs in the list of the function that looks it up.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every key the game looks up in its two text tables, in one place: the data test checks
// that each table of each language holds all of them. Keys written as literals at a
// Localization::Get call are checked too, by a scan of the sources.
struct LocalizationKeys {
    // Returns a reference to a function-local static, built on the first call and kept until the
    // program ends, so callers may hold it without copying.
    static const std::vector<std::string_view>& LocTab() {
        // The views own no characters, so entries must be string literals, which live as long as
        // the program. They stand in alphabetical order ignoring case: ACTION_WAIT_UNIT comes
        // before ActionHEAL1 because the underscore sorts before a lower-case h. Keys must differ
        // in more than case, since Localization's cache would give two such keys one entry.
        static const std::vector<std::string_view> keys{
            "ACTION_CREATE_NEW_CITY",
            "ACTION_DISBAND_UNIT",
            "ACTION_FORTIFY_UNIT",
            "ACTION_HEAL_WOUNDED",
            "ACTION_IDLE",
            "ACTION_JOIN_CITY",
            "ACTION_LOOK_FOR_REPLACEMENT",
            "ACTION_MOVING",
            "ACTION_SCOUT_TERRAIN",
            "ACTION_SELECT_NEXT_UNIT",
            "ACTION_SELECT_PREV_UNIT",
            "ACTION_WAIT_UNIT",
            "ActionHEAL1",
            "ActionHoldPosition1",
            "ActionLookForMorePeoples1",
            "ActionMove1",
            "ActionNoActionPoints1",
            "ActionScout1",
            "ActionWaitForOrders1",
            "ADDCIVILS",
            "ArtilleryUnit",
            "BANDITdesc",
            "BanditName",
            "BanditsName",
            "BarrackBonusInfo",
            "Barracks",
            "Building",
            "BuildingMats1",
            "CitySayNotFood",
            "CityWalls",
            "CityWallsBonusInfo",
            "CivilUnit",
            "ConstructionWord",
            "CutTreeBuildingName1",
            "CutTreeGain2",
            "Desert",
            "DiscoveredIn",
            "ExperienceTxt",
            "ExploreTile",
            "FarmGain",
            "FarmWord",
            "FirstCityName",
            "FoodWord1",
            "GatherOldMaterials",
            "GatherOldMaterialsDesc",
            "Grassland",
            "Happiness",
            "LibraryBonus",
            "LibraryName",
            "LightInfantryUnit",
            "Mountain",
            "NEW_UNIT_CREATED",
            "NO",
            "NOTIF_BUILDING_HAS_NO_WORKERS",
            "NOTIF_CANT_FOUND_CITY_ON_DESERT",
            "NOTIF_CANT_FOUND_CITY_ON_MOUNTAIN",
            "NOTIF_CANT_FOUND_CITY_TOO_CLOSE_TO_ANOTHER_CITY",
            "NOTIF_ERROR_TOO_MANY_TREES_FOR_FARM",
            "NOTIF_INFO_NEW_CITY_FOUNDED",
            "NOTIF_INFO_NO_ALLOYS",
            "NOTIF_INFO_NO_GOLD",
            "NOTIF_INFO_NO_MATERIALS",
            "NOTIF_INFO_SPEEDUP_POP_HAPPINESS_PENALTY",
            "NOTIF_INFO_UNIT_LOST_IN_BATTLE",
            "NOTIF_INFO_UNIT_NO_ACTION_POINTS",
            "NOTIF_NOT_ENOUGH_PEOPLES",
            "NOTIF_TOO_WOUNDED_TO_ATTACK",
            "Progress",
            "ProgressWord",
            "ScoutUnit",
            "Season",
            "SettlerUnit",
            "SizeTxt",
            "SniperUnit",
            "Spider",
            "SPIDERdesc",
            "SPIDERdesc2",
            "SpiderNestName",
            "Summer",
            "TECHDEVELOPED2",
            "TownCenterName",
            "TreesWord",
            "UndiscoveredTile",
            "UNIT_ATTACKING_FROM_DISTANCE_TOO_FAR",
            "UnitsUpkeep",
            "Upkeep1",
            "WatchTower",
            "Water",
            "WelcomeTxt",
            "WelcomeTxtBtn",
            "Winter",
            "workersWord",
            "WOUNDED1",
            "YES",
        };
        return keys;
    }
    // "Tech" + 1..10 + "Title", "Desc" or "Bonus".
    static std::vector<std::string> TchTable() {
        // Returned by value, since these strings are composed at run time and the caller must own
        // them.
        std::vector<std::string> keys;
        // Ten numbers times three parts give 30 keys, from Tech1Title, Tech1Desc and Tech1Bonus up
        // to Tech10Bonus; an eleventh technology needs a higher bound.
        for (int n = 1; n <= 10; ++n)
            for (const char* part : {"Title", "Desc", "Bonus"}) keys.push_back("Tech" + std::to_string(n) + part);
        return keys;
    }
};
