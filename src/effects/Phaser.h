// Kestravel::Tools::Phaser::Phaser: a set of sine oscillators published every step.
//
// LIMBO restarts the channels and waits OFF. Go() resumes from the angles
// where they stopped, Restart() rewinds them to 0 (and starts the phaser when
// it is off), Stop() freezes them. While ON, every step publishes each
// channel's value at its current angle through OnPhase and then advances the
// angles by the step (capped at 0.1 s, so a stall cannot skip a cycle); the
// first value after a restart is thus the one at angle 0. A restart while ON
// publishes nothing in its own step. A Go() while ON stays pending until the
// next stop, which drops it.
#pragma once

#include <span>
#include <vector>

#include "effects/Channel.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Kestravel::Tools::Phaser {

class Phaser : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, OFF = 1, ON = 2 };

    // one value per channel, in channel order; the span is valid during the call only
    Engine::Event<std::span<const float>> OnPhase;

    // scene
    // advance on the unscaled frame step instead of the scaled one
    bool UnscaledTime = false;
    std::vector<Channel> _channels;

private:
    // the last published values; never shorter than _channels, grown only
    // when the scene adds channels, so steady steps reuse it
    std::vector<float> _phase;
    STATE _state = STATE::LIMBO;

public:
    // scene: set to start by itself (in its second step)
    bool _go = false;

private:
    bool _stop = false;
    bool _reset = false;

    // the longest step the angles advance by
    static constexpr float MaximumStep = 0.1f;

public:
    // requests
    void Go() { _go = true; }
    void Stop() { _stop = true; }
    void Restart() { _reset = true; }

    // queries
    // the angle of a channel in radians; 0 for a channel it does not have
    float GetAngle(int channel) const;
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void ClearRequests();
    void EnsurePhaseLength();
    void RecalculateShift();
    void SetPhase();
};

}  // namespace Kestravel::Tools::Phaser
