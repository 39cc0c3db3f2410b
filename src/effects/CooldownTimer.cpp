/*
 * Polls request flags and level-time deadlines in Update and moves a four-state timer accordingly.
 * ChangeState sets the state, the phase flags and any deadline before it raises the entry's event,
 * so a handler called there reads the new phase.
 */
#include "effects/CooldownTimer.h"

#include "platform/Time.h"

namespace Kestravel::Core::Timers {

void CooldownTimer::Init(float activeTime, float cooldownTime) {
    _activeTime = activeTime;
    _cooldownTime = cooldownTime;
    _initialize = true;
}

void CooldownTimer::Update() {
    const float clock = Engine::Time::LevelTime();
    switch (_state) {
        case STATE::LIMBO:
            // _go is left alone here, unlike in the other resets, so a Go() made before
            // initialisation starts an active period one step later.
            if (_initialize) {
                _initialize = false;
                ChangeState(STATE::IDLE);
            }
            break;
        case STATE::IDLE:
            if (_initialize) {
                _initialize = false;
                _go = false;
                ChangeState(STATE::IDLE);
            } else if (_go) {
                _go = false;
                ChangeState(STATE::ACTIVE);
            }
            break;
        case STATE::ACTIVE:
            // Initialisation outranks both the abort and the deadline: it returns to IDLE with no
            // OnStop and no cool-down.
            if (_initialize) {
                _initialize = false;
                _go = false;
                ChangeState(STATE::IDLE);
            } else if (_abort || clock >= _timeToRevert) {
                _abort = false;
                ChangeState(STATE::COOLING_DOWN);
            }
            break;
        case STATE::COOLING_DOWN:
            if (_initialize || clock >= _timeToUnFreeze) {
                _initialize = false;
                // Cleared before ChangeState raises OnReady, so a Go() made by a handler is not
                // wiped.
                _go = false;
                ChangeState(STATE::IDLE);
            }
            break;
    }
}

void CooldownTimer::ChangeState(STATE state) {
    _state = state;
    Ready = state == STATE::IDLE;
    Active = state == STATE::ACTIVE;
    CoolingDown = state == STATE::COOLING_DOWN;
    const float clock = Engine::Time::LevelTime();
    switch (state) {
        case STATE::LIMBO:
            break;
        case STATE::IDLE:
            OnReady.Raise();
            break;
        case STATE::ACTIVE:
            // Entering at level time 10 with _activeTime 4 ends the period in the first step at 14
            // or later.
            _timeToRevert = clock + _activeTime;
            OnStart.Raise();
            break;
        case STATE::COOLING_DOWN:
            _timeToUnFreeze = clock + _cooldownTime;
            OnStop.Raise();
            break;
    }
}

}  // namespace Kestravel::Core::Timers
