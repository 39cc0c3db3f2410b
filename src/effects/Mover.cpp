/*
 * Carries an object to a waypoint by moving each position axis and each Euler angle at its own
 * constant speed. Update drives the state machine: a pending request that passes the Waypoint
 * check enters MOVING_TO_TARGET, where ChangeState fixes the destination and CalcSpeed sets the
 * speeds once. RotateToTarget and MoveToTarget then read the waypoint afresh in every step, so a
 * waypoint that moves mid-trip is followed at the speeds worked out at the start.
 */
#include "effects/Mover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kestravel::Tools::Motion {

void Mover::Update() {
    switch (_state) {
        case STATE::LIMBO:
            ChangeState(STATE::IDLE);
            break;
        case STATE::IDLE:
            if (_go) {
                _go = false;
                // a trip nowhere, or with nothing to carry, is dropped here
                if (_objectToMove && Waypoint(_newTarget)) ChangeState(STATE::MOVING_TO_TARGET);
            }
            break;
        case STATE::MOVING_TO_TARGET: {
            const Engine::Transform* waypoint = Waypoint(_currentTarget);
            if (!_objectToMove || !waypoint) {
                // the scene took the object or the waypoint away mid-trip: stop where it is
                ChangeState(STATE::IDLE);
                break;
            }
            const float frame = UnscaledTime ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
            const float step = std::min(frame, MaximumStep);
            // both run every step: neither waits for the other
            const bool turned = RotateToTarget(*waypoint, step);
            const bool moved = MoveToTarget(*waypoint, step);
            if (turned && moved) {
                // Raised while the state is still MOVING_TO_TARGET. A handler's SetTarget() and
                // GoToTarget() only store values, so they survive the change to IDLE and are taken
                // up in the next step.
                OnArrived.Raise();
                ChangeState(STATE::IDLE);
            }
            break;
        }
    }
}

void Mover::ChangeState(STATE state) {
    _state = state;
    if (state == STATE::MOVING_TO_TARGET) {
        // Copied before CalcSpeed, which reads it; a SetTarget() made during the trip changes only
        // _newTarget and cannot divert this one.
        _currentTarget = _newTarget;
        CalcSpeed();
    }
}

Engine::Transform* Mover::Waypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(Target.size())) return nullptr;
    if (index >= static_cast<int>(TraversalTime.size())) return nullptr;
    return Target[static_cast<std::size_t>(index)];
}

// Needs no TraversalTime entry, unlike a trip, so it checks Target itself instead of calling
// Waypoint.
void Mover::SnapToTarget(int targetIndex) {
    if (!_objectToMove || targetIndex < 0 || targetIndex >= static_cast<int>(Target.size())) return;
    const Engine::Transform* waypoint = Target[static_cast<std::size_t>(targetIndex)];
    if (!waypoint) return;
    _objectToMove->SetPositionAndRotation(waypoint->position(), waypoint->rotation());
}

float Mover::ShortestAngleDistance(float from, float to) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

void Mover::CalcSpeed() {
    const Engine::Transform& waypoint = *Waypoint(_currentTarget);
    const float time = TraversalTime[static_cast<std::size_t>(_currentTarget)];
    const Engine::Vector3 distance = glm::abs(waypoint.position() - _objectToMove->position());
    const Engine::Vector3 from = _objectToMove->eulerAngles();
    const Engine::Vector3 to = waypoint.eulerAngles();
    Engine::Vector3 turn;
    for (int a = 0; a < 3; ++a) turn[a] = std::fabs(ShortestAngleDistance(from[a], to[a]));
    // no time to spend (or no number at all) means arriving at once; the
    // largest finite speed still stands still while the clock does
    const bool instant = !(time > 0);
    for (int a = 0; a < 3; ++a) {
        // 6 units in 3 seconds gives 2 units per second; an axis with no distance to cover gets
        // MinimumSpeed.
        _moveSpeed[a] = instant ? std::numeric_limits<float>::max() : std::max(distance[a] / time, MinimumSpeed);
        _turnSpeed[a] = instant ? std::numeric_limits<float>::max() : std::max(turn[a] / time, MinimumSpeed);
    }
}

bool Mover::MoveToTarget(const Engine::Transform& waypoint, float step) {
    const Engine::Vector3 goal = waypoint.position();
    const Engine::Vector3 diff = goal - _objectToMove->position();
    const Engine::Vector3 reach = _moveSpeed * step;
    Engine::Vector3 move{0, 0, 0};
    bool arrived = true;
    for (int a = 0; a < 3; ++a) {
        // The comparison is strict so that an axis already on its goal counts as arrived even when
        // a paused clock makes reach zero.
        if (reach[a] < std::fabs(diff[a])) {
            move[a] = std::copysign(reach[a], diff[a]);
            arrived = false;
        }
    }
    _objectToMove->SetPosition(arrived ? goal : _objectToMove->position() + move);
    return arrived;
}

bool Mover::RotateToTarget(const Engine::Transform& waypoint, float step) {
    const Engine::Vector3 angles = _objectToMove->eulerAngles();
    const Engine::Vector3 goal = waypoint.eulerAngles();
    const Engine::Vector3 reach = _turnSpeed * step;
    Engine::Vector3 turn{0, 0, 0};
    bool arrived = true;
    for (int a = 0; a < 3; ++a) {
        const float d = ShortestAngleDistance(angles[a], goal[a]);
        if (reach[a] < std::fabs(d)) {
            turn[a] = std::copysign(reach[a], d);
            arrived = false;
        }
    }
    // The final pose copies the waypoint's rotation itself, so no error from adding up Euler
    // angles remains.
    if (arrived)
        _objectToMove->SetRotation(waypoint.rotation());
    else
        _objectToMove->SetEulerAngles(angles + turn);
    return arrived;
}

}  // namespace Kestravel::Tools::Motion
