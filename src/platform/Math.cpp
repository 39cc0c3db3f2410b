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
    // With R = Ry(b) Rx(a) Rz(c):  R02 = cos a sin b,  R12 = -sin a,  R22 = cos a cos b,
    // R10 = cos a sin c,  R11 = cos a cos c.  glm matrices are indexed [column][row].
    // Double precision, and a from atan2 rather than asin, because near a = +-90
    // degrees b and c come from products with cos a: in single precision those
    // keep too few digits to rebuild the rotation within a hundredth of a degree.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    const double cosA = std::hypot(m[2][0], m[2][2]);
    const double a = std::atan2(-m[2][1], cosA);
    double b, c;
    // Only where cos a is lost in rounding do y and z turn about one axis; any
    // split between them is then the same rotation, so all of it goes to y.
    if (cosA > 1e-9) {
        b = std::atan2(m[2][0], m[2][2]);
        c = std::atan2(m[0][1], m[1][1]);
    } else {
        c = 0.0;
        b = std::atan2(-m[0][2], m[0][0]);
    }
    constexpr double ToDegrees = 180.0 / 3.14159265358979323846;
    return {Repeat360(static_cast<float>(a * ToDegrees)), Repeat360(static_cast<float>(b * ToDegrees)),
            Repeat360(static_cast<float>(c * ToDegrees))};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

}  // namespace Math
}  // namespace Engine
