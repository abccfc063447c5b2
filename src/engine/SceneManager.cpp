/*
 * Keeps scene builders by name and swaps scenes, either at once or by noting a request that
 * ApplyPendingLoad carries out later. Both ways go through LoadNow, which unloads the old scene
 * before the builder runs.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

namespace {
struct SceneState {
    std::map<std::string, std::function<void()>, std::less<>> builders;
    std::string current;
    std::string pending;
    bool hasPending = false;
};
SceneState& State() {
    static SceneState state;
    return state;
}
}  // namespace

bool SceneManager::Register(const std::string& name, std::function<void()> builder) {
    State().builders[name] = std::move(builder);
    return true;
}

bool SceneManager::Has(std::string_view name) { return State().builders.find(name) != State().builders.end(); }

void SceneManager::Load(std::string_view name) {
    // One request is held at a time, so the last Load before it is applied wins.
    State().pending = std::string(name);
    State().hasPending = true;
}

bool SceneManager::LoadNow(std::string_view name) {
    auto& s = State();
    auto it = s.builders.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the present scene standing.
    if (it == s.builders.end()) {
        Log::Error("Scene not found: " + std::string(name));
        return false;
    }
    World::Get().UnloadScene(false);
    s.current = std::string(name);
    BuildScope scope;
    it->second();
    return true;
}

bool SceneManager::HasPendingLoad() { return State().hasPending; }

bool SceneManager::ApplyPendingLoad() {
    auto& s = State();
    if (!s.hasPending) return false;
    // Cleared, and the name copied, before loading, so a Load made by the builder stays pending
    // for the next call.
    s.hasPending = false;
    std::string name = s.pending;
    LoadNow(name);
    return true;
}

const std::string& SceneManager::CurrentName() { return State().current; }

void SceneManager::UnloadEverything() {
    World::Get().UnloadScene(true);
    State().current.clear();
    State().hasPending = false;
}

}  // namespace engine
