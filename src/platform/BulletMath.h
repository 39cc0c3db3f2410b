// Conversions between the engine's vectors and Bullet's, for the physics
// world and its colliders; nothing outside the engine's physics includes it.
#pragma once

#include <cmath>

#include <LinearMath/btVector3.h>

#include "platform/Math.h"

namespace Engine::BulletMath {

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace Engine::BulletMath
