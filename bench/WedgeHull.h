// A pizza-like wedge collider for the benchmarks: the convex hull of one
// sector of a disc, its centre and rim points at two depths.
#pragma once

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace Bench {

inline Engine::ConvexCollider& AddWedgeHull(Engine::GameObject& wedge, int index, int wedges, float radius,
                                            float halfThickness, int rimPoints) {
    auto& hull = wedge.AddComponent<Engine::ConvexCollider>();
    for (float z : {-halfThickness, halfThickness}) {
        hull.points.push_back({0, 0, z});
        for (int k = 0; k < rimPoints; ++k) {
            const float a = (static_cast<float>(index) + static_cast<float>(k) / static_cast<float>(rimPoints - 1)) *
                            (2 * Engine::Math::Pi / static_cast<float>(wedges));
            hull.points.push_back({radius * std::cos(a), radius * std::sin(a), z});
        }
    }
    return hull;
}

}  // namespace Bench
