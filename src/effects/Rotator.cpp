/*
 * Turns its object a little in each ON step, polling the request flags in Update and acting on at
 * most one of them per step, with stop ahead of reset and reset ahead of turning.
 */
#include "effects/Rotator.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kestravel::Tools::Motion {

void Rotator::Update() {
    switch (_state) {
        case STATE::OFF:
            if (_go) {
                ChangeState(STATE::ON);
            } else if (_reset) {
                Reset();
            }
            break;
        case STATE::ON:
            if (_stop) {
                ChangeState(STATE::OFF);
            } else if (_reset) {
                Reset();
            } else {
                float step = UnscaledTime ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
                // At 90 degrees per second a 2 s frame turns 9 degrees, while a 0.9 s frame still
                // turns 81.
                if (step >= StallStep) step = StallReplacement;
                transform().Rotate(Speed * step, Engine::Space::Self);
            }
            break;
    }
}

void Rotator::ChangeState(STATE state) {
    // both ways clear both requests: a stop made before a start is dropped with it
    _go = false;
    _stop = false;
    _state = state;
}

void Rotator::Reset() {
    _reset = false;
    transform().SetLocalEulerAngles(StartRotation);
}

}  // namespace Kestravel::Tools::Motion
