// Kestravel::Tools::Motion::Mover: carries one object to one of several waypoints.
//
// SetTarget(i) chooses the waypoint, GoToTarget() asks for a trip there; the
// next step works out per-axis speeds so that the position and the Euler
// angles both cover their distance in TraversalTime[i] seconds, and every
// step after that turns, then moves. An axis within one step of its goal
// waits there; when every axis of both is within its step the object snaps
// onto the waypoint's world position and rotation, OnArrived is raised once
// and the mover is IDLE again. Steps are capped at 0.1 s, so a stall cannot
// make the object jump. A GoToTarget() during a trip stays pending and starts
// the next trip in the step after arrival, which is how a scene tours its
// waypoints (an OnArrived handler choosing the next one).
//
// A trip request without an object to move, or for a waypoint that has no
// transform or no traversal time, is dropped and nothing moves; a traversal
// time of zero or less makes the trip end in its first step that has time in it.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Engine {
class Transform;
}

namespace Kestravel::Tools::Motion {

class Mover : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, IDLE = 1, MOVING_TO_TARGET = 2 };

    // raised once per trip, in the step the object snaps onto the waypoint
    Engine::Event<> OnArrived;

    // scene
    // trips advance on the unscaled frame step instead of the scaled one
    bool UnscaledTime = false;
    // the waypoints; an entry may be null (a trip there is dropped)
    std::vector<Engine::Transform*> Target;
    // seconds of a trip to each waypoint, parallel to Target
    std::vector<float> TraversalTime;
    // the object carried; may be null (then nothing moves)
    Engine::Transform* _objectToMove = nullptr;

private:
    // world units per second on each axis; every component >= MinimumSpeed
    Engine::Vector3 _moveSpeed{MinimumSpeed};
    // degrees per second on each Euler angle; every component >= MinimumSpeed
    Engine::Vector3 _turnSpeed{MinimumSpeed};
    bool _go = false;
    // the waypoint the next trip goes to, as chosen by SetTarget
    int _newTarget = 0;
    // the waypoint of the current or last trip; -1 before the first; always a
    // valid waypoint while MOVING_TO_TARGET
    int _currentTarget = -1;
    STATE _state = STATE::LIMBO;

    // keeps every axis moving, so a trip always ends
    static constexpr float MinimumSpeed = 0.01f;
    // the longest step a trip advances by
    static constexpr float MaximumStep = 0.1f;

public:
    // requests
    // the waypoint of the next GoToTarget()
    void SetTarget(int targetIndex) { _newTarget = targetIndex; }
    void GoToTarget() { _go = true; }
    // Puts the object on the waypoint at once (world position and rotation);
    // a trip in progress carries on from there. Does nothing without an
    // object, or for an index that is not a waypoint.
    void SnapToTarget(int targetIndex);

    // queries
    STATE state() const { return _state; }
    int currentTarget() const { return _currentTarget; }
    const Engine::Vector3& moveSpeed() const { return _moveSpeed; }
    const Engine::Vector3& turnSpeed() const { return _turnSpeed; }

    // the signed turn from one angle to another, in [-180, 180] degrees
    static float ShortestAngleDistance(float from, float to);

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    // the waypoint's transform, or null when index is not a usable waypoint
    Engine::Transform* Waypoint(int index) const;
    void CalcSpeed();
    // true when every axis was within its step and the object now sits on the waypoint
    bool MoveToTarget(const Engine::Transform& waypoint, float step);
    bool RotateToTarget(const Engine::Transform& waypoint, float step);
};

}  // namespace Kestravel::Tools::Motion
