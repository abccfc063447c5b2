/*
 * Keeps a single achievement component that callers reach through Instance, which makes it on
 * first use. Unlock requests end in the log and change no state.
 */
#include "ui/SteamAchievementManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"

SteamAchievementManager* SteamAchievementManager::s_instance = nullptr;

static const engine::StaticReset achievementReset([] { SteamAchievementManager::s_instance = nullptr; });

SteamAchievementManager* SteamAchievementManager::Instance() {
    // AddComponent's result is not used: s_instance is set in OnCreated, which must therefore have
    // run before the return below.
    if (!s_instance) engine::CreateObject("SteamAchievementManager")->AddComponent<SteamAchievementManager>();
    return s_instance;
}

void SteamAchievementManager::OnCreated() {
    if (s_instance && s_instance != this) {
        engine::Destroy(Owner());
        return;
    }
    s_instance = this;
    Owner()->MakePersistent();
}

void SteamAchievementManager::OnDestroyed() {
    // A removed duplicate must not clear the pointer to the live instance.
    if (s_instance == this) s_instance = nullptr;
}

void SteamAchievementManager::UnlockAchievement(const std::string& achievementID) {
    engine::Log::Info("[Achievement] Achievements disabled on Android: " + achievementID);
}
