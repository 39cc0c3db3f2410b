/*
 * Runs a button as a state machine. Requests arrive as flags; Update acts on them according to the
 * current state, ChangeState sets the deadline or raises the event and sound that go with the new
 * state, and UpdateGraphicState then moves the visual toward the pose of the state just reached.
 * The first Update leaves LIMBO and derives the animation speeds from the poses, so poses changed
 * after that keep the old speeds.
 */
#include "menus/Touch.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"
#include "sound/SoundManager.h"

namespace Kestravel::UI {

namespace {

// the largest per-axis distance between two poses
float LargestGap(const Engine::Vector3& a, const Engine::Vector3& b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

}  // namespace

float Touch::DeltaAngle(float a, float b) {
    const float x = b - a;
    // floor brings negative differences into [0, 360) as well: from 350 to 10, x is -340 and r is
    // 20; from 10 to 350, r is 340 and the next line makes it -20.
    float r = x - std::floor(x / 360.0f) * 360.0f;
    if (r > 180.0f) r -= 360.0f;
    return r;
}

void Touch::OnEnable() {
    // a button that a menu shows again starts at rest, whatever it was doing when hidden
    if (_state == STATE::LIMBO) return;
    _state = STATE::UP;
    // Without this a request left from before the button was hidden would act once it is shown.
    ResetEventFlags();
    // Only rotation and scale jump; the position still glides to the up pose in later steps.
    SetGraphicState(STATE::UP);
}

void Touch::Update() {
    const float t = Engine::Time::UnscaledTime();
    switch (_state) {
        case STATE::LIMBO:
            SetTranslationSpeed();
            SetScaleSpeed();
            SetRotationSpeed();
            SetGraphicState(STATE::UP);
            // The flags are left alone here, so a press that came before this first step is served
            // in the next one.
            _state = STATE::UP;
            break;
        case STATE::UP:
            // When press and release arrive together, the press goes first and _up stays set for
            // the next step, so a click within one frame still runs through both.
            if (_down) {
                _down = false;
                ChangeState(StateDelay ? STATE::GOING_DOWN : STATE::DOWN);
            } else if (_up || _leave) {
                // a release or a leave on a button that is not pressed means nothing
                _up = false;
                _leave = false;
            }
            break;
        case STATE::GOING_DOWN:
            // Leave is tested before release, so when both are set the button goes to LEAVING and
            // OnUp is not raised.
            if (_leave) {
                _leave = false;
                ChangeState(STATE::LEAVING);
            } else if (_up) {
                _up = false;
                ChangeState(STATE::GOING_UP);
            } else if (t >= _timeToChangeState) {
                ChangeState(STATE::DOWN);
            }
            break;
        case STATE::DOWN:
            if (_up || _leave) {
                if (StateDelay)
                    ChangeState(_up ? STATE::GOING_UP : STATE::LEAVING);
                else
                    ChangeState(STATE::UP);
                // Cleared only after ChangeState, which still needs _leave to decide whether OnUp
                // is due.
                ResetEventFlags();
            }
            break;
        case STATE::LEAVING:
        case STATE::GOING_UP:
            if (_down) {
                // pressed again before the release took effect: the pending OnUp is dropped
                _down = false;
                // If the new press lasts the delay, OnDown is raised again, so a listener can get
                // two OnDown with no OnUp between them.
                _state = STATE::GOING_DOWN;
                _timeToChangeState = t + _stateDelayTime;
            } else if (t >= _timeToChangeState) {
                ChangeState(STATE::UP);
            }
            break;
    }
    // Runs after the switch so the visual follows a state change in the same step; it heads down
    // already in GOING_DOWN, before OnDown is raised.
    UpdateGraphicState();
}

void Touch::ChangeState(STATE newState) {
    switch (newState) {
        case STATE::LEAVING:
        case STATE::GOING_UP:
        case STATE::GOING_DOWN:
            _timeToChangeState = Engine::Time::UnscaledTime() + _stateDelayTime;
            break;
        case STATE::UP:
            // _leave is still set when a button without the delay loses its finger
            if (_state != STATE::LEAVING && !_leave) OnUp.Raise(ID);
            // Outside the test above, so losing the finger is heard too, though it raises no
            // event.
            Play(UpSound);
            break;
        case STATE::DOWN:
            OnDown.Raise(ID);
            Play(DownSound);
            break;
        case STATE::LIMBO:
            break;
    }
    // Stored last because the UP case needs the old state to tell a leave from a release. A
    // handler that reads state() during OnUp or OnDown therefore still sees the old state.
    _state = newState;
}

void Touch::SetGraphicState(STATE state) {
    if (!GraphicContainer) return;
    if (state == STATE::DOWN) {
        GraphicContainer->SetLocalRotation(Engine::Math::Euler(DownRotation));
        GraphicContainer->SetLocalScale(DownScale);
    } else if (state == STATE::UP) {
        GraphicContainer->SetLocalRotation(Engine::Math::Euler(UpRotation));
        GraphicContainer->SetLocalScale(UpScale);
    }
}

void Touch::UpdateGraphicState() {
    if (!GraphicContainer) return;
    const bool down = IsDown();
    const Engine::Vector3& translation = down ? DownTranslation : UpTranslation;
    const Engine::Vector3& scale = down ? DownScale : UpScale;
    const Engine::Vector3& rotation = down ? DownRotation : UpRotation;

    Engine::Vector3 p = GraphicContainer->localPosition();
    Engine::Vector3 s = GraphicContainer->localScale();
    Engine::Vector3 r = GraphicContainer->localEulerAngles();
    for (int i = 0; i < 3; ++i) {
        p[i] = TranslateTo(p[i], translation[i]);
        s[i] = ScaleTo(s[i], scale[i]);
        r[i] = RotateTo(r[i], rotation[i]);
    }
    GraphicContainer->SetLocalPosition(p);
    GraphicContainer->SetLocalScale(s);
    GraphicContainer->SetLocalEulerAngles(r);
}

// The caller passes delta separately because for angles it is not simply target - current. The
// clamp prevents overshoot: going from 0 to 1 at speed 12.5 with frames of 0.016 s moves 0.2 a
// step and arrives in five.
float Touch::StepToward(float current, float target, float delta, float margin, float speed) {
    const float step = speed * Engine::Time::UnscaledDelta();
    if (delta > margin) return std::min(current + step, target);
    if (delta < -margin) return std::max(current - step, target);
    return current;
}

float Touch::TranslateTo(float current, float target) const {
    return StepToward(current, target, target - current, _translationMargin, _translationSpeed);
}

float Touch::ScaleTo(float current, float target) const {
    return StepToward(current, target, target - current, _scaleMargin, _scaleSpeed);
}

float Touch::RotateTo(float current, float target) const {
    // the direction comes from the short way round; the clamp compares the raw values
    return StepToward(current, target, DeltaAngle(current, target), _rotationMargin, _rotationSpeed);
}

// The axis with the widest gap sets the speed for all three, so the others arrive sooner: gaps of
// 2, 1 and 0 over 0.08 s give 25 units per second, and the second axis is done after 0.04 s.
void Touch::SetTranslationSpeed() { _translationSpeed = LargestGap(UpTranslation, DownTranslation) / _translationTime; }

// Equal scales give speed 0, and StepToward then leaves the scale where it is.
void Touch::SetScaleSpeed() { _scaleSpeed = LargestGap(UpScale, DownScale) / _scaleTime; }

void Touch::SetRotationSpeed() {
    // Gaps are taken the short way round, as RotateTo turns: 350 and 10 are 20 apart, which over
    // 0.08 s gives 250 degrees per second.
    const float gap = std::max({std::fabs(DeltaAngle(UpRotation.x, DownRotation.x)),
                                std::fabs(DeltaAngle(UpRotation.y, DownRotation.y)),
                                std::fabs(DeltaAngle(UpRotation.z, DownRotation.z))});
    _rotationSpeed = gap / _rotationTime;
}

void Touch::ResetEventFlags() {
    _up = false;
    _down = false;
    _leave = false;
}

void Touch::Play(int clip) {
    if (clip >= 0) Kestravel::Core::SoundManager::PlaySound(clip, false);
}

}  // namespace Kestravel::UI
