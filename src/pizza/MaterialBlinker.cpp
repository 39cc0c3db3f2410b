/*
 * Keeps one deadline in level time: Blink sets it, replacing one still running, and UpdateBlink
 * polls it and leaves BLINKING before answering true.
 */
#include "pizza/MaterialBlinker.h"

#include "platform/Time.h"

void MaterialBlinker::Blink(float onTime) {
    _state = STATE::BLINKING;
    _timeToTurnOff = Engine::Time::LevelTime() + onTime;
}

bool MaterialBlinker::UpdateBlink() {
    switch (_state) {
        case STATE::BLINKING:
            if (Engine::Time::LevelTime() < _timeToTurnOff) return false;
            _state = STATE::DONE;
            return true;
        case STATE::IDLE:
        case STATE::DONE:
            break;
    }
    return false;
}
