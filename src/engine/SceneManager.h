#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Scenes are code builders registered by name. A load asked for during a frame
// happens at the end of that frame: every object that is not persistent goes, then
// the builder makes the new scene and the creation hooks of its components run.
class SceneManager {
public:
    // Returns true so it can initialise a static registrar.
    static bool Register(const std::string& name, std::function<void()> builder);
    static bool Has(std::string_view name);

    static void Load(std::string_view name);     // deferred to the end of the frame
    static bool LoadNow(std::string_view name);  // immediately (start-up and tests)
    static bool HasPendingLoad();
    // True when a scene was loaded.
    static bool ApplyPendingLoad();
    static const std::string& CurrentName();

    // Destroys every object, persistent ones included (tests, shutdown).
    static void UnloadEverything();
};

}  // namespace engine
