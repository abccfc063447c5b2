/*
 * Keeps one ResolutionManager for the run and hands the engine a screen size held within the
 * display's own. OnCreated registers the first component as the instance and applies its settings,
 * while SetResolution stores new ones in that instance and goes through the same ApplyResolution.
 * The full-screen queries read the engine's screen state, not the stored wishes.
 */
#include "ui/ResolutionManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"

ResolutionManager* ResolutionManager::instance = nullptr;

static const engine::StaticReset resolutionReset([] { ResolutionManager::instance = nullptr; });

void ResolutionManager::OnCreated() {
    // A duplicate leaves before ApplyResolution, so its constructor values never reach the screen.
    if (instance && instance != this) {
        engine::Destroy(Owner());
        return;
    }
    if (!instance) {
        instance = this;
        Owner()->MakePersistent();
    }
    ApplyResolution();
}

void ResolutionManager::OnDestroyed() {
    // The check keeps a dying duplicate from clearing the pointer to the live instance.
    if (instance == this) instance = nullptr;
}

void ResolutionManager::ApplyResolution() {
    const int nativeWidth = engine::Screen::NativeWidth();
    const int nativeHeight = engine::Screen::NativeHeight();
    // Each axis is limited separately: 1920x1080 wanted on a 1600x1200 display gives 1600x1080.
    const int w = desiredWidth < nativeWidth ? desiredWidth : nativeWidth;
    const int h = desiredHeight <= nativeHeight ? desiredHeight : nativeHeight;
    engine::Screen::SetResolution(w, h, fullscreenMode);
    engine::Log::Info("Resolution set to " + std::to_string(w) + "x" + std::to_string(h) +
                      ", fullscreenMode=" + engine::FullScreenModeName(fullscreenMode) + ", native=" +
                      std::to_string(nativeWidth) + "x" + std::to_string(nativeHeight));
}

void ResolutionManager::SetResolution(int width, int height, engine::FullScreenMode mode) {
    // Without an instance the request is dropped, not kept for later.
    if (!instance) return;
    instance->desiredWidth = width;
    instance->desiredHeight = height;
    instance->fullscreenMode = mode;
    instance->ApplyResolution();
}

bool ResolutionManager::IsFullScreen() { return engine::Screen::IsFullScreen(); }

void ResolutionManager::ToggleFullscreen() {
    engine::Log::Warning("Fullscreen toggle nie jest wspierane na Androidzie!");
}

void ResolutionManager::SetWindowed() { engine::Log::Warning("Tryb windowed nie jest wspierany na Androidzie!"); }

std::string ResolutionManager::GetCurrentResolutionString() {
    return std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height()) + " (" +
           (engine::Screen::IsFullScreen() ? "Fullscreen" : "Windowed") + ")";
}
