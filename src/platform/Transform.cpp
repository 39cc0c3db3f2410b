/*
 * Stores each pose relative to the parent and derives the world values from it on demand. World
 * setters convert their argument into the parent's space first, so every write ends as a change to
 * the local fields followed by `Invalidate` and `Touch`. World reads go through `Refresh`, which
 * climbs to the parents before computing its own values. Re-parenting uses both directions: it
 * reads the world pose, changes the links, then solves for the local pose.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Engine {

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Invalidate();
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Repeated `Rotate` calls multiply onto the stored value, so normalizing here stops rounding
    // errors from building up.
    _localRotation = glm::normalize(q);
    Invalidate();
    Touch();
}
Vector3 Transform::localEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Math::Euler(d)); }
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    Invalidate();
    Touch();
}

void Transform::Invalidate() {
    // Several writes with no read between them stop here after the first, so the physics world
    // hears of the move once.
    if (_stale) return;
    _stale = true;
    if (!_colliders.empty()) _gameObject.scene().physics().Moved(_gameObject);
    // children nobody read since the last time are stale already: not worth a visit each
    if (!_freshChildren) return;
    _freshChildren = false;
    for (Transform* c : _children) c->Invalidate();
}

void Transform::LayerChanged() {
    if (!_colliders.empty()) _gameObject.scene().physics().Moved(_gameObject);
}

void Transform::Refresh() const {
    if (!_stale) return;
    // Applied right to left: scale, rotate, translate. With scale 2, no rotation and position
    // (1,0,0), the local point (1,0,0) lands on (3,0,0).
    const Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4(1.0f), _localScale);
    if (_parent) {
        _parent->Refresh();
        // Must be set whenever a child turns fresh. Otherwise the parent's next `Invalidate` would
        // skip its children and this one would keep serving old world values.
        _parent->_freshChildren = true;
        _localToWorld = _parent->_localToWorld * local;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _lossyScale = _parent->_lossyScale * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    // The inverse is only marked out of date; `worldToLocalMatrix` computes it when somebody asks.
    _inverseFresh = false;
    _stale = false;
}

Matrix4 Transform::localToWorldMatrix() const {
    Refresh();
    return _localToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const {
    Refresh();
    if (!_inverseFresh) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseFresh = true;
    }
    return _worldToLocal;
}

Vector3 Transform::position() const {
    // Needs only the parent's matrix, so reading a position does not refresh this transform
    // itself.
    return _parent ? Vector3(_parent->localToWorldMatrix() * Vector4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? Vector3(_parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
    Invalidate();
    Touch();
}

Quaternion Transform::rotation() const {
    Refresh();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
    Invalidate();
    Touch();
}

Vector3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Math::Euler(d)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    Refresh();
    return _lossyScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& v, Space relativeTo) {
    // `Self` turns the offset but does not scale it: on an object scaled by 3, (0,0,1) still moves
    // one world unit.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    const Quaternion q = Math::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion q = Math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 f = target - position();
    // A target within about 1e-6 units gives no usable direction to normalize, so the rotation
    // stays.
    if (glm::dot(f, f) < 1e-12f) return;
    // quatLookAtLH builds a rotation whose +z looks along the direction: our cameras' convention
    SetRotation(glm::quatLookAtLH(glm::normalize(f), worldUp));
}

// Leaves the local pose as it is, so a caller that wants the world pose kept must read it
// beforehand.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    Invalidate();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // refuse cycles: a transform cannot go below itself
    for (Transform* t = parent; t; t = t->_parent)
        if (t == this) return;

    // Read before the links change; afterwards these would answer for the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);

    // Without `keepWorldPose` the local numbers stay and the object moves with its new parent's
    // frame.
    if (keepWorldPose) {
        _localPosition = parent ? Vector3(parent->worldToLocalMatrix() * Vector4(worldPos, 1.0f)) : worldPos;
        _localRotation = glm::normalize(parent ? glm::inverse(parent->rotation()) * worldRot : worldRot);
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        // World scale 6 under a parent of scale 2 becomes local 3. An axis where the parent's
        // scale is 0 cannot be divided and takes the world value.
        _localScale =
            Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                    ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Needed for a former root, since `DetachFromParent` returns before invalidating when there is
    // no parent.
    Invalidate();
    Touch();
    _gameObject.HierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? _children[static_cast<size_t>(index)] : nullptr;
}

// Follows the first child of each matching name and never backtracks: for "a/b" with two children
// named "a", only the first is searched for "b". An empty path gives null, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->_gameObject.name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& s = _parent->_children;
    // Later siblings move down one index; the pose and the version stay untouched.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

}  // namespace Engine
