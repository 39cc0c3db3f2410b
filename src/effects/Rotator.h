// Kestravel::Tools::Motion::Rotator: a steady turn at a fixed angular speed.
//
// Go(), Stop() and ResetAngle() only set requests; the next step acts on
// them. While ON, every step turns the object in its own local space by
// Speed * step, the step being the scaled frame step (unscaled with
// UnscaledTime). A step of 1 s or more (a stall) counts as 0.1 s, so the
// object never leaps. A reset snaps the local Euler angles to StartRotation
// and does not turn in that step. While OFF a start request wins over a
// pending reset, which is then carried out in the first ON step: ResetAngle()
// then Go() from rest starts in one step, snaps in the next and turns from
// the one after.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Kestravel::Tools::Motion {

class Rotator : public Engine::Component {
public:
    enum class STATE : int { OFF = 0, ON = 1 };

    // scene
    // degrees per second about the object's own x, y and z axes
    Engine::Vector3 Speed{0, 0, 0};
    // local Euler angles (degrees) a reset restores
    Engine::Vector3 StartRotation{0, 0, 0};
    // turn on the unscaled frame step instead of the scaled one
    bool UnscaledTime = false;

private:
    STATE _state = STATE::OFF;

public:
    // scene: set to start turning in the first step
    bool _go = false;

private:
    bool _stop = false;
    bool _reset = false;

    // steps at least this long are stalls
    static constexpr float StallStep = 1;
    // what a stall step counts as
    static constexpr float StallReplacement = 0.1f;

public:
    // requests
    void Go() { _go = true; }
    void Stop() { _stop = true; }
    void ResetAngle() { _reset = true; }

    // queries
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void Reset();
};

}  // namespace Kestravel::Tools::Motion
