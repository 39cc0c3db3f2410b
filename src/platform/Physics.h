// Rigid bodies integrated by the engine, colliders in a Bullet collision world,
// and the queries the game makes of them.
//
// Bodies never collide with each other: the game has no contacts, only
// queries. Each collider takes its object's world pose and scale and its
// object's layer (one filter bit per layer); a collider that is disabled or on
// an inactive object is not there. A collider whose transform (or an ancestor)
// moves or is re-parented, or whose object changes layer, is queued, and the
// next query pushes the queued ones; switching a collider on or off pushes it
// at once. So a transform written or re-parented by code is seen by the next
// cast, and a frame costs in proportion to what moved, not to the scene.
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
class GameObject;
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

    // Casts reach at most this far, whatever maxDistance asks: hit distances
    // are fractions of the cast's length in single precision, and the play area
    // is a few tens of units across.
    static constexpr float MaxCastDistance = 10000;

    // Queries sync the world first when a transform changed, which is why they
    // are const: the sync refreshes a cache of the scene, not the scene. A ray
    // that starts inside a collider does not hit it. A direction that is not
    // unit length is normalised; a zero direction or a distance that is not
    // positive hits nothing.

    // nearest hit along the ray within maxDistance; false when nothing is hit
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask = AllLayers) const;
    // All hits along the ray, unsorted, as many as fit in results; returns the
    // number written. No allocation.
    int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                   std::uint32_t layerMask = AllLayers) const;
    // All colliders a sphere of radius touches while swept along the ray,
    // unsorted, as many as fit; returns the number written. The distance is how
    // far the centre went, the point lies on the collider. Those the sphere
    // already touches where it starts come first, at distance 0, with the
    // deepest point of the overlap. A radius that is not positive casts a ray.
    // No allocation.
    int SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                      std::uint32_t layerMask = AllLayers) const;

    // one integration of every live non-kinematic body; the frame loop calls it
    void Integrate(float dt);

    // Drawing: bodies step every fixed step, frames come at their own pace, so
    // a body drawn at its last step would stand still in some frames and jump in
    // others. It is drawn instead between its poses before and after its last
    // step, this fraction of the way; the frame loop sets it to accumulator /
    // fixed step after its steps. Only drawing sees it: transforms, queries and
    // game code keep the last step's poses.
    float interpolation() const;
    void SetInterpolation(float fraction);
    // The world matrix to draw t with: its localToWorldMatrix, with every body
    // on the way up (t's own included) at its render pose.
    Matrix4 RenderMatrix(const Transform& t) const;

    // called by Collider and Rigidbody
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    // pushes one collider's pose, scale, layer and presence into the world
    void Refresh(Collider& c);
    // pushes every collider's pose, scale, layer and presence into the world
    void Sync();
    // called by Transform: the object's pose or layer changed, so its colliders
    // are pushed at the next sync
    void Moved(GameObject& o);

private:
    struct Impl;
    // pushes the colliders that moved since the last sync
    void SyncIfStale() const;
    static void PushAll(Impl& impl);
    static void Push(Impl& impl, Collider& c);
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

    // velocity += impulse / mass; a mass that is not positive counts as a tiny one
    void AddForce(const Vector3& impulse);
    // angular velocity += impulse / mass (a unit inertia)
    void AddTorque(const Vector3& impulse);

    // One step of a live, non-kinematic body (any other is left alone):
    // gravity, then drag as v <- v / (1 + drag dt) and the same for the angular
    // velocity with the angular drag, then position and rotation from the new
    // velocities. A negative drag counts as none.
    void Integrate(float dt, const Vector3& gravity);

    // The local pose to draw this body's object at: `fraction` of the way from
    // its pose before its last step to its pose after it. A body that step did
    // not move, that is kinematic, or that code has moved, re-parented or
    // switched off since, is drawn where it is: a teleport is shown at once,
    // never swept across.
    void RenderPose(float fraction, Vector3& localPosition, Quaternion& localRotation) const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // the world this body joined in Awake; null before and after
    PhysicsWorld* _world = nullptr;
    // true when the last step integrated this body and it has not been switched
    // off since; the four poses and the parent below mean something only then
    bool _stepped = false;
    // local pose before and after the last step, and the parent it had
    Vector3 _fromPosition{0, 0, 0};
    Quaternion _fromRotation{1, 0, 0, 0};
    Vector3 _toPosition{0, 0, 0};
    Quaternion _toRotation{1, 0, 0, 0};
    const Transform* _stepParent = nullptr;
};

class Collider : public Component {
public:
    // Collision margin of every shape: Bullet's default of 0.04 inflates hulls
    // so far that a ray 2.5 cm off a face still hits.
    static constexpr float Margin = 0.001f;

    // out of line: the Bullet members are incomplete types here
    Collider();
    ~Collider() override;
    // stays in the world from Awake to OnDestroy, hittable only while the
    // collider is live; null when the shape had nothing to hit
    btCollisionObject* bulletObject() const { return _object.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    // the shape about its centre, before scaling; null when there is nothing to hit
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
    // where the shape's centre sits in the object's local space
    virtual Vector3 ShapeCenter() const { return {0, 0, 0}; }
    // the scaling Bullet can apply to this shape for the object's world scale
    virtual Vector3 ShapeScale(const Vector3& lossyScale) const { return lossyScale; }

private:
    friend class PhysicsWorld;
    // both null until Awake, and for good when the shape had nothing to hit
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    // the world holding _object; null when it holds none
    PhysicsWorld* _world = nullptr;
    // waiting in the world's list of moved colliders
    bool _queued = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    Vector3 ShapeCenter() const override { return center; }
    Vector3 ShapeScale(const Vector3& lossyScale) const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

protected:
    // a sphere stays round: the largest axis of the scale scales the radius
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    Vector3 ShapeCenter() const override { return center; }
    Vector3 ShapeScale(const Vector3& lossyScale) const override;
};

// the convex hull of points given in the object's local space
class ConvexCollider : public Collider {
public:
    std::vector<Vector3> points;

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
};

}  // namespace Engine
