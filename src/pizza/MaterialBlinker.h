// MaterialBlinker: the timer behind a pizza piece's material flashes.
//
// Blink starts a flash of onTime seconds of level time; UpdateBlink answers
// true exactly once, in the first call at or after the deadline, which is when
// the owner puts its own material back.
#pragma once

class MaterialBlinker {
public:
    enum class STATE : int { IDLE = 0, BLINKING = 1, DONE = 2 };

private:
    // fields
    STATE _state = STATE::IDLE;
    // level time at which the flash ends; meaningful while BLINKING
    float _timeToTurnOff = 0;

public:
    // operations
    void Blink(float onTime);
    // true once, when a running flash reaches its end
    bool UpdateBlink();

    // queries
    STATE state() const { return _state; }
};
