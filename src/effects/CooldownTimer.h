// Kestravel::Core::Timers::CooldownTimer: an active period followed by a cool-down.
//
// Nothing happens until the timer is initialised (Init or ReInitialize); it
// then waits in IDLE (Ready) for Go(), is ACTIVE for _activeTime seconds (or
// until Abort()), COOLING_DOWN for _cooldownTime seconds, and is Ready again.
// Each entry raises its event: OnReady, OnStart, OnStop. The clock is level
// time (scaled seconds since the scene was loaded). Requests act in the next
// step; a Go() made while active or cooling down is dropped when the timer is
// ready again, an Abort() made outside ACTIVE stays pending and ends the next
// active period in its first step after it began.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace Kestravel::Core::Timers {

class CooldownTimer : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, IDLE = 1, ACTIVE = 2, COOLING_DOWN = 3 };

private:
    STATE _state = STATE::LIMBO;
    // seconds
    float _activeTime = 4;
    float _cooldownTime = 5;
    // level time at which ACTIVE ends
    float _timeToRevert = 0;
    // level time at which COOLING_DOWN ends
    float _timeToUnFreeze = 0;
    // requests
    bool _initialize = false;
    bool _go = false;
    bool _abort = false;

public:
    // phase flags; exactly one is true once the timer has left LIMBO
    bool Ready = false;
    bool Active = false;
    bool CoolingDown = false;

    // events
    Engine::Event<> OnReady;
    Engine::Event<> OnStart;
    Engine::Event<> OnStop;

    // requests
    // stores both times and asks for initialisation
    void Init(float activeTime, float cooldownTime);
    // asks for initialisation with the stored times
    void ReInitialize() { _initialize = true; }
    // asks for an active period
    void Go() { _go = true; }
    // asks that the active period end now
    void Abort() { _abort = true; }

    // queries
    STATE state() const { return _state; }
    float activeTime() const { return _activeTime; }
    float cooldownTime() const { return _cooldownTime; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
};

}  // namespace Kestravel::Core::Timers
