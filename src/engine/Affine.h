#pragma once

#include <cmath>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// A 2D affine transform with depth, composed as the scene tree does:
// world = origin + rotation(scale * local), z added along the depth axis. The summed
// rotation and the product of scales ride along for drawing.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0, tz = 0, sz = 1;
    float rotation = 0;
    Vector3 scale{1, 1, 1};

    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z}; }

    static Affine Local(const Object& o) {
        Affine m;
        Vector3 p = o.LocalPosition(), s = o.LocalScale();
        float rot = o.LocalRotation();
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

    static Affine Compose(const Affine& p, const Affine& l) {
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

    static Affine World(const Object& o) {
        Affine local = Local(o);
        return o.Parent() ? Compose(World(*o.Parent()), local) : local;
    }
};

}  // namespace engine
