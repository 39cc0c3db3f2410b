/*
 * Pushes a list of transforms out to an offset point and eases them back. Push only records a
 * direction; Update takes the request, and ChangeState derives the outward point from the first
 * target's rest position. MoveTargets draws every target towards that one point, while the first
 * target's distance alone decides when a phase ends.
 */
#include "effects/Nudge.h"

#include <glm/geometric.hpp>

#include "platform/Stash.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void Nudge::Push(const Engine::Vector3& direction) {
    // Awake raises this count and OnDestroy lowers it; at zero the request is not recorded.
    if (_awake == 0) return;
    _direction = direction;
    _push = true;
}

void Nudge::Test() { Push(1, 0, 0); }
void Nudge::Test2() { Push(0, 1, 0); }

void Nudge::Awake() { ++_awake; }

void Nudge::Update() {
    const float dt = Engine::Time::Delta();
    switch (_state) {
        case LIMBO:
            _total = static_cast<int>(_targets.size());
            // no entry step: the origin was never read, and nothing has moved yet;
            // a push made before now waits for the next frame
            _state = IDLE;
            break;
        case IDLE:
            if (_push) {
                _push = false;
                // with nothing to move there is no rest position to read: the push is dropped
                const Engine::Transform* first = First();
                if (!first) break;
                // Read only when leaving IDLE: a push during a movement keeps this origin, so
                // repeated pushes cannot shift the rest position.
                _origin = first->position();
                ChangeState(MOVING_OUT);
            }
            break;
        case MOVING_OUT:
            if (_push) {
                _push = false;
                ChangeState(MOVING_OUT);
                break;
            }
            MoveTargets(_target, Speed * dt);
            if (glm::distance(First()->position(), _target) < OUT_REACHED) _state = MOVING_BACK;
            break;
        case MOVING_BACK:
            if (_push) {
                _push = false;
                ChangeState(MOVING_OUT);
                break;
            }
            MoveTargets(_origin, ReturnSpeed * dt);
            if (glm::distance(First()->position(), _origin) < BACK_REACHED) ChangeState(IDLE);
            break;
    }
}

void Nudge::OnDestroy() {
    // a request nobody will act on is dropped, so a later scene starts clean
    if (--_awake == 0) _push = false;
}

void Nudge::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case LIMBO:
        case MOVING_BACK:
            break;
        case MOVING_OUT: {
            const float length = glm::length(_direction);
            // A zero direction would divide by zero; it yields the origin as target instead.
            // Direction (3, 4, 0) becomes (0.6, 0.8, 0), so a DistanceX of 2 moves x by 1.2.
            const Engine::Vector3 n = length > 0 ? _direction / length : Engine::Vector3(0, 0, 0);
            _target = Engine::Vector3(_origin.x + n.x * DistanceX, _origin.y + n.y * DistanceY, _origin.z);
            break;
        }
        case IDLE:
            _push = false;
            // A fraction of 1 places the targets exactly on the origin, removing the remainder
            // below BACK_REACHED.
            MoveTargets(_origin, 1);
            break;
    }
}

void Nudge::MoveTargets(const Engine::Vector3& to, float fraction) {
    // The fraction applies to the remaining distance, so movement slows near the goal; clamping
    // stops a long frame from overshooting.
    const float t = Engine::Math::Clamp01(fraction);
    for (_index = 0; _index < _total; ++_index) {
        Engine::Transform* target = _targets[static_cast<std::size_t>(_index)];
        if (target) target->SetPosition(glm::mix(target->position(), to, t));
    }
}

Engine::Transform* Nudge::First() const { return _total > 0 ? _targets.front() : nullptr; }

void Nudge::Park(Engine::Stash& stash) {
    stash.Keep(_push, false);
    stash.Keep(_direction, Engine::Vector3{0, 0, 0});
    stash.Keep(_awake, 0);
}
