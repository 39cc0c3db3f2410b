/*
 * Steps a bank of oscillator channels through OFF and ON, reading at most one request per Update.
 * Each publishing step fills one shared buffer from the channels and raises the event with a view
 * of it, so listeners see values taken before the angles move on.
 */
#include "effects/Phaser.h"

#include <algorithm>

#include "platform/Time.h"

namespace Kestravel::Tools::Phaser {

void Phaser::Update() {
    switch (_state) {
        case STATE::LIMBO:
            // With _go set in the scene, the first step only rewinds, the second turns ON and the
            // third publishes.
            RecalculateShift();
            ChangeState(STATE::OFF);
            break;
        case STATE::OFF:
            // Go is tested before a restart, and ChangeState drops both, so the angles then resume
            // without a rewind.
            if (_go) {
                ChangeState(STATE::ON);
            } else if (_reset) {
                RecalculateShift();
                ChangeState(STATE::ON);
            }
            break;
        case STATE::ON:
            if (_stop) {
                ChangeState(STATE::OFF);
            } else if (_reset) {
                ClearRequests();
                RecalculateShift();
            } else {
                SetPhase();
                // The buffer never shrinks, so the span is cut to the current channel count.
                if (!OnPhase.Empty()) OnPhase.Raise(std::span<const float>(_phase.data(), _channels.size()));
            }
            break;
    }
}

void Phaser::ChangeState(STATE state) {
    // every move between OFF and ON takes all pending requests with it; leaving
    // LIMBO keeps them, so a start set in the scene is seen in the next step
    if (_state != STATE::LIMBO) ClearRequests();
    _state = state;
}

void Phaser::ClearRequests() {
    _go = false;
    _stop = false;
    _reset = false;
}

float Phaser::GetAngle(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) return 0;
    return _channels[static_cast<std::size_t>(channel)].Angle();
}

void Phaser::EnsurePhaseLength() {
    if (_phase.size() < _channels.size()) _phase.resize(_channels.size());
}

void Phaser::RecalculateShift() {
    EnsurePhaseLength();
    for (Channel& c : _channels) c.Restart();
}

void Phaser::SetPhase() {
    EnsurePhaseLength();
    const float frame = UnscaledTime ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
    // A 0.5 s frame advances the angles by 0.1 s only.
    const float step = std::min(frame, MaximumStep);
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        _phase[i] = _channels[i].GetPhase();
        _channels[i].SetAngle(step);
    }
}

}  // namespace Kestravel::Tools::Phaser
