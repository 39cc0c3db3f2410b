#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360
    if (r >= 360.0f) r = 0.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // With R = Ry(b) Rx(a) Rz(c):  R12 = -sin a,  R02/R22 = tan b,  R10/R11 = tan c.
    // glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sa = std::clamp(-m[2][1], -1.0f, 1.0f);
    float a = std::asin(sa);
    float b, c;
    if (std::abs(sa) < 0.99999f) {
        b = std::atan2(m[2][0], m[2][2]);
        c = std::atan2(m[0][1], m[1][1]);
    } else {
        // gimbal lock: y and z turn about the same axis; put it all in y
        c = 0.0f;
        b = std::atan2(-m[0][2], m[0][0]);
    }
    return {Repeat360(a * Rad2Deg), Repeat360(b * Rad2Deg), Repeat360(c * Rad2Deg)};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

}  // namespace Math
}  // namespace Engine
