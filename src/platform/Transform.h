// Position, rotation and scale of an object, relative to its parent.
//
// World values are cached: a write to the local pose or a re-parenting marks
// the transform and everything below it stale, and the next read recomputes
// the chain from the nearest fresh ancestor down, with the same arithmetic as
// walking the whole chain would use, so cached and fresh values are identical.
// Every write bumps a global version. A transform carrying colliders tells the
// collision world when it goes stale or its object changes layer, so the world
// resyncs only the colliders that moved.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _gameObject; }

    // local pose
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);

    // world pose
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // world scale, ignoring any shear a rotated parent may add
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // rotation only, no scale
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 forward() const { return TransformDirection({0, 0, 1}); }
    Vector3 up() const { return TransformDirection({0, 1, 0}); }
    Vector3 right() const { return TransformDirection({1, 0, 0}); }

    void Translate(const Vector3& v, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

    // hierarchy
    Transform* parent() const { return _parent; }
    // Keeps the world pose by default; a null parent puts the object at the root.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A direct child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // bumped by every write to any transform, re-parenting and activation
    static std::uint64_t Version() { return s_version; }
    static void Touch() { ++s_version; }

private:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsWorld;
    void DetachFromParent();
    // marks this subtree's world caches stale
    void Invalidate();
    // the object's layer changed; the pose stays
    void LayerChanged();
    // brings the world caches up to date, parents first
    void Refresh() const;

    // What marking a subtree stale reads comes first, in one cache line: a
    // frame marks thousands of transforms and reads little else of each.
    GameObject& _gameObject;
    // null at the root
    Transform* _parent = nullptr;
    // The world caches below hold only when _stale is false. A stale
    // transform's children are all stale, so a fresh one has fresh ancestors
    // and marking a subtree stops where it finds one already stale.
    mutable bool _stale = true;
    // false only while every child is stale (a child's refresh sets it), so
    // marking this one stale need not visit them
    mutable bool _freshChildren = false;
    // _worldToLocal holds only while this is true and _stale false
    mutable bool _inverseFresh = false;
    std::vector<Transform*> _children;
    // colliders of this object in its scene's collision world, in the order they
    // joined it (their order on the object); while there are any, going stale or
    // a layer change queues them for the world's next sync
    std::vector<Collider*> _colliders;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    mutable Matrix4 _localToWorld{1.0f};
    mutable Matrix4 _worldToLocal{1.0f};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable Vector3 _lossyScale{1, 1, 1};
    // the object's first rigid body while it is in the collision world; null otherwise
    Rigidbody* _body = nullptr;

    static inline std::uint64_t s_version = 1;
};

}  // namespace Engine
