/*
 * Keeps track of the shapes that can take a pointer press and tests points against them. A new
 * shape joins the list of all shapes and the moving list; SetStatic takes it from the moving list
 * into the grid squares its bounds touch. Candidates gathers the moving shapes and those of the
 * square under the point, a rough choice that ContainsWorld and Counts then narrow. The lists hold
 * plain pointers, so the destructor must take the shape out of them.
 */
#include "engine/HitShape.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Object.h"

namespace engine {

namespace {
std::vector<HitShape*>& Registry() {
    static std::vector<HitShape*> shapes;
    return shapes;
}
// The shapes that are not static, each tested for every hit. Never freed, so that shapes
// destroyed late at exit still find them.
std::vector<HitShape*>& Moving() {
    static auto* shapes = new std::vector<HitShape*>();
    return *shapes;
}

// Still shapes by the squares of a world grid their bounds touch (a square holds a few
// map cells).
constexpr float GridSquare = 4.0f;
using SquareKey = int64_t;
// x fills the high 32 bits and y the low ones; the unsigned cast keeps a negative y out of x's
// half, so (1, -1) gives 0x1FFFFFFFF.
SquareKey KeyOf(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }
std::unordered_map<SquareKey, std::vector<HitShape*>>& Squares() {
    static auto* squares = new std::unordered_map<SquareKey, std::vector<HitShape*>>();
    return *squares;
}
// Rounds down, not toward zero, so -0.5 falls in square -1 and 0.5 in square 0.
int SquareOf(float v) {
    // Far-off or broken points land in the outermost squares, never outside an int.
    const float square = std::floor(v / GridSquare);
    return static_cast<int>(std::clamp(square, -1.0e9f, 1.0e9f));
}
// Rises with each shape made. Removal reorders the lists, so this number is what still tells which
// shape came first.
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
    movingIndex = Moving().size();
    Moving().push_back(this);
}

HitShape::~HitShape() {
    auto& shapes = Registry();
    if (registryIndex < shapes.size() && shapes[registryIndex] == this) {
        // The last entry fills the gap and learns its new index, so removal needs no search or
        // shifting.
        shapes[registryIndex] = shapes.back();
        shapes[registryIndex]->registryIndex = registryIndex;
        shapes.pop_back();
    }
    Unindex();
}

const std::vector<HitShape*>& HitShape::All() { return Registry(); }

// Takes the shape out of the moving list, or out of the squares that the last SetStatic recorded.
void HitShape::Unindex() {
    if (!isStatic) {
        auto& moving = Moving();
        if (movingIndex < moving.size() && moving[movingIndex] == this) {
            moving[movingIndex] = moving.back();
            moving[movingIndex]->movingIndex = movingIndex;
            moving.pop_back();
        }
        return;
    }
    auto& squares = Squares();
    for (int x = minCellX; x <= maxCellX; ++x)
        for (int y = minCellY; y <= maxCellY; ++y) {
            auto it = squares.find(KeyOf(x, y));
            if (it == squares.end()) continue;
            std::erase(it->second, this);
            if (it->second.empty()) squares.erase(it);
        }
    // Leaves an empty range, so a second call finds no squares to visit.
    maxCellX = minCellX - 1;
}

// Unindex has to run first, while isStatic and the old square bounds still say where the shape is
// entered. Without an owner there is no place in the world, and the shape stays as it was.
void HitShape::SetStatic() {
    const Object* o = Owner();
    if (!o) return;
    Unindex();
    isStatic = true;
    // The bounds of the shape's box turned and scaled into the world.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float lx = offset.x + (corner & 1 ? 0.5f : -0.5f) * size.x;
        const float ly = offset.y + (corner & 2 ? 0.5f : -0.5f) * size.y;
        const Vector3 p = o->TransformPoint({lx, ly, 0});
        if (corner == 0 || p.x < minX) minX = p.x;
        if (corner == 0 || p.x > maxX) maxX = p.x;
        if (corner == 0 || p.y < minY) minY = p.y;
        if (corner == 0 || p.y > maxY) maxY = p.y;
    }
    // A shape 2.74 wide and high at the world's origin, not turned or scaled, reaches from -1.37
    // to 1.37 and enters squares -1 and 0 both ways, four in all.
    minCellX = SquareOf(minX);
    minCellY = SquareOf(minY);
    maxCellX = SquareOf(maxX);
    maxCellY = SquareOf(maxY);
    auto& squares = Squares();
    for (int x = minCellX; x <= maxCellX; ++x)
        for (int y = minCellY; y <= maxCellY; ++y) squares[KeyOf(x, y)].push_back(this);
}

void HitShape::Candidates(Vector2 world, std::vector<HitShape*>& out) {
    const auto& moving = Moving();
    out.insert(out.end(), moving.begin(), moving.end());
    // NaN belongs to no square, so just the moving shapes are offered.
    if (std::isnan(world.x) || std::isnan(world.y)) return;
    auto it = Squares().find(KeyOf(SquareOf(world.x), SquareOf(world.y)));
    if (it != Squares().end()) out.insert(out.end(), it->second.begin(), it->second.end());
}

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
    // Kept as a diameter, so SetStatic can treat the circle as a box.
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
            // For a hexagon 4 wide and 4 high the limit is 2 at x = 0, 1.5 at x = 1 and 1 at the
            // side, x = 2.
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

// Candidates does not ask this, so its result may hold shapes that are disabled or already
// destroyed.
bool HitShape::Counts() const { return IsAlive() && Owner() && Owner()->IsAlive() && IsActiveAndEnabled(); }

}  // namespace engine
