// Rigid bodies integrated by the engine, colliders in a Bullet collision world,
// and the queries the game makes of them.
//
// Bodies never collide with each other: the game has no contacts, only
// queries. Each collider takes its object's world pose and scale and its
// object's layer (one filter bit per layer); a collider that is disabled or on
// an inactive object is not there. The collision world is synced from the
// transforms before each query when any transform changed since the last sync,
// so a transform written or re-parented by code is seen by the next cast.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct Ray {
    Vector3 origin;
    // unit length
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// every layer
constexpr std::uint32_t AllLayers = 0xffffffffu;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // gravity applied to bodies that use it, world units per second squared
    Vector3 gravity{0, -9.81f, 0};

    // nearest hit along the ray within maxDistance; false when nothing is hit
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask = AllLayers);
    // All hits along the ray, unsorted, as many as fit in results; returns the
    // number written. No allocation.
    int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                   std::uint32_t layerMask = AllLayers);
    // All colliders a sphere of radius touches while swept along the ray,
    // unsorted, as many as fit; returns the number written. No allocation.
    int SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                      std::uint32_t layerMask = AllLayers);

    // one integration of every live non-kinematic body; the frame loop calls it
    void Integrate(float dt);

    // called by Collider and Rigidbody
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    // pushes every collider's pose, scale, layer and presence into the world
    void Sync();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity{0, 0, 0};
    // radians per second, world axes
    Vector3 angularVelocity{0, 0, 0};

    // velocity += impulse / mass
    void AddForce(const Vector3& impulse);
    // angular velocity += impulse / mass (a unit inertia)
    void AddTorque(const Vector3& impulse);

    // one step: gravity, then drag as v <- v / (1 + drag dt), then position and rotation
    void Integrate(float dt, const Vector3& gravity);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class Collider : public Component {
public:
    ~Collider() override;
    // the collider is in the world only while it is live
    btCollisionObject* bulletObject() const { return _object.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    // the shape in the object's local space, before scaling
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;

private:
    friend class PhysicsWorld;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    bool _inWorld = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
};

// the convex hull of points given in the object's local space
class ConvexCollider : public Collider {
public:
    std::vector<Vector3> points;

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
};

}  // namespace Engine
