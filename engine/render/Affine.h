#pragma once

#include <cmath>

#include "engine/Math.h"

namespace engine {

// A 2D affine transform: p' = (a·x + b·y + tx, c·x + d·y + ty). The renderer walks
// trees with it instead of asking every node for its world transform.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine TRS(Vector2 t, float degrees, Vector2 s) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return Affine{cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
    }

    Affine operator*(const Affine& o) const {
        return Affine{a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                      c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

    Affine Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return Affine{0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }

    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }
    float Determinant() const { return a * d - b * c; }
    // Counter-clockwise rotation of the x axis, degrees.
    float RotationDegrees() const { return std::atan2(c, a) * 180.0f / 3.14159265358979f; }
};

}  // namespace engine
