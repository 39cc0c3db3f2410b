#include "slicing/RightSliceSlicer.h"

#include <algorithm>
#include <string>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Kestravel::RightSlice {
namespace {

using Engine::Vector3;

// a far point must move further than this (world units) to become a new trail point
constexpr float MinPointDistance = 0.01f;
// width of the line at the trail's oldest point
constexpr float TailWidth = 0.005f;
// room for this many distinct targets per frame before the ignore list would grow
constexpr std::size_t IgnoreListCapacity = 256;
// shorter lines have no direction to cast along
constexpr float MinCastDistance = 1e-6f;

}  // namespace

void Slicer::Initialize() {
    if (_instance) return;

    // The ring is sized once and every index is taken modulo its real size, so
    // a scene that changes MaxLength later cannot index past it. Fewer than
    // one slot leaves nowhere to store a sample.
    int slots = MaxLength;
    if (slots < 1) {
        Engine::Log::Line("Slicer: MaxLength " + std::to_string(MaxLength) + " is below 1; using 1");
        slots = 1;
    }
    _farPoints.assign(static_cast<std::size_t>(slots), Vector3(0, 0, FarSliceZ));
    _nearPoints.assign(static_cast<std::size_t>(slots), Vector3(0, 0, NearSliceZ));
    _lifeTime.assign(static_cast<std::size_t>(slots), 0.0f);

    _timeToSample = Clock() + SampleTime;
    runningOnTouchDevice = Engine::Application::platform() != Engine::RuntimePlatform::DesktopHost;
    _raycastBuffer.assign(MaxHits, Engine::RaycastHit{});
    _ignoreList.reserve(IgnoreListCapacity);

    _instance = true;
    StartLoop([this] {
        TheLoop();
        return true;
    });
}

void Slicer::GetHeadPos(Vector3& pos) const {
    if (_head >= 0 && _head < Slots()) pos = _farPoints[static_cast<std::size_t>(_head)];
}

float Slicer::Clock() const { return IgnoreTimeScale ? Engine::Time::UnscaledTime() : Engine::Time::LevelTime(); }

int Slicer::Wrap(int slot) const {
    const int slots = Slots();
    slot %= slots;
    return slot < 0 ? slot + slots : slot;
}

void Slicer::TheLoop() {
    if (Paused) {
        _reset = true;
        StopSliceSound();
    } else {
        bool input = false;
        bool position = false;
        float x = 0, y = 0;
        if (!runningOnTouchDevice && MouseInput) {
            input = Engine::Input::GetMouseButton(0);
        } else if (Engine::Input::touchCount() > 0) {
            for (int i = 0; i < Engine::Input::touchCount(); ++i) {
                const Engine::Touch& touch = Engine::Input::GetTouch(i);
                if (touch.fingerId != FingerId) continue;
                x = touch.position.x;
                y = touch.position.y;
                input = position = true;
                break;
            }
        }

        const float clock = Clock();
        if (clock >= _timeToSample) {
            // on the desktop editor host the mouse position wins, whichever source found the input
            if (!runningOnTouchDevice && input) {
                const Vector3 mouse = Engine::Input::mousePosition();
                x = mouse.x;
                y = mouse.y;
                position = true;
            }
            _timeToSample = clock + SampleTime;
            if (!input) {
                _reset = true;
                StopSliceSound();
            } else if (position) {
                AddSample(x, y);
            }
        } else if (!input) {
            _reset = true;
            StopSliceSound();
        }
    }

    const int cap = Slots() / 2;
    if (_length > cap) _length = cap;

    ScanTrail();
    SetTrail();
    Decay();
}

void Slicer::AddSample(float x, float y) {
    // a scene without a camera has no world to project into: the sample is lost
    if (!_camera) return;

    _newPoint = Vector3(x, y, FarSliceZ);
    const Vector3 far = _camera->ScreenToWorldPoint(_newPoint);
    if (_length <= 0 || glm::distance(_farPoints[static_cast<std::size_t>(_head)], far) > MinPointDistance) {
        _head = _head + 1 >= Slots() ? 0 : _head + 1;
        ++_length;
    }
    const auto head = static_cast<std::size_t>(_head);
    _farPoints[head] = far;
    _newPoint.z = NearSliceZ;
    _nearPoints[head] = _camera->ScreenToWorldPoint(_newPoint);
    _lifeTime[head] = LifeTime;

    if (_reset) {
        PlaySliceSound();
        // the new point alone starts the new trail: it is not joined to the old one
        _length = 1;
        _reset = false;
    }
}

void Slicer::ScanTrail() {
    _ignoreList.clear();
    if (_length < 2) return;

    int s = Wrap(_head - (_length - 1));
    for (int segment = 0; segment < _length - 1; ++segment) {
        const int e = s + 1 == Slots() ? 0 : s + 1;
        _directionStartFar = _farPoints[static_cast<std::size_t>(s)];
        _directionStartNear = _nearPoints[static_cast<std::size_t>(s)];
        _directionEndFar = _farPoints[static_cast<std::size_t>(e)];
        _directionEndNear = _nearPoints[static_cast<std::size_t>(e)];

        // Every scan runs, whatever an earlier one hit. The end edge is the next
        // segment's start edge, so only the newest segment scans its own.
        bool sliced = false;
        sliced |= ScanLine(_directionStartNear, _directionStartFar, false, 0);
        sliced |= ScanLine(_directionStartFar, _directionEndFar, true, Radius);
        sliced |= ScanLine(_directionStartNear, _directionEndNear, false, 0);
        sliced |= ScanLine(_directionStartNear, _directionEndFar, false, 0);
        sliced |= ScanLine(_directionEndNear, _directionStartFar, false, 0);
        if (e == _head) sliced |= ScanLine(_directionEndNear, _directionEndFar, false, 0);
        if (sliced) PlayHitSound();

        s = e;
    }
}

bool Slicer::ScanLine(const Vector3& start, const Vector3& end, bool capsule, float radius) {
    const Vector3 delta = end - start;
    const float distance = glm::length(delta);
    // two depths (or two samples) that coincide give no direction to cast along
    if (!(distance > MinCastDistance)) return false;

    const Engine::Ray ray{start, delta / distance};
    const std::span<Engine::RaycastHit> hits(_raycastBuffer);
    const auto mask = static_cast<std::uint32_t>(_layerMask);
    Engine::PhysicsWorld& physics = gameObject().scene().physics();
    int n = capsule ? physics.SphereCastAll(ray, radius, hits, distance, mask)
                    : physics.RaycastAll(ray, hits, distance, mask);
    n = std::min(n, static_cast<int>(hits.size()));
    if (n <= 0) return false;

    Sort(start, hits, n);

    bool sliced = false;
    for (int i = 0; i < n; ++i) {
        Engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider;
        if (!collider) continue;
        ISliceable* target = collider->gameObject().GetComponent<ISliceable>();
        if (!target) continue;
        if (InIgnoreList(target)) continue;
        _ignoreList.push_back(target);
        // the corners of the whole segment, not the ends of this line
        target->Slice(_directionStartNear, _directionEndNear, _directionStartFar, _directionEndFar);
        if (!OnSliced.Empty()) OnSliced.Raise(target, _directionStartFar, _directionEndFar);
        sliced = true;
    }
    return sliced;
}

// A stable insertion sort on distances computed once into a fixed array: the
// casts report at most 64 hits, usually a handful, and the order of equal
// distances must stay the cast's own.
void Slicer::Sort(const Vector3& start, std::span<Engine::RaycastHit> hits, int totalHits) {
    const int n = std::min({totalHits, static_cast<int>(hits.size()), MaxHits});
    for (int i = 0; i < n; ++i) {
        const Engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        // the hit object's position, not the hit point on its collider
        const Vector3 at = hit.transform  ? hit.transform->position()
                           : hit.collider ? hit.collider->transform().position()
                                          : hit.point;
        _sortKeys[static_cast<std::size_t>(i)] = glm::distance(start, at);
    }
    for (int i = 1; i < n; ++i) {
        const Engine::RaycastHit hit = hits[static_cast<std::size_t>(i)];
        const float key = _sortKeys[static_cast<std::size_t>(i)];
        int j = i - 1;
        while (j >= 0 && _sortKeys[static_cast<std::size_t>(j)] > key) {
            hits[static_cast<std::size_t>(j + 1)] = hits[static_cast<std::size_t>(j)];
            _sortKeys[static_cast<std::size_t>(j + 1)] = _sortKeys[static_cast<std::size_t>(j)];
            --j;
        }
        hits[static_cast<std::size_t>(j + 1)] = hit;
        _sortKeys[static_cast<std::size_t>(j + 1)] = key;
    }
}

bool Slicer::InIgnoreList(const ISliceable* obj) const {
    if (!obj) return false;
    return std::find(_ignoreList.begin(), _ignoreList.end(), obj) != _ignoreList.end();
}

void Slicer::SetTrail() {
    if (_head < 0 || !_lineRenderer) return;

    _lineRenderer->startWidth = 2 * Radius;
    _lineRenderer->endWidth = TailWidth;

    // newest first; a line holding fewer positions than it should is written as far as it goes
    const int drawn = std::min(Slots() / 2, _lineRenderer->positionCount());
    Vector3 last = _farPoints[0];
    int k = 0;
    for (; k < _length && k < drawn; ++k) {
        last = _farPoints[static_cast<std::size_t>(Wrap(_head - k))];
        _lineRenderer->SetPosition(k, last);
    }
    // the surplus collapses onto the oldest drawn point
    for (; k < drawn; ++k) _lineRenderer->SetPosition(k, last);
}

void Slicer::Decay() {
    if (_head < 0 || _length <= 0) return;
    const float dt = IgnoreTimeScale ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();

    // the newest point (k = 0) never loses life
    for (int k = 1; k < _length; ++k) _lifeTime[static_cast<std::size_t>(Wrap(_head - k))] -= dt;

    // Drop, from the oldest, everything up to the newest expired point. The
    // newest point itself is never dropped, even with a LifeTime of 0: it is
    // the reference for the next sample's movement test.
    for (int k = 1; k < _length; ++k) {
        if (_lifeTime[static_cast<std::size_t>(Wrap(_head - k))] <= 0) {
            _length = k;
            break;
        }
    }
}

}  // namespace Kestravel::RightSlice
