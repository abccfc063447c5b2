#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

// The store behind the scene tree: owns every object, resolves ids, keeps the name
// index and the frame list. Internal to the engine; the game uses Object's API.
class World {
public:
    static World& Get();

    Object* Create(std::string name, Object* parent);
    void Destroy(Object* object);
    bool IsAlive(uint64_t id) const { return objects.count(id) != 0; }
    Object* Find(std::string_view nameOrPath) const;
    std::vector<Object*> FindAllNamed(std::string_view name) const;
    std::vector<Object*> Roots() const;

    // Runs start and frame hooks for this frame.
    void RunFrameHooks();
    // Frees destroyed objects.
    void CollectGarbage();
    // Destroys every object not marked persistent (or all of them), freeing at once.
    void UnloadScene(bool includePersistent);

    size_t LiveCount() const { return objects.size(); }
    uint64_t revision = 1;
    uint64_t layoutRevision = 1;

    // Internal to the engine.
    void UpdateEnabledState(Component* c);
    void SetRunsEachFrame(Component* c, bool value);

private:
    friend class Object;
    friend class BuildScope;

    void IndexName(Object* o);
    void UnindexName(Object* o);
    void RegisterComponent(Component* c);
    void NotifyCreated(Component* c);
    void DestroyRecursive(Object* o);
    void RemoveRoot(Object* o);
    bool PathMatches(const Object* o, const std::vector<std::string_view>& parts, bool absolute) const;
    std::vector<int> PreOrderKey(const Object* o) const;

    uint64_t nextId = 1;
    uint64_t nextSequence = 1;
    std::unordered_map<uint64_t, std::unique_ptr<Object>> objects;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<Object*> roots;             // scene roots, creation order
    std::vector<Object*> persistentRoots;   // survive scene loads
    std::unordered_map<std::string, std::vector<Object*>> nameIndex;
    std::map<int, std::vector<Component*>> frameLists;  // by FrameOrder, creation order
    bool frameListsDirty = false;
    int buildDepth = 0;
    std::vector<Component*> pendingCreated;
};

}  // namespace engine
