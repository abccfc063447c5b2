#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A node of the scene tree: a name, an active flag, a parent with ordered children,
// a transform (position with z for depth, rotation about z in degrees, scale) and
// components. Objects are made with CreateObject or Instantiate and removed with Destroy.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t Id() const { return id; }
    bool IsAlive() const { return !dead; }

    const std::string& Name() const { return name; }
    void SetName(std::string newName);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Object* Parent() const { return parent; }
    const std::vector<Object*>& Children() const { return children; }
    Object* Root();
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    // Re-parents and appends as the last child. Local values are kept unless
    // keepWorldPosition asks to keep the world position instead. nullptr makes it a root.
    void SetParent(Object* newParent, bool keepWorldPosition = false);
    bool IsDescendantOf(const Object* ancestor) const;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float LocalRotation() const { return localRotation; }  // degrees about z
    void SetLocalRotation(float degrees);
    float Rotation() const;
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // Finds a component of type T (or derived from T) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->dead)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (!c->dead)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object and its descendants in depth-first pre-order, sibling order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(this, includeInactive, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Object* child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Exact relative path through direct children ("Main/T1"); finds hidden children.
    Object* FindChild(std::string_view path) const;

    // Keeps this root object (and its subtree) alive across scene loads.
    void MakePersistent();
    bool IsPersistent() const { return persistent; }

    // Whether the UI layout reads this object: it, or its parent, carries a rectangle,
    // list or canvas.
    bool LayoutWatched() const { return layoutNode || (parent && parent->layoutNode); }

private:
    friend class World;
    Object() = default;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void TransformChanged();

    template <class T>
    static void CollectInChildren(const Object* o, bool includeInactive, std::vector<T*>& found) {
        if (!includeInactive && !o->activeInHierarchy) return;
        for (const auto& c : o->components)
            if (!c->dead)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Object* child : o->children) CollectInChildren<T>(child, includeInactive, found);
    }

    uint64_t id = 0;
    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool dead = false;
    bool persistent = false;
    Object* parent = nullptr;
    std::vector<Object*> children;
    std::vector<std::unique_ptr<Component>> components;
    Vector3 localPosition;
    float localRotation = 0.0f;
    Vector3 localScale{1, 1, 1};
    size_t nameSlot = 0;
    // Carries a component the UI layout reads.
    bool layoutNode = false;
};

// Makes a new active object in the current scene (under parent when given).
Object* CreateObject(std::string name, Object* parent = nullptr);
// The object is dead at once (handles read empty, no hooks, not drawn, not found);
// its memory goes at the end of the frame. Children go with it.
void Destroy(Object* object);
// Scene lookup: a name or "A/B/C" path; finds only objects active in hierarchy.
// "A/B/C" matches an object C whose parent is B and grandparent A (A anywhere in the
// tree; a leading "/" makes A a root). The first match in depth-first pre-order wins.
Object* Find(std::string_view nameOrPath);
// Every live object with this exact name (any active state), unordered.
std::vector<Object*> FindAllNamed(std::string_view name);
// Root objects of the current scene and the persistent ones, in order.
std::vector<Object*> RootObjects();
// A counter that moves whenever anything that changes the drawn picture changes
// (transforms, active flags, renderer state), so drawing can cache still layers.
uint64_t SceneRevision();
void MarkSceneChanged();
// A counter that moves whenever something the UI layout reads may have changed: an
// object with a layout component moved, turned active or inactive, was made, re-parented
// or destroyed (or a child of one was), or a layout component's own values changed.
uint64_t LayoutRevision();
void MarkLayoutChanged();
// Called with an object whose transform or parent changed (its descendants moved with
// it), so the renderer can keep world bounds cached. One listener; nullptr for none.
void SetTransformListener(void (*listener)(Object* moved));
// Number of live objects (for tests and benchmarks).
size_t LiveObjectCount();

// Creation hooks of components added inside a build scope wait until the outermost
// scope closes, so builders can finish the whole tree (and set fields) first.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
