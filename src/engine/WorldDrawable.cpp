#include "engine/WorldDrawable.h"

#include <cmath>

#include "engine/Object.h"

namespace engine {

namespace {
WorldDrawable::Registry& Store() {
    static WorldDrawable::Registry registry;
    return registry;
}

// A 2D affine transform with depth, composed as the scene tree does, carrying the summed
// rotation and the product of scales alongside.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
    float rotation = 0;
    Vector3 scale{1, 1, 1};
};

Affine LocalAffine(const Object* o) {
    Affine m;
    Vector3 p = o->LocalPosition(), s = o->LocalScale();
    float rot = o->LocalRotation();
    float cs = 1.0f, sn = 0.0f;
    if (rot != 0.0f) {
        cs = std::cos(rot * DegToRad);
        sn = std::sin(rot * DegToRad);
    }
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    m.sz = s.z;
    m.rotation = rot;
    m.scale = s;
    return m;
}

Affine Compose(const Affine& p, const Affine& l) {
    Affine m;
    m.a = p.a * l.a + p.c * l.b;
    m.b = p.b * l.a + p.d * l.b;
    m.c = p.a * l.c + p.c * l.d;
    m.d = p.b * l.c + p.d * l.d;
    m.tx = p.a * l.tx + p.c * l.ty + p.tx;
    m.ty = p.b * l.tx + p.d * l.ty + p.ty;
    m.tz = p.tz + p.sz * l.tz;
    m.sz = p.sz * l.sz;
    m.rotation = p.rotation + l.rotation;
    m.scale = {p.scale.x * l.scale.x, p.scale.y * l.scale.y, p.scale.z * l.scale.z};
    return m;
}

Affine WorldAffine(const Object* o) {
    Affine local = LocalAffine(o);
    return o->Parent() ? Compose(WorldAffine(o->Parent()), local) : local;
}

// Siblings usually sit next to each other in the registry (a template's pieces are made
// together), so the parent's transform is kept from one entry to the next.
struct PoseMaker {
    const Object* lastParent = nullptr;
    Affine parentAffine;

    WorldDrawable::Pose Of(const Object* o) {
        Affine m = LocalAffine(o);
        if (const Object* parent = o->Parent()) {
            if (parent != lastParent) {
                parentAffine = WorldAffine(parent);
                lastParent = parent;
            }
            m = Compose(parentAffine, m);
        }
        return {{m.tx, m.ty, m.tz}, m.rotation, m.scale};
    }
};

// An object moved: every drawable on it and below it has stale bounds.
void OnMoved(Object* moved) {
    if (Store().drawables.empty()) return;
    std::vector<Object*> stack{moved};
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
    Registry& r = Store();
    slot = r.drawables.size();
    r.drawables.push_back(this);
    r.bounds.push_back({});
    r.poses.push_back({});
    r.flags.push_back(Registry::Stale);
    r.anyStale = true;
}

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
        r.flags[i] = has ? Registry::HasBounds : 0;
    }
}

WorldDrawable::Pose WorldDrawable::CurrentPose() const {
    if (!Owner()) return {};
    return PoseMaker().Of(Owner());
}

namespace {
const bool listening = (SetTransformListener(&OnMoved), true);
}  // namespace

}  // namespace engine
