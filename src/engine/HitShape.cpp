#include "engine/HitShape.h"

#include <cmath>

#include "engine/Object.h"

namespace engine {

namespace {
std::vector<HitShape*>& Registry() {
    static std::vector<HitShape*> shapes;
    return shapes;
}
uint64_t& NextSequence() {
    static uint64_t next = 1;
    return next;
}
}  // namespace

HitShape::HitShape() {
    runsEachFrame = false;
    sequence = NextSequence()++;
    registryIndex = Registry().size();
    Registry().push_back(this);
}

HitShape::~HitShape() {
    auto& shapes = Registry();
    if (registryIndex < shapes.size() && shapes[registryIndex] == this) {
        shapes[registryIndex] = shapes.back();
        shapes[registryIndex]->registryIndex = registryIndex;
        shapes.pop_back();
    }
}

const std::vector<HitShape*>& HitShape::All() { return Registry(); }

void HitShape::SetHexagon(float width, float height, Vector2 shapeOffset) {
    kind = Kind::Hexagon;
    size = {width, height};
    offset = shapeOffset;
}

void HitShape::SetBox(float width, float height, Vector2 shapeOffset) {
    kind = Kind::Box;
    size = {width, height};
    offset = shapeOffset;
}

void HitShape::SetCircle(float radius, Vector2 shapeOffset) {
    kind = Kind::Circle;
    size = {2.0f * radius, 2.0f * radius};
    offset = shapeOffset;
}

bool HitShape::ContainsLocal(Vector2 local) const {
    float x = std::fabs(local.x - offset.x);
    float y = std::fabs(local.y - offset.y);
    float halfWidth = size.x * 0.5f, halfHeight = size.y * 0.5f;
    switch (kind) {
        case Kind::Box:
            return x <= halfWidth && y <= halfHeight;
        case Kind::Circle:
            return x * x + y * y <= halfWidth * halfWidth;
        case Kind::Hexagon:
            // The slanted edges run from (w/2, h/4) to (0, h/2).
            if (x > halfWidth || size.x <= 0.0f) return false;
            return y <= halfHeight - halfHeight * x / size.x;
    }
    return false;
}

bool HitShape::ContainsWorld(Vector2 world) const {
    const Object* o = Owner();
    if (!o) return false;
    Vector3 local = o->InverseTransformPoint(Vector3(world.x, world.y, o->Position().z));
    return ContainsLocal(Vector2(local.x, local.y));
}

bool HitShape::Counts() const { return IsAlive() && Owner() && Owner()->IsAlive() && IsActiveAndEnabled(); }

}  // namespace engine
