// Engine::Rigidbody: a body's impulses, its integration step and where it is
// drawn between two steps (the world that steps it is in Physics.cpp).
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Engine {
namespace {
// keeps AddForce finite when the mass is zero, negative or not a number
constexpr float MinMass = 1e-7f;
}  // namespace

void Rigidbody::AddForce(const Vector3& impulse) { velocity += impulse / (mass > MinMass ? mass : MinMass); }

void Rigidbody::AddTorque(const Vector3& impulse) { angularVelocity += impulse / (mass > MinMass ? mass : MinMass); }

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    _stepped = false;
    if (isKinematic || !isActiveAndEnabled() || !(dt > 0)) return;
    Transform& t = transform();
    _fromPosition = t.localPosition();
    _fromRotation = t.localRotation();
    if (useGravity) velocity += gravity * dt;
    // a negative drag would blow the velocity up instead of damping it
    velocity /= 1 + std::max(drag, 0.0f) * dt;
    angularVelocity /= 1 + std::max(angularDrag, 0.0f) * dt;

    // a body at rest writes nothing, so it costs the collision world no sync
    if (velocity != Vector3(0)) t.SetPosition(t.position() + velocity * dt);
    const float speed = glm::length(angularVelocity);
    if (speed > 0 && std::isfinite(speed))
        t.SetRotation(glm::angleAxis(speed * dt, angularVelocity / speed) * t.rotation());
    // read back, not computed: any later write by code then shows as a difference
    _toPosition = t.localPosition();
    _toRotation = t.localRotation();
    _stepParent = t.parent();
    _stepped = true;
}

void Rigidbody::RenderPose(float fraction, Vector3& localPosition, Quaternion& localRotation) const {
    const Transform& t = transform();
    localPosition = t.localPosition();
    localRotation = t.localRotation();
    if (!_stepped || isKinematic || t.parent() != _stepParent || localPosition != _toPosition ||
        localRotation != _toRotation)
        return;
    localPosition = glm::mix(_fromPosition, _toPosition, fraction);
    // glm's slerp takes the shorter way round
    localRotation = glm::slerp(_fromRotation, _toRotation, fraction);
}

void Rigidbody::Awake() { gameObject().scene().physics().Add(*this); }

// switched back on, it starts from wherever it then is
void Rigidbody::OnDisable() { _stepped = false; }

void Rigidbody::OnDestroy() {
    if (_world) _world->Remove(*this);
}

}  // namespace Engine
