// Kestravel::UI::Touch: one on-screen button.
//
// TouchInput tells the button that a finger pressed it (Down), let go of it
// (Up) or was lost (Leave); each only sets a flag that the button's next
// per-frame step acts on. Pressing and releasing pass through short
// intermediate states of _stateDelayTime, so a tap shorter than the delay
// raises OnUp without OnDown, and a finger that slides off raises nothing.
// The button animates its graphic container toward the down pose while
// pressed and toward the up pose otherwise, and plays its press and release
// sounds. Everything runs on unscaled time, so buttons work while paused.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Engine {
class Transform;
}

namespace Kestravel::UI {

class Touch : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, LEAVING = 1, GOING_UP = 2, UP = 3, GOING_DOWN = 4, DOWN = 5 };

private:
    STATE _state = STATE::LIMBO;
    // requests from TouchInput; each stays set until a state that looks at it consumes it
    bool _up = false;
    bool _down = false;
    bool _leave = false;
    // length of GOING_DOWN, GOING_UP and LEAVING, seconds
    float _stateDelayTime = 0.05f;
    // unscaled time at which the current intermediate state ends
    float _timeToChangeState = 0;
    // pose animation: a component closer than the margin to its target stays put;
    // the speeds are set in the first step so the furthest component takes the time
    float _scaleMargin = 0.01f;
    float _scaleTime = 0.04f;
    float _scaleSpeed = 0;
    float _rotationMargin = 0.01f;
    float _rotationTime = 0.08f;
    float _rotationSpeed = 0;
    float _translationMargin = 0.01f;
    float _translationTime = 0.08f;
    float _translationSpeed = 0;

public:
    // scene
    // the number passed to OnDown and OnUp
    int ID = 0;
    // false: press and release take effect in the step that sees them
    bool StateDelay = true;
    // sound manager clip numbers; negative plays nothing
    int DownSound = -1;
    int UpSound = -1;
    // the animated visual; may be null (no animation)
    Engine::Transform* GraphicContainer = nullptr;
    Engine::Vector3 UpScale{1, 1, 1};
    Engine::Vector3 DownScale{1, 1, 1};
    // local Euler angles, degrees
    Engine::Vector3 UpRotation{0, 0, 0};
    Engine::Vector3 DownRotation{0, 0, 0};
    // local positions
    Engine::Vector3 UpTranslation{0, 0, 0};
    Engine::Vector3 DownTranslation{0, 0, 0};

    // events, raised inside this button's per-frame step
    Engine::Event<int> OnDown;
    Engine::Event<int> OnUp;

    // requests (TouchInput)
    void Down() { _down = true; }
    void Up() { _up = true; }
    void Leave() { _leave = true; }

    // queries
    bool IsDown() const { return _state == STATE::GOING_DOWN || _state == STATE::DOWN; }
    STATE state() const { return _state; }
    float translationSpeed() const { return _translationSpeed; }
    float scaleSpeed() const { return _scaleSpeed; }
    float rotationSpeed() const { return _rotationSpeed; }

    // The shortest signed difference from angle a to angle b, degrees, in (-180, 180].
    static float DeltaAngle(float a, float b);

protected:
    // lifecycle
    void OnEnable() override;
    void Update() override;

private:
    // steps
    void ChangeState(STATE newState);
    // puts the container's rotation and scale at the UP or DOWN pose at once
    void SetGraphicState(STATE state);
    // one step of every pose component toward the pose of the current state
    void UpdateGraphicState();
    float TranslateTo(float current, float target) const;
    float ScaleTo(float current, float target) const;
    float RotateTo(float current, float target) const;
    void SetTranslationSpeed();
    void SetScaleSpeed();
    void SetRotationSpeed();
    void ResetEventFlags();
    // plays a clip with skip-if-still-playing off; negative numbers play nothing
    static void Play(int clip);
    // one step of value toward target at speed, not moving inside the margin
    static float StepToward(float current, float target, float delta, float margin, float speed);
};

}  // namespace Kestravel::UI
