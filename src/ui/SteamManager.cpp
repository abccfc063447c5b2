/*
 * Holds a single kept component and a flag that is only ever set to false here, so code that tests
 * IsInitialized takes its path without the storefront.
 */
#include "ui/SteamManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"

SteamManager* SteamManager::s_instance = nullptr;
bool SteamManager::IsInitialized = false;

static const engine::StaticReset steamReset([] {
    SteamManager::s_instance = nullptr;
    SteamManager::IsInitialized = false;
});

// Makes no object, so s_instance can still be null afterwards.
void SteamManager::EnsureSteamManagerExists() {
    IsInitialized = false;
    engine::Log::Info("[Steam] Steam disabled on this platform (Android)");
}

void SteamManager::OnCreated() {
    // The first component stays registered; a later one removes its own object.
    if (s_instance && s_instance != this) {
        engine::Destroy(Owner());
        return;
    }
    s_instance = this;
    Owner()->MakePersistent();
}

void SteamManager::OnDestroyed() {
    if (s_instance == this) s_instance = nullptr;
}
