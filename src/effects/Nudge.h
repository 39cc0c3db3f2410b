// Nudge: shakes a set of transforms a little way along a direction and lets them spring back.
//
// Push only records a request (the last one in a frame wins). The next step
// moves every target toward origin + normalised direction scaled by
// (DistanceX, DistanceY), then back to the origin, both on the scaled frame
// step, so a nudge slows in slow motion and stops while paused. The origin is
// read from the first target when a nudge starts from rest and kept through
// pushes that arrive while moving, so the rest position never drifts. All
// targets are driven to the same points: they are expected to share one rest
// position. A request lives only while some nudge is awake to act on it: one
// made where none is, or left when the last one is destroyed with its scene,
// is dropped, so it never moves a later scene.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Stash;
class Transform;
}  // namespace Engine

class Nudge : public Engine::Component {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum STATE { LIMBO = 0, IDLE = 1, MOVING_OUT = 2, MOVING_BACK = 3 };

    // scene: moved together; the first one gives the rest position
    std::vector<Engine::Transform*> _targets;
    // tuning
    // size of the displacement along x and along y, world units
    float DistanceX = 1;
    float DistanceY = 1;
    // rates of the outward move and of the return (fraction of the way per second)
    float Speed = 1;
    float ReturnSpeed = 1;

private:
    // motion
    // the rest position
    Engine::Vector3 _origin{0, 0, 0};
    // the displaced position
    Engine::Vector3 _target{0, 0, 0};
    STATE _state = LIMBO;

    // the pending request, shared by all instances; never set while _awake is 0
    static inline bool _push = false;
    static inline Engine::Vector3 _direction{0, 0, 0};
    // instances that woke and are not yet destroyed, in every scene
    static inline int _awake = 0;

    // loop index over the targets
    int _index = 0;
    // the number of targets, counted at the first frame
    int _total = 0;

    // closer than this to the displaced position turns back
    static constexpr float OUT_REACHED = 0.1f;
    // closer than this to the rest position is at rest
    static constexpr float BACK_REACHED = 0.01f;

public:
    // front door
    // Records a push along direction; a later call before the next step replaces it.
    // With no nudge awake the push is dropped.
    static void Push(const Engine::Vector3& direction);
    static void Push(float x, float y, float z) { Push(Engine::Vector3(x, y, z)); }
    // test hooks: pushes along +x and along +y
    static void Test();
    static void Test2();

    // queries
    STATE state() const { return _state; }
    const Engine::Vector3& origin() const { return _origin; }
    const Engine::Vector3& target() const { return _target; }
    static bool pending() { return _push; }

protected:
    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    // every target to Lerp(its position, to, fraction), the fraction clamped to [0, 1]
    void MoveTargets(const Engine::Vector3& to, float fraction);
    // the first target, or null when there is none
    Engine::Transform* First() const;
};
