/*
 * Offers the achievement interface with stand-alone answers, so callers can unlock and query
 * without checking for a storefront. Nothing is remembered between calls.
 */
#pragma once

#include <string>

#include "engine/Component.h"

// The storefront's achievements. This build has no storefront: unlocking only logs.
class SteamAchievementManager : public engine::Component {
public:
    // There is no work to do per frame.
    SteamAchievementManager() { runsEachFrame = false; }

    static SteamAchievementManager* s_instance;
    static inline const std::string ACH_VICTORY = "ACH_VICTORY";
    // The constant's name and its text can differ, as here, so pass the constant and do not retype
    // its name as the ID.
    static inline const std::string ACH_UNIT_MASTER = "ACH_CREATE_100_UNITS";
    static inline const std::string ACH_EXPLORER = "ACH_DISCOVER_ALL_HEXES";
    static inline const std::string ACH_TECH_RESEARCHER = "ACH_RESEARCH_ALL_TECH";
    static inline const std::string ACH_WEALTHY = "ACH_GATHER_1000_RESOURCES";
    static inline const std::string ACH_BUILD_FIRST_CITY = "ACH_BUILD_FIRST_CITY";

    // Makes the one instance on a kept object "SteamAchievementManager" when none lives.
    static SteamAchievementManager* Instance();

    void OnCreated() override;
    void OnStart() override { CacheAllAchievements(); }
    void OnDestroyed() override;

    void CacheAllAchievements() {}
    void UnlockAchievement(const std::string& achievementID);
    // Stays false even after UnlockAchievement was called with the same ID.
    bool IsAchievementUnlocked(const std::string& achievementID) const { return false; }
    // The ID itself serves as the display name, so the result is empty only for an empty ID.
    std::string GetAchievementDisplayName(const std::string& achievementID) const { return achievementID; }
    std::string GetAchievementDescription(const std::string& achievementID) const { return ""; }
};
