#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/BulletMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Engine {
namespace {

using namespace BulletMath;

// A scale axis smaller than this squashes a collider flat; Bullet cannot
// unscale it again, so such a collider is simply not there until it grows.
constexpr float MinScale = 1e-5f;

// one filter bit per layer; the objects accept every query group
int LayerGroup(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

// The straight line a cast follows: a unit direction and a length.
struct Segment {
    Vector3 from{0, 0, 0};
    Vector3 direction{0, 0, 0};
    float length = 0;
    btVector3 BtFrom() const { return Bt(from); }
    btVector3 BtTo() const { return Bt(from + direction * length); }
};

// false when the ray or the distance gives no segment to cast along
bool MakeSegment(const Ray& ray, float maxDistance, Segment& out) {
    const float length2 = glm::dot(ray.direction, ray.direction);
    if (!(length2 > 1e-12f) || !std::isfinite(length2) || !Finite(ray.origin)) return false;
    if (!(maxDistance > 0)) return false;
    out.from = ray.origin;
    out.direction = ray.direction / std::sqrt(length2);
    out.length = std::min(maxDistance, PhysicsWorld::MaxCastDistance);
    return true;
}

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

void Fill(RaycastHit& hit, const btCollisionObject* object, float distance, const Vector3& point,
          const btVector3& normal) {
    Collider* c = ColliderOf(object);
    hit.collider = c;
    hit.transform = c ? &c->transform() : nullptr;
    hit.distance = distance;
    hit.point = point;
    hit.normal = Glm(normal.fuzzyZero() ? normal : normal.normalized());
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace) {
    return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Writes every hit into the caller's buffer. Once it is full the closest
// fraction drops to zero, which makes Bullet skip all remaining objects.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    AllRayHits(const Segment& s, std::span<RaycastHit> out, std::uint32_t layerMask) : segment(s), results(out) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = static_cast<int>(layerMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (count < results.size()) {
            const float distance = r.m_hitFraction * segment.length;
            Fill(results[count], r.m_collisionObject, distance, segment.from + segment.direction * distance,
                 WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace));
            ++count;
            m_collisionObject = r.m_collisionObject;
        }
        if (count >= results.size()) m_closestHitFraction = 0;
        return m_closestHitFraction;
    }
    const Segment& segment;
    std::span<RaycastHit> results;
    // hits written, never more than results.size()
    std::size_t count = 0;
};

// true when one of the first `count` results is that object's collider
bool Reported(std::span<const RaycastHit> results, std::size_t count, const btCollisionObject* object) {
    const Collider* c = ColliderOf(object);
    for (std::size_t i = 0; i < count; ++i)
        if (results[i].collider == c) return true;
    return false;
}

// Writes every collider the probe touches or overlaps where it stands, each
// once, at distance 0. Bullet may report several points of one pair; the first
// is kept. The buffers are small, so a linear look-up beats any set.
struct StartOverlaps : btCollisionWorld::ContactResultCallback {
    StartOverlaps(const btCollisionObject& p, std::span<RaycastHit> out, std::uint32_t layerMask)
        : probe(p), results(out) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = static_cast<int>(layerMask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < results.size() && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // closest points come in a little apart too; only touching counts
        if (p.getDistance() > 0 || count >= results.size()) return 0;
        // the normal is on the second object, toward the first
        const bool second = w0->getCollisionObject() == &probe;
        const btCollisionObject* object = second ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Reported(results, count, object)) return 0;
        Fill(results[count], object, 0, Glm(second ? p.getPositionWorldOnB() : p.getPositionWorldOnA()),
             second ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
        ++count;
        return 0;
    }
    const btCollisionObject& probe;
    std::span<RaycastHit> results;
    // hits written, never more than results.size()
    std::size_t count = 0;
};

// Appends the sweep's hits after the `first` already written, skipping their colliders.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    AllSweepHits(const Segment& s, std::span<RaycastHit> out, std::uint32_t layerMask, std::size_t first)
        : segment(s), results(out), skip(first), count(first) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = static_cast<int>(layerMask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ConvexResultCallback::needsCollision(proxy) &&
               !Reported(results, skip, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (count < results.size()) {
            // despite its name, m_hitPointLocal is in world space for convex casts
            Fill(results[count], r.m_hitCollisionObject, r.m_hitFraction * segment.length, Glm(r.m_hitPointLocal),
                 WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace));
            ++count;
        }
        if (count >= results.size()) m_closestHitFraction = 0;
        return m_closestHitFraction;
    }
    const Segment& segment;
    std::span<RaycastHit> results;
    // the hits written before the sweep began
    std::size_t skip;
    // hits written, never more than results.size()
    std::size_t count;
};

}  // namespace

// ---- the world

// Colliders stay in the Bullet world from Awake to OnDestroy; one that is not
// there (disabled, inactive, squashed flat) keeps its object with a filter
// group of zero, which no query mask matches. Toggling presence thus costs a
// store, not a broadphase removal and insertion.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // bodies never collide, so the broadphase keeps no pairs
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // the sweep shape, resized for each cast
    btSphereShape sweepSphere{1};
    // the sweep shape where a sweep starts, for what it touches there; never in the world
    btCollisionObject sweepStart;
    // every collider that woke and was not destroyed, in wake order
    std::vector<Collider*> colliders;
    // every body that woke and was not destroyed, in wake order
    std::vector<Rigidbody*> bodies;
    // colliders whose pose or layer may have changed since their last push, each
    // once, each with _queued set; only live ones matter, the rest are absent
    std::vector<Collider*> moved;
    // how far drawing is between the last two steps, 0..1
    float interpolation = 0;
    // some body moved in the last step: without one, drawing is the transforms' own
    bool anyStepped = false;

    Impl() {
        // and no pair search when a proxy is made or moved
        broadphase.m_deferedcollide = true;
        sweepStart.setCollisionShape(&sweepSphere);
        // room for a full game's worth without growing mid-play
        colliders.reserve(512);
        moved.reserve(512);
        bodies.reserve(256);
    }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // normally empty by now: the scene destroys its objects first
    for (Collider* c : _impl->colliders) {
        _impl->world.removeCollisionObject(c->_object.get());
        std::erase(c->transform()._colliders, c);
        c->_queued = false;
        c->_world = nullptr;
    }
    for (Rigidbody* b : _impl->bodies) {
        if (b->transform()._body == b) b->transform()._body = nullptr;
        b->_world = nullptr;
    }
}

void PhysicsWorld::Add(Collider& c) {
    if (c._world || !c._object) return;
    c._world = this;
    // absent until its first push
    _impl->world.addCollisionObject(c._object.get(), 0, btBroadphaseProxy::AllFilter);
    _impl->colliders.push_back(&c);
    c.transform()._colliders.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c._world != this) return;
    _impl->world.removeCollisionObject(c._object.get());
    std::erase(_impl->colliders, &c);
    std::erase(c.transform()._colliders, &c);
    if (c._queued) std::erase(_impl->moved, &c);
    c._queued = false;
    c._world = nullptr;
}

void PhysicsWorld::Moved(GameObject& o) {
    for (Collider* c : o.transform()._colliders) {
        if (c->_world != this || c->_queued) continue;
        c->_queued = true;
        _impl->moved.push_back(c);
    }
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b._world) return;
    b._world = this;
    _impl->bodies.push_back(&b);
    // drawing follows the first body of an object, as GetComponent finds it
    if (b.gameObject().GetComponent<Rigidbody>() == &b) b.transform()._body = &b;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b._world != this) return;
    std::erase(_impl->bodies, &b);
    if (b.transform()._body == &b) b.transform()._body = nullptr;
    b._world = nullptr;
}

void PhysicsWorld::Refresh(Collider& c) {
    if (c._world == this) Push(*_impl, c);
}

void PhysicsWorld::Push(Impl& impl, Collider& c) {
    btCollisionObject& object = *c._object;
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    const Transform& t = c.transform();
    // fresh from here on, so the next move of it or an ancestor queues it again
    t.Refresh();
    proxy->m_collisionFilterGroup = 0;
    if (!c.isActiveAndEnabled()) return;

    const Vector3 scale = c.ShapeScale(t.lossyScale());
    const Vector3 origin = t.TransformPoint(c.ShapeCenter());
    const Quaternion rotation = t.rotation();
    if (!Finite(scale) || !Finite(origin) || !std::isfinite(glm::dot(rotation, rotation))) return;
    if (std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) < MinScale) return;

    bool moved = false;
    const btVector3 scaling = Bt(scale);
    if (c._shape->getLocalScaling() != scaling) {
        c._shape->setLocalScaling(scaling);
        moved = true;
    }
    const btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), Bt(origin));
    if (!(object.getWorldTransform() == pose)) {
        object.setWorldTransform(pose);
        moved = true;
    }
    if (moved) impl.world.updateSingleAabb(&object);
    proxy->m_collisionFilterGroup = LayerGroup(c.gameObject().layer());
}

void PhysicsWorld::PushAll(Impl& impl) {
    for (Collider* c : impl.colliders) Push(impl, *c);
    for (Collider* c : impl.moved) c->_queued = false;
    impl.moved.clear();
}

void PhysicsWorld::Sync() { PushAll(*_impl); }

void PhysicsWorld::SyncIfStale() const {
    Impl& impl = *_impl;
    // a push reads poses and writes none, so it queues nothing while this runs
    for (Collider* c : impl.moved) {
        c->_queued = false;
        Push(impl, *c);
    }
    impl.moved.clear();
}

// ---- queries

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) const {
    Segment segment;
    if (!MakeSegment(ray, maxDistance, segment)) return false;
    SyncIfStale();
    btCollisionWorld::ClosestRayResultCallback nearest(segment.BtFrom(), segment.BtTo());
    nearest.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    nearest.m_collisionFilterMask = static_cast<int>(layerMask);
    _impl->world.rayTest(nearest.m_rayFromWorld, nearest.m_rayToWorld, nearest);
    if (!nearest.hasHit()) return false;
    const float distance = nearest.m_closestHitFraction * segment.length;
    Fill(hit, nearest.m_collisionObject, distance, segment.from + segment.direction * distance,
         nearest.m_hitNormalWorld);
    return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             std::uint32_t layerMask) const {
    Segment segment;
    if (results.empty() || !MakeSegment(ray, maxDistance, segment)) return 0;
    SyncIfStale();
    AllRayHits hits(segment, results, layerMask);
    _impl->world.rayTest(segment.BtFrom(), segment.BtTo(), hits);
    return static_cast<int>(hits.count);
}

int PhysicsWorld::SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                                std::uint32_t layerMask) const {
    if (!(radius > 0)) return RaycastAll(ray, results, maxDistance, layerMask);
    Segment segment;
    if (results.empty() || !MakeSegment(ray, maxDistance, segment)) return 0;
    SyncIfStale();
    Impl& impl = *_impl;
    impl.sweepSphere.setUnscaledRadius(radius);
    const btTransform from(btQuaternion::getIdentity(), segment.BtFrom());
    const btTransform to(btQuaternion::getIdentity(), segment.BtTo());
    // Bullet's sweep does not report what the sphere overlaps where it starts,
    // so a contact test there finds those first
    impl.sweepStart.setWorldTransform(from);
    StartOverlaps overlaps(impl.sweepStart, results, layerMask);
    impl.world.contactTest(&impl.sweepStart, overlaps);
    if (overlaps.count >= results.size()) return static_cast<int>(overlaps.count);
    AllSweepHits hits(segment, results, layerMask, overlaps.count);
    impl.world.convexSweepTest(&impl.sweepSphere, from, to, hits);
    return static_cast<int>(hits.count);
}

// ---- stepping the bodies, and where they are drawn between two steps

void PhysicsWorld::Integrate(float dt) {
    bool any = false;
    // by index: nothing here wakes or destroys a body, but stay safe if it ever does
    for (std::size_t i = 0; i < _impl->bodies.size(); ++i) {
        Rigidbody& b = *_impl->bodies[i];
        b.Integrate(dt, gravity);
        any = any || b._stepped;
    }
    _impl->anyStepped = any;
}

float PhysicsWorld::interpolation() const { return _impl->interpolation; }

void PhysicsWorld::SetInterpolation(float fraction) {
    // the step loop's tolerance can leave the accumulator a hair below zero
    _impl->interpolation = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 1.0f;
}

Matrix4 PhysicsWorld::RenderMatrix(const Transform& t) const {
    if (!_impl->anyStepped) return t.localToWorldMatrix();
    Matrix4 m(1.0f);
    for (const Transform* at = &t; at; at = at->parent()) {
        Vector3 position = at->localPosition();
        Quaternion rotation = at->localRotation();
        const Rigidbody* body = at->_body;
        if (body && body->_world == this) body->RenderPose(_impl->interpolation, position, rotation);
        m = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) *
            glm::scale(Matrix4(1.0f), at->localScale()) * m;
    }
    return m;
}

}  // namespace Engine
