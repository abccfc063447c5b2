/*
 * Keeps the live drawables in parallel arrays, each entry with a cached pose and bounds.
 * Constructors append an entry and destructors swap-remove it. Moves reported to OnMoved only mark
 * entries stale, and RefreshStale does the recomputing, so it has to run before the arrays from
 * All are read as current. Look stamps are a separate track: the setters here take a new stamp and
 * leave the bounds alone.
 */
#include "engine/WorldDrawable.h"

#include "engine/Affine.h"
#include "engine/Object.h"
#include "engine/StaticState.h"

namespace engine {

namespace {
WorldDrawable::Registry& Store() {
    return ProcessWide<WorldDrawable::Registry>();
}

// One counter serves all drawables, so no two share a stamp. The first one handed out is 1.
uint64_t NextLookStamp() {
    static uint64_t counter = 0;
    return ++counter;
}

// Siblings usually sit next to each other in the registry (a template's pieces are made
// together), so the parent's transform is kept from one entry to the next.
struct PoseMaker {
    // Good for one pass only: a parent that moves later would leave parentAffine out of date, so
    // RefreshStale and CurrentPose each make a fresh PoseMaker.
    const Object* lastParent = nullptr;
    Affine parentAffine;

    WorldDrawable::Pose Of(const Object* o) {
        Affine m = Affine::Local(*o);
        if (const Object* parent = o->Parent()) {
            if (parent != lastParent) {
                parentAffine = Affine::World(*parent);
                lastParent = parent;
            }
            m = Affine::Compose(parentAffine, m);
        }
        return {{m.tx, m.ty, m.tz}, m.rotation, m.scale};
    }
};

// An object moved: every drawable on it and below it has stale bounds.
void OnMoved(Object* moved) {
    if (Store().drawables.empty()) return;
    // Kept between calls: moves come by the thousand a frame (clouds), each a small walk.
    static std::vector<Object*> stack;
    stack.clear();
    stack.push_back(moved);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->Components())
            if (auto* d = dynamic_cast<WorldDrawable*>(c.get())) d->MarkBoundsStale();
        stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
}
}  // namespace

WorldDrawable::WorldDrawable() {
    runsEachFrame = false;
    lookStamp = NextLookStamp();
    Registry& r = Store();
    slot = r.drawables.size();
    r.drawables.push_back(this);
    r.bounds.push_back({});
    r.poses.push_back({});
    r.flags.push_back(Registry::Stale);
    r.anyStale = true;
}

// The last entry moves into the freed slot and learns its new index, so removal takes constant
// time and the arrays stay parallel. With five entries, removing slot 1 puts entry 4 there, so a
// registry index must not be kept across a destruction.
WorldDrawable::~WorldDrawable() {
    Registry& r = Store();
    if (slot >= r.drawables.size() || r.drawables[slot] != this) return;
    size_t last = r.drawables.size() - 1;
    if (slot != last) {
        r.drawables[slot] = r.drawables[last];
        r.bounds[slot] = r.bounds[last];
        r.poses[slot] = r.poses[last];
        r.flags[slot] = r.flags[last];
        r.drawables[slot]->slot = slot;
    }
    r.drawables.pop_back();
    r.bounds.pop_back();
    r.poses.pop_back();
    r.flags.pop_back();
}

void WorldDrawable::SetOrder(int value) {
    order = value;
    MarkLookChanged();
}

void WorldDrawable::SetStillLayer(bool value) {
    stillLayer = value;
    MarkLookChanged();
}

void WorldDrawable::SetCoverLayer(bool value) {
    coverLayer = value;
    MarkLookChanged();
}

void WorldDrawable::MarkLookChanged() {
    lookStamp = NextLookStamp();
    MarkSceneChanged();
}

void WorldDrawable::MarkBoundsStale() {
    Registry& r = Store();
    if (slot < r.flags.size() && r.drawables[slot] == this) {
        r.flags[slot] |= Registry::Stale;
        r.anyStale = true;
    }
}

const WorldDrawable::Registry& WorldDrawable::All() { return Store(); }

void WorldDrawable::MarkAllStale() {
    Registry& r = Store();
    for (uint8_t& f : r.flags) f |= Registry::Stale;
    r.anyStale = true;
}

void WorldDrawable::RefreshStale() {
    Registry& r = Store();
    if (!r.anyStale) return;
    // Cleared before the loop so that an entry skipped below can raise it again for the next call.
    r.anyStale = false;
    PoseMaker poses;
    for (size_t i = 0; i < r.drawables.size(); ++i) {
        if (!(r.flags[i] & Registry::Stale)) continue;
        WorldDrawable* d = r.drawables[i];
        if (!d->IsAlive() || !d->Owner()) {
            // Not attached yet (or going): look again next time.
            r.flags[i] = Registry::Stale;
            r.anyStale = true;
            continue;
        }
        r.poses[i] = poses.Of(d->Owner());
        bool has = d->BoundsAt(r.poses[i], r.bounds[i]);
        // Replaces the whole byte, which also clears Stale. Without HasBounds the rectangle in
        // this slot means nothing.
        r.flags[i] = has ? Registry::HasBounds : 0;
    }
}

WorldDrawable::Pose WorldDrawable::CurrentPose() const {
    if (!Owner()) return {};
    return PoseMaker().Of(Owner());
}

namespace {
// Exists for its initialiser: the comma expression installs OnMoved during static initialisation,
// then yields true.
const bool listening = (SetTransformListener(&OnMoved), true);
}  // namespace

}  // namespace engine
