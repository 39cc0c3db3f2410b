// Bumper: a one-shot scale bump along an animation curve.
//
// Go() asks for a bump; the next step starts it without touching the scale,
// and every step after that sets the object's local scale to
// (Value, Value, 0.5) with Value = _baseValue + curve(t) * _factor, t running
// from 0 to 1 in _duration seconds of scaled time (unscaled with
// IgnoreTimeScale). The step whose progress passes 1 applies the value at
// exactly 1 and ends the bump. A Go() during a bump stays set and starts the
// next bump in the step after this one ends. The z scale is always 0.5,
// whatever it was before.
#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Bumper : public Engine::Component {
public:
    enum class STATE : int { IDLE = 0, ANIMATING = 1 };

    // scene
    // evaluated at the bump's progress, 0..1
    Engine::AnimationCurve _curve;
    float _baseValue = 1;
    float _factor = 1;
    // seconds of one bump; zero or less finishes a bump in its first step that has any time in it
    float _duration = 1;

private:
    // progress per second, 1 / _duration at the start of a bump; finite and positive
    float _speed = 1;
    // progress of the current bump, 0..1
    float _time = 0;

public:
    // the last scale value applied
    float Value = 1;

private:
    // the local scale applied; z is always DepthScale
    Engine::Vector3 _scale{1, 1, 0.5f};

public:
    // advance on the unscaled frame step instead of the scaled one
    bool IgnoreTimeScale = false;

private:
    STATE _state = STATE::IDLE;
    bool _go = false;

    // the z scale every bump applies
    static constexpr float DepthScale = 0.5f;

public:
    // requests
    void Go() { _go = true; }

    // queries
    STATE state() const { return _state; }
    bool goPending() const { return _go; }
    float progress() const { return _time; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
};
