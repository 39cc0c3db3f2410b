// An axis-aligned box in world space.
#pragma once

#include "platform/Math.h"

namespace Engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    // half the size on each axis; never negative
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool Contains(const Vector3& p) const {
        const Vector3 a = min(), b = max();
        return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x <= b.x && p.y <= b.y && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // the world box around this local box carried by a matrix
    Bounds Transformed(const Matrix4& m) const;
};

inline Bounds Bounds::Transformed(const Matrix4& m) const {
    const Vector3 c = Vector3(m * Vector4(center, 1.0f));
    // each world extent is the sum of the absolute matrix columns scaled by the local extents
    const Vector3 e =
        glm::abs(Vector3(m[0])) * extents.x + glm::abs(Vector3(m[1])) * extents.y + glm::abs(Vector3(m[2])) * extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace Engine
