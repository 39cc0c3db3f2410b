// Vectors, rotations and colours shared by the whole engine layer.
//
// The world is left-handed: x right, y up, z away from the viewer. The rotation
// maths below is the ordinary right-hand-rule maths on those axes, which gives
// exactly the three facts the game relies on:
//   (1,0,0) turned +90 degrees about z is (0,1,0)
//   (0,1,0) turned +90 degrees about x is (0,0,1)
//   (0,0,1) turned +90 degrees about y is (1,0,0)
// Only the renderer's view/projection matrices know that GL looks down -z.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// rgba, each 0..1
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace Math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

// Euler angles in degrees, applied z first, then x, then y, about the parent's
// axes: R = Ry * Rx * Rz.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// The inverse of Euler; each angle is returned in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
// Wraps any angle in degrees into [0, 360).
float Repeat360(float degrees);

}  // namespace Math
}  // namespace Engine
