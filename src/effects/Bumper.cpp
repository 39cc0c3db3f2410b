#include "effects/Bumper.h"

#include <limits>

#include "platform/Time.h"
#include "platform/Transform.h"

void Bumper::Update() {
    switch (_state) {
        case STATE::IDLE:
            if (_go) {
                _go = false;
                _time = 0;
                // a zero duration must not make 0 * inf when the clock stands still
                _speed = _duration > 0 ? 1 / _duration : std::numeric_limits<float>::max();
                _state = STATE::ANIMATING;
            }
            break;
        case STATE::ANIMATING: {
            const float dt = IgnoreTimeScale ? Engine::Time::UnscaledDelta() : Engine::Time::Delta();
            _time += dt * _speed;
            if (_time > 1) {
                _time = 1;
                _state = STATE::IDLE;
            }
            Value = _baseValue + _curve.Evaluate(_time) * _factor;
            _scale = Engine::Vector3(Value, Value, DepthScale);
            transform().SetLocalScale(_scale);
            break;
        }
    }
}
