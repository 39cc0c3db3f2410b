/*
 * Fades a sprite through a private copy of its colour, which ChangeState captures and Update
 * lowers in alpha before Apply writes it back.
 */
#include "effects/Flasher.h"

#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

void Flasher::Update() {
    switch (_state) {
        case STATE::IDLE:
            if (_flash) {
                _flash = false;
                if (_renderer) ChangeState(STATE::FADING);
            }
            break;
        case STATE::FADING:
            _col.a -= Engine::Time::Delta() * _speed;
            if (_col.a <= 0) {
                _col.a = 0;
                ChangeState(STATE::IDLE);
            }
            Apply();
            break;
    }
}

void Flasher::ChangeState(STATE state) {
    _state = state;
    if (state == STATE::FADING) {
        // Read once per flash, so a colour set on the sprite during a fade is overwritten by the
        // next Apply.
        _col = _renderer->color;
        _col.a = 1;
        Apply();
    }
}

void Flasher::Apply() {
    if (_renderer) _renderer->color = _col;
}
