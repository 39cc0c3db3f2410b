/*
 * Works out the signed distances too long to sit inline: Triangle compares its three edges, while
 * Star folds the plane so that one edge stands for all ten.
 */
#include "scene/art/Shapes.h"

namespace Brascotto::Art {

using Engine::Vector2;

float Triangle(Vector2 p, Vector2 p0, Vector2 p1, Vector2 p2) {
    const Vector2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const Vector2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    // The clamp stops at the edge's ends; corners must differ, since a zero-length edge divides by
    // zero.
    const Vector2 q0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const Vector2 q1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const Vector2 q2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The winding's sign lets the corners come in either order.
    const float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.0f : -1.0f;
    // The minimum is taken per component: x is the least squared distance, y is positive only
    // inside all three edges.
    const Vector2 d = glm::min(glm::min(Vector2(glm::dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                                        Vector2(glm::dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                               Vector2(glm::dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0 ? 1.0f : -1.0f);
}

float Star(Vector2 p, float outer, float inner) {
    // folded into the half point between a tip (at 0 degrees) and a notch (at 36)
    constexpr float Sector = 72, Half = 36;
    float a = std::atan2(p.y, p.x) * Engine::Math::Rad2Deg - 90;
    // The second remainder lifts negative angles: -90 gives -18, then 54, which folds to 18.
    a = std::fmod(std::fmod(a, Sector) + Sector, Sector);
    if (a > Half) a = Sector - a;
    const Vector2 q = Polar(glm::length(p), a);
    const Vector2 tip{outer, 0};
    const Vector2 notch = Polar(inner, Half);
    const Vector2 edge = glm::normalize(notch - tip);
    // the inward normal of the edge tip..notch
    const Vector2 in{edge.y, -edge.x};
    const float s = glm::dot(q - tip, in);
    // The origin is inside, so its side of the edge is made negative.
    return in.x * -tip.x + in.y * -tip.y > 0 ? -s : s;
}

}  // namespace Brascotto::Art
