#pragma once

#include "engine/Component.h"

// The storefront's connection. This build has none: it is never initialised.
class SteamManager : public engine::Component {
public:
    SteamManager() { runsEachFrame = false; }

    static SteamManager* s_instance;
    static bool IsInitialized;

    static void EnsureSteamManagerExists();

    void OnCreated() override;
    void OnDestroyed() override;
};
