/*
 * Steps a two-state machine once per Update: a pending request moves it to ANIMATING, where
 * ChangeState resets the progress and fixes the speed for that bump.
 */
#include "effects/Bumper.h"

#include <algorithm>
#include <limits>

#include "platform/Time.h"
#include "platform/Transform.h"

void Bumper::Update() {
    switch (_state) {
        case STATE::IDLE:
            if (_go) {
                _go = false;
                ChangeState(STATE::ANIMATING);
            }
            break;
        case STATE::ANIMATING: {
            const float dt = IgnoreTimeScale ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
            // A _duration of 0.5 gives a speed of 2, so a step of 0.1 s adds 0.2.
            _time += dt * _speed;
            // Landing exactly on 1 does not end the bump; that takes a further step with time in
            // it.
            if (_time > 1) {
                _time = 1;
                ChangeState(STATE::IDLE);
            }
            Value = _baseValue + _curve.Evaluate(_time) * _factor;
            _scale = Engine::Vector3(Value, Value, DepthScale);
            transform().SetLocalScale(_scale);
            break;
        }
    }
}

void Bumper::ChangeState(STATE state) {
    _state = state;
    if (state == STATE::ANIMATING) {
        _time = 0;
        // 1 / 0 would be infinite, and a paused step (0 * inf) would make the
        // progress NaN, which never passes 1: the bump would never end
        constexpr float fastest = std::numeric_limits<float>::max();
        // The min covers a positive _duration so small that its reciprocal overflows to infinity.
        _speed = _duration > 0 ? std::min(1 / _duration, fastest) : fastest;
    }
}
