// Kestravel::Tools::Phaser::Channel: one sine oscillator of a phaser.
//
// Its value is Offset + sin(angle + shift) * Amplitude, the angle growing by
// Frequency radians per second of the phaser's clock. A plain record: the
// scene fills the four public numbers, the phaser restarts and advances it.
#pragma once

namespace Kestravel::Tools::Phaser {

class Channel {
public:
    // scene
    float Amplitude = 0;
    float Offset = 0;
    // radians per second
    float Frequency = 0;
    // degrees
    float Shift = 0;

private:
    // Shift in radians, as of the last restart
    float _shift = 0;
    // radians accumulated since the last restart
    float _angle = 0;

public:
    float Angle() const { return _angle; }
    // back to angle 0, taking up the current Shift
    void Restart();
    void SetAngle(float deltaTime) { _angle += Frequency * deltaTime; }
    float GetPhase() const;
};

}  // namespace Kestravel::Tools::Phaser
