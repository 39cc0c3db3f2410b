// Shapes as signed distances for painting: negative inside, in the picture's
// own units, with the ramps and turns the painters build them from.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace Brascotto::Art {

// 0 below e0, 1 above e1, an S-curve between (e0 > e1 runs it backwards)
inline float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// how much of a pixel `aa` units wide a shape at distance d covers
inline float Cover(float d, float aa) { return std::clamp(0.5f - d / aa, 0.0f, 1.0f); }

// the point `radius` out at `degrees`, counter-clockwise from +x
inline Engine::Vector2 Polar(float radius, float degrees) {
    const float a = degrees * Engine::Math::Deg2Rad;
    return {radius * std::cos(a), radius * std::sin(a)};
}
// the same point lifted to depth z
inline Engine::Vector3 Polar(float radius, float degrees, float z) {
    const Engine::Vector2 p = Polar(radius, degrees);
    return {p.x, p.y, z};
}

// p turned counter-clockwise about the origin
inline Engine::Vector2 Turn(Engine::Vector2 p, float degrees) {
    const float a = degrees * Engine::Math::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float Circle(Engine::Vector2 p, Engine::Vector2 c, float r) { return glm::length(p - c) - r; }

// close to the true distance for gentle ellipses
inline float Ellipse(Engine::Vector2 p, Engine::Vector2 c, Engine::Vector2 radii) {
    return (glm::length((p - c) / radii) - 1) * std::min(radii.x, radii.y);
}

// a box `half` out from c on each axis, its corners rounded by `radius`
inline float RoundedBox(Engine::Vector2 p, Engine::Vector2 c, Engine::Vector2 half, float radius) {
    const Engine::Vector2 q = glm::abs(p - c) - half + Engine::Vector2(radius);
    return glm::length(glm::max(q, Engine::Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// the distance to the segment a..b (a line of no width: subtract half the width wanted)
inline float Segment(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float Triangle(Engine::Vector2 p, Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2);

// a five-pointed star around the origin, a tip straight up, its tips `outer`
// out and the notches between them `inner` out
float Star(Engine::Vector2 p, float outer, float inner);

}  // namespace Brascotto::Art
