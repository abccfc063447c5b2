/*
 * Holds the scene: objects in a map by id, linked to parents, children, root lists and a name
 * index by plain pointers. Attaching a component registers it with the World, which calls its
 * creation, enable, frame and destroy hooks. Destroy unlinks an object at once but only moves it
 * to a graveyard, and CollectGarbage frees it later, so code still running in a hook can read it.
 * Changes raise the scene or layout revision, by which others can tell that something moved on.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Affine.h"
#include "engine/Handle.h"
#include "engine/Log.h"

namespace engine {

World& World::Get() {
    // Never destroyed, like the registries its objects reach (see ProcessWide).
    static World* const world = new World();
    return *world;
}

// Id 0 stands for no object and is answered without a lookup.
bool IsObjectAlive(uint64_t id) { return id != 0 && World::Get().IsAlive(id); }

// ---- Object ---------------------------------------------------------------------

Object::~Object() = default;

void Object::SetName(std::string newName) {
    if (newName == name) return;
    World& w = World::Get();
    // The index entry is found through the current name, so it must go before the name changes. A
    // dead object has already left the index and must not return to it.
    if (!dead) w.UnindexName(this);
    name = std::move(newName);
    if (!dead) w.IndexName(this);
}

void Object::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
    MarkSceneChanged();
    if (LayoutWatched()) MarkLayoutChanged();
}

// Active means that the object and all its ancestors are switched on. The new value is stored
// before the components are told, since UpdateEnabledState reads it. A child switched off itself
// stays inactive when its parent comes back.
void Object::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf;
    bool changed = now != activeInHierarchy;
    activeInHierarchy = now;
    if (changed)
        for (auto& c : components) World::Get().UpdateEnabledState(c.get());
    for (Object* child : children) child->RefreshActiveInHierarchy(activeInHierarchy);
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent) o = o->parent;
    return o;
}

int Object::SiblingIndex() const {
    const std::vector<Object*>* list = nullptr;
    if (parent)
        list = &parent->children;
    else
        list = persistent ? &World::Get().persistentRoots : &World::Get().roots;
    auto it = std::find(list->begin(), list->end(), this);
    // -1 when the object is in no list, as after Destroy has unlinked it.
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

// Any index past the end is clamped to the last place.
void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>* list = parent ? &parent->children : (persistent ? &World::Get().persistentRoots : &World::Get().roots);
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // The range is taken after the removal, so the index is the final position: moving A to 1 in
    // A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    MarkSceneChanged();
    if (LayoutWatched()) MarkLayoutChanged();
}

// The walk starts at the parent, so an object does not count as its own descendant.
bool Object::IsDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent; o; o = o->parent)
        if (o == ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    if (dead) return;
    // A cycle would make every walk up the parents or down the children endless.
    if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
        Log::Error("Cannot make an object a child of itself or of its descendant: " + name);
        return;
    }
    // Read before the links change, because it is computed through the old parent.
    Vector3 world = Position();
    World& w = World::Get();
    // Checked against the old place and the new parent, as leaving a layout matters as much as
    // joining one.
    if (LayoutWatched() || (newParent && newParent->layoutNode)) MarkLayoutChanged();
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        // RemoveRoot picks the list by the persistent flag, so it must run before that flag is
        // taken over from the new parent.
        w.RemoveRoot(this);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        persistent = parent->persistent;
    } else {
        (persistent ? w.persistentRoots : w.roots).push_back(this);
    }
    // Only the position is kept; local rotation and scale stay as they are and now act under the
    // new parent.
    if (keepWorldPosition) SetPosition(world);
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
    TransformChanged();
}

void Object::SetLocalPosition(Vector3 position) {
    localPosition = position;
    TransformChanged();
}


Vector3 Object::Position() const {
    if (!parent) return localPosition;
    return Affine::World(*parent).Apply(localPosition);
}

void Object::SetPosition(Vector3 position) {
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    SetLocalPosition(parent->InverseTransformPoint(position));
}

void Object::SetLocalRotation(float degrees) {
    localRotation = degrees;
    TransformChanged();
}

float Object::Rotation() const {
    float r = 0;
    for (const Object* o = this; o; o = o->parent) r += o->localRotation;
    // A plain sum of degrees, not wrapped: 270 under 180 gives 450.
    return r;
}

void Object::SetLocalScale(Vector3 scale) {
    localScale = scale;
    TransformChanged();
}

// Multiplies the scales axis by axis and ignores rotation, so under turned ancestors with uneven
// scale it is not the exact world scale.
Vector3 Object::LossyScale() const {
    Vector3 s = localScale;
    for (const Object* o = parent; o; o = o->parent) s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

Vector3 Object::TransformPoint(Vector3 local) const { return Affine::World(*this).Apply(local); }

// Undoes the world transform: subtract the translation, then apply the inverse of the 2 × 2 part.
// With a = d = 2, b = c = 0 and tx = 10, world x 14 gives 2 · 4 / 4 = 2.
Vector3 Object::InverseTransformPoint(Vector3 world) const {
    Affine m = Affine::World(*this);
    float det = m.a * m.d - m.b * m.c;
    // A scale of zero cannot be undone; the result is then the origin, and SetPosition puts the
    // child at its parent's origin.
    if (det == 0.0f || m.sz == 0.0f) return {};
    float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, (world.z - m.tz) / m.sz};
}

namespace {
void (*transformListener)(Object*) = nullptr;
}  // namespace

// There is one slot: a new listener replaces the last, and null switches the calls off.
void SetTransformListener(void (*listener)(Object*)) { transformListener = listener; }

void Object::TransformChanged() {
    MarkSceneChanged();
    if (layoutNode) MarkLayoutChanged();
    // Called for the object that was changed itself, not for the descendants that move along with
    // it.
    if (transformListener) transformListener(this);
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set and the component stored before registering, because RegisterComponent may
    // run OnCreated at once and that hook may use both.
    c->owner = this;
    // Once set, the mark stays on the object, so attaching further components of any kind counts
    // as a layout change too.
    if (c->AffectsLayout()) layoutNode = true;
    if (layoutNode) MarkLayoutChanged();
    components.push_back(std::move(component));
    World::Get().RegisterComponent(c);
}

// Follows a path such as "A/B" one level per part, taking the first child with each name. There is
// no backtracking: if the first A has no B, a second A is not tried. Inactive children are found
// as well.
Object* Object::FindChild(std::string_view path) const {
    const Object* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Object* next = nullptr;
        for (Object* child : current->children)
            if (child->name == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(current);
}

void Object::MakePersistent() {
    if (parent) {
        Log::Warning("Only root objects can be kept across scene loads: " + name);
        return;
    }
    if (persistent) return;
    World& w = World::Get();
    // Must come before the flag is set, since RemoveRoot looks in the list that the flag names.
    w.RemoveRoot(this);
    persistent = true;
    w.persistentRoots.push_back(this);
    // The whole subtree takes the flag, because SetParent and Create read it from the direct
    // parent.
    std::vector<Object*> stack(children.begin(), children.end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->persistent = true;
        stack.insert(stack.end(), o->children.begin(), o->children.end());
    }
}

// ---- Component ------------------------------------------------------------------

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    World::Get().UpdateEnabledState(this);
    MarkSceneChanged();
    if (owner && owner->LayoutWatched()) MarkLayoutChanged();
}

void Component::SetRunsEachFrame(bool value) { World::Get().SetRunsEachFrame(this, value); }

bool Component::IsActiveAndEnabled() const { return !dead && enabled && owner && owner->ActiveInHierarchy(); }

// ---- World ----------------------------------------------------------------------

Object* World::Create(std::string name, Object* parent) {
    // A child of a destroyed object would be an orphan root no path leads to.
    if (parent && parent->dead) {
        Log::Error("Cannot create \"" + name + "\" under the destroyed object \"" + parent->name + "\"");
        return nullptr;
    }
    auto object = std::unique_ptr<Object>(new Object());
    Object* o = object.get();
    o->id = nextId++;
    o->name = std::move(name);
    // The map owns the object from here on; the name index, parent and root lists hold plain
    // pointers to it.
    objects.emplace(o->id, std::move(object));
    IndexName(o);
    if (parent) {
        o->parent = parent;
        o->persistent = parent->persistent;
        parent->children.push_back(o);
        // Taken from the parent at birth, so components attached later start with the right state.
        o->activeInHierarchy = parent->activeInHierarchy;
        if (parent->layoutNode) MarkLayoutChanged();
    } else {
        roots.push_back(o);
    }
    MarkSceneChanged();
    return o;
}

void World::IndexName(Object* o) {
    auto& list = nameIndex[o->name];
    // Each object remembers its slot in the list for its name, so that UnindexName needs no
    // search.
    o->nameSlot = list.size();
    list.push_back(o);
}

void World::UnindexName(Object* o) {
    auto it = nameIndex.find(o->name);
    if (it == nameIndex.end()) return;
    auto& list = it->second;
    if (o->nameSlot < list.size() && list[o->nameSlot] == o) {
        // The last entry fills the gap: removing a from a, b, c leaves c, b. The order in a list
        // therefore says nothing about the tree, which is why Find compares positions.
        list[o->nameSlot] = list.back();
        list[o->nameSlot]->nameSlot = o->nameSlot;
        list.pop_back();
    }
    if (list.empty()) nameIndex.erase(it);
}

void World::RegisterComponent(Component* c) {
    // Numbers only grow, so appending keeps each frame list sorted by them, as the binary search
    // in SetRunsEachFrame requires.
    c->sequence = nextSequence++;
    if (c->runsEachFrame) {
        frameLists[c->FrameOrder()].push_back(c);
        c->inFrameList = true;
    }
    // Inside a BuildScope the hooks wait until the outermost scope ends, when the objects are
    // fully put together.
    if (buildDepth > 0)
        pendingCreated.push_back(c);
    else
        NotifyCreated(c);
}

void World::NotifyCreated(Component* c) {
    if (c->dead || c->created) return;
    // Set before the hook, so OnCreated runs once at most and enable changes made inside it
    // already count.
    c->created = true;
    c->OnCreated();
    UpdateEnabledState(c);
}

void World::UpdateEnabledState(Component* c) {
    if (!c->created || c->dead) return;
    bool shouldBeOn = c->enabled && c->owner && c->owner->activeInHierarchy;
    // Comparing with the last state told makes OnEnabled and OnDisabled alternate, however often
    // this is called. The flag is stored before the hook, so a nested call sees the new state.
    if (shouldBeOn == c->enableNotified) return;
    c->enableNotified = shouldBeOn;
    if (shouldBeOn)
        c->OnEnabled();
    else
        c->OnDisabled();
}

void World::RemoveRoot(Object* o) {
    auto& list = o->persistent ? persistentRoots : roots;
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
}

void World::Destroy(Object* object) {
    if (!object || object->dead) return;
    if (object->LayoutWatched()) MarkLayoutChanged();
    if (object->parent) {
        auto& siblings = object->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    } else {
        RemoveRoot(object);
    }
    // The root of the subtree is unlinked first; its descendants stay linked among themselves
    // while their hooks run.
    DestroyRecursive(object);
    MarkSceneChanged();
}

void World::DestroyRecursive(Object* o) {
    // Marked first, so that a hook destroying this object again returns at once and Create refuses
    // new children under it.
    o->dead = true;
    // Hooks may destroy other objects (a sibling, a child) or add components, so the
    // walks go by index and over a copy of the children, skipping whatever died meanwhile.
    for (size_t i = 0; i < o->components.size(); ++i) {
        Component* c = o->components[i].get();
        if (c->enableNotified) {
            c->enableNotified = false;
            c->OnDisabled();
        }
    }
    // A second pass, so no component is destroyed before its siblings have had their OnDisabled.
    for (size_t i = 0; i < o->components.size(); ++i) {
        Component* c = o->components[i].get();
        if (c->dead) continue;
        // A component still waiting in a BuildScope never had OnCreated, so it gets no
        // OnDestroyed; being dead, it is then skipped by NotifyCreated.
        if (c->created) c->OnDestroyed();
        c->dead = true;
        frameListsDirty = true;
    }
    std::vector<Object*> children = o->children;
    // The parent is compared as well, because a hook may have moved the child elsewhere, where it
    // lives on.
    for (Object* child : children)
        if (!child->dead && child->parent == o) DestroyRecursive(child);
    UnindexName(o);
    auto it = objects.find(o->id);
    if (it != objects.end()) {
        // Ownership passes to the graveyard, which keeps plain pointers to the object readable
        // until CollectGarbage.
        graveyard.push_back(std::move(it->second));
        objects.erase(it);
    }
}

void World::SetRunsEachFrame(Component* c, bool value) {
    if (!c || c->dead || c->runsEachFrame == value) return;
    c->runsEachFrame = value;
    if (!value) {
        // Left in the list until the end of the frame, skipped meanwhile.
        frameListsDirty = true;
        return;
    }
    // Switched off and on again before the lists were swept: the old entry still stands, and a
    // second would run OnFrame twice.
    if (c->inFrameList) return;
    // The lists stay in creation order, so a returning component keeps its turn.
    auto& list = frameLists[c->FrameOrder()];
    auto at = std::lower_bound(list.begin(), list.end(), c->sequence,
                               [](const Component* other, uint64_t sequence) { return other->sequence < sequence; });
    list.insert(at, c);
    c->inFrameList = true;
}

void World::CollectGarbage() {
    // The lists are swept before the graveyard is emptied, because the test reads components that
    // the graveyard still owns. Afterwards, pointers to destroyed objects are no longer valid.
    if (frameListsDirty) {
        for (auto& [order, list] : frameLists)
            std::erase_if(list, [](Component* c) {
                if (!c->dead && c->runsEachFrame) return false;
                c->inFrameList = false;
                return true;
            });
        frameListsDirty = false;
    }
    graveyard.clear();
}

void World::UnloadScene(bool includePersistent) {
    // A copy, since Destroy takes entries out of the root lists. A root that a hook destroyed
    // meanwhile is still in memory and is passed over as dead.
    std::vector<Object*> doomed = roots;
    if (includePersistent) doomed.insert(doomed.end(), persistentRoots.begin(), persistentRoots.end());
    for (Object* o : doomed) Destroy(o);
    CollectGarbage();
}

std::vector<Object*> World::Roots() const {
    std::vector<Object*> all = persistentRoots;
    all.insert(all.end(), roots.begin(), roots.end());
    return all;
}

void World::RunFrameHooks() {
    for (auto& [order, list] : frameLists) {
        // Hooks may add components to this list, which would upset a direct walk. Newcomers to the
        // same list wait for the next call.
        std::vector<Component*> snapshot = list;
        for (Component* c : snapshot) {
            // Checked right before each call, as an earlier hook may have destroyed, disabled or
            // deactivated this component.
            if (c->dead || !c->runsEachFrame || !c->created || !c->enabled || !c->owner->activeInHierarchy) continue;
            if (!c->started) {
                c->started = true;
                c->OnStart();
                // OnStart may itself end or switch off the component, and then OnFrame must not
                // follow.
                if (c->dead || !c->enabled || !c->owner->activeInHierarchy) continue;
            }
            c->OnFrame();
        }
    }
}

namespace {
// Always gives at least one part, and empty ones are kept: "A/" gives "A" and "".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}
}  // namespace

// Compares from the leaf upwards. After the loop, current is the object matching the first part,
// which for an absolute path must be a root.
bool World::PathMatches(const Object* o, const std::vector<std::string_view>& parts, bool absolute) const {
    const Object* current = o;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!current || current->name != parts[i]) return false;
        if (i > 0) current = current->parent;
    }
    return !absolute || current->parent == nullptr;
}

// Sibling positions from the root down, so comparing two keys gives the order of a walk through
// the tree, parents first. Ordinary roots count after the persistent ones: with two of those, the
// second child of the first ordinary root has the key 2, 1.
std::vector<int> World::PreOrderKey(const Object* o) const {
    std::vector<int> key;
    for (const Object* c = o; c; c = c->parent) key.push_back(c->SiblingIndex());
    const Object* root = o;
    while (root->parent) root = root->parent;
    if (!root->persistent) key.back() += static_cast<int>(persistentRoots.size());
    std::reverse(key.begin(), key.end());
    return key;
}

// Returns the active object that comes first in the tree among those matching. A leading slash
// ties the path to a root; otherwise it may begin at any depth. Candidates come from the index by
// the last name, so the tree is not searched as a whole.
Object* World::Find(std::string_view nameOrPath) const {
    bool absolute = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (absolute) nameOrPath.remove_prefix(1);
    if (nameOrPath.empty()) return nullptr;
    std::vector<std::string_view> parts = SplitPath(nameOrPath);
    auto it = nameIndex.find(std::string(parts.back()));
    if (it == nameIndex.end()) return nullptr;
    const std::vector<Object*>* candidates = &it->second;
    // A shared leaf name ("WorkerBackground0" under every building) is narrowed from the
    // path's first, rarer name instead: walk down from each of its objects.
    std::vector<Object*> narrowed;
    if (parts.size() > 1 && candidates->size() > 8) {
        auto first = nameIndex.find(std::string(parts.front()));
        // If no object has the first name, no path can match.
        if (first == nameIndex.end()) return nullptr;
        // Walking down pays only if fewer objects carry the first name than the last. Both ways
        // end in the same checks below.
        if (first->second.size() < candidates->size()) {
            std::vector<Object*> level = first->second;
            for (size_t i = 1; i < parts.size() && !level.empty(); ++i) {
                std::vector<Object*> next;
                for (Object* o : level)
                    for (Object* child : o->children)
                        if (child->name == parts[i]) next.push_back(child);
                level.swap(next);
            }
            narrowed.swap(level);
            candidates = &narrowed;
        }
    }
    Object* best = nullptr;
    std::vector<int> bestKey;
    for (Object* candidate : *candidates) {
        if (!candidate->activeInHierarchy || !PathMatches(candidate, parts, absolute)) continue;
        if (!best) {
            best = candidate;
            continue;
        }
        // Keys are built only once a second match turns up, so a unique name costs none.
        if (bestKey.empty()) bestKey = PreOrderKey(best);
        std::vector<int> key = PreOrderKey(candidate);
        if (key < bestKey) {
            best = candidate;
            bestKey = std::move(key);
        }
    }
    return best;
}

// Includes inactive objects, in the order of the index, which is not that of the tree.
std::vector<Object*> World::FindAllNamed(std::string_view name) const {
    auto it = nameIndex.find(std::string(name));
    if (it == nameIndex.end()) return {};
    return it->second;
}

// ---- free functions ---------------------------------------------------------------

Object* CreateObject(std::string name, Object* parent) { return World::Get().Create(std::move(name), parent); }
void Destroy(Object* object) { World::Get().Destroy(object); }
Object* Find(std::string_view nameOrPath) { return World::Get().Find(nameOrPath); }
std::vector<Object*> FindAllNamed(std::string_view name) { return World::Get().FindAllNamed(name); }
std::vector<Object*> RootObjects() { return World::Get().Roots(); }
uint64_t SceneRevision() { return World::Get().revision; }
// Each mark adds one, so a value that differs from an earlier reading means something was marked
// in between.
void MarkSceneChanged() { ++World::Get().revision; }
uint64_t LayoutRevision() { return World::Get().layoutRevision; }
void MarkLayoutChanged() { ++World::Get().layoutRevision; }
size_t LiveObjectCount() { return World::Get().LiveCount(); }

BuildScope::BuildScope() { ++World::Get().buildDepth; }
BuildScope::~BuildScope() {
    World& w = World::Get();
    // Scopes nest, and only the end of the outermost sends the notices.
    if (--w.buildDepth > 0) return;
    // Hooks may add more components; those are notified at once (depth is 0 now).
    std::vector<Component*> pending;
    // Taken out of the World first, so a scope opened by a hook starts with an empty list and does
    // not disturb this loop.
    pending.swap(w.pendingCreated);
    for (Component* c : pending) w.NotifyCreated(c);
}

}  // namespace engine
