// Engine's colliders: their presence in the physics world and the Bullet
// shape each kind makes (the world and its queries are in Physics.cpp).
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/BulletMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Engine {

using namespace BulletMath;

Collider::Collider() = default;

Collider::~Collider() {
    // This body runs before the members are freed, so the world lets go of the collision object
    // while it still exists.
    if (_world) _world->Remove(*this);
}

// Each kind of collider supplies its shape through MakeShape. When that returns null, no collision
// object is made and the collider is not added to the world.
void Collider::Awake() {
    _shape = MakeShape();
    if (!_shape) return;
    _shape->setMargin(Margin);
    _object = std::make_unique<btCollisionObject>();
    // Bullet keeps only a raw pointer to the shape, so _shape must outlive _object. Shape and user
    // pointer are both set before the world receives the collider.
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(this);
    gameObject().scene().physics().Add(*this);
}

void Collider::OnEnable() {
    if (_world) _world->Refresh(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Refresh(*this);
}

void Collider::OnDestroy() {
    // The order matters: out of the world first, then the object, then the shape it points to.
    if (_world) _world->Remove(*this);
    _object.reset();
    _shape.reset();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
    // Bullet keeps the margin inside a box, so no half extent may be thinner than it
    const Vector3 half = glm::max(glm::abs(size) * 0.5f, Vector3(Margin));
    if (!Finite(half)) {
        Log::Line("BoxCollider on '" + gameObject().name() + "' has a size that is not finite; it will not be hit");
        return nullptr;
    }
    return std::make_unique<btBoxShape>(Bt(half));
}

// A box is symmetric, so a mirrored axis, scale -2, gives the same box as 2.
Vector3 BoxCollider::ShapeScale(const Vector3& s) const { return glm::abs(s); }

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
    if (!std::isfinite(radius)) {
        Log::Line("SphereCollider on '" + gameObject().name() +
                  "' has a radius that is not finite; it will not be hit");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(std::abs(radius));
}

Vector3 SphereCollider::ShapeScale(const Vector3& s) const {
    // A sphere cannot be stretched, so the largest axis sets the whole scale: (1, -3, 2) gives 3
    // on every axis.
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return {largest, largest, largest};
}

std::unique_ptr<btCollisionShape> ConvexCollider::MakeShape() const {
    auto hull = std::make_unique<btConvexHullShape>();
    int skipped = 0;
    for (const Vector3& p : points) {
        if (Finite(p))
            hull->addPoint(Bt(p), false);
        else
            ++skipped;
    }
    if (skipped > 0)
        Log::Line("ConvexCollider on '" + gameObject().name() + "' skipped " + std::to_string(skipped) +
                  " points that are not finite");
    // Tested after the filtering, so a list holding only points that are not finite counts as
    // empty too.
    if (hull->getNumPoints() == 0) {
        Log::Line("ConvexCollider on '" + gameObject().name() + "' has no points; it will not be hit");
        return nullptr;
    }
    // The points were added without updating the hull's bounding box, so it is computed once here;
    // without this the bounds would not match the points.
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace Engine
