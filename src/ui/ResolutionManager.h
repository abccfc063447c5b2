#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Screen.h"

// The display settings: sets the screen resolution once when made (never above the
// display's own) and answers the options page's questions about full-screen mode. One
// instance lives for the run; a later duplicate removes its own object.
class ResolutionManager : public engine::Component {
public:
    explicit ResolutionManager(int width = 1920, int height = 1080,
                               engine::FullScreenMode mode = engine::FullScreenMode::FullScreenWindow)
        : desiredWidth(width), desiredHeight(height), fullscreenMode(mode) {
        runsEachFrame = false;
    }

    int desiredWidth = 1920;
    int desiredHeight = 1080;
    engine::FullScreenMode fullscreenMode = engine::FullScreenMode::FullScreenWindow;
    static ResolutionManager* instance;

    void OnCreated() override;
    void OnDestroyed() override;

    void ApplyResolution();
    static void SetResolution(int width, int height, engine::FullScreenMode mode);
    static bool IsFullScreen();
    // This build, like the phone it was made for, cannot switch: it only says so.
    static void ToggleFullscreen();
    static void SetWindowed();
    static std::string GetCurrentResolutionString();
    static bool ShouldShowFullscreenOptions() { return false; }
};
