#include "scene/playing/TurnHint.h"

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "rules/Game.h"

namespace Brascotto {

// a game from its get-ready messages to its end
bool TurnHint::Playing() const {
    const Game::STATE s = _game->state();
    return s == Game::STATE::SHOWING_INTRO_MESSAGE || s == Game::STATE::IDLE;
}

// a phone held upright: only a phone can be turned
bool TurnHint::Narrow() const {
    const Engine::RuntimePlatform p = Engine::Application::platform();
    const bool phone = p == Engine::RuntimePlatform::Android || p == Engine::RuntimePlatform::IPhone;
    return phone && _camera && _camera->aspect() < NarrowAspect;
}

void TurnHint::Update() {
    if (!_game || !_note) return;
    switch (_state) {
        case STATE::WAITING:
            if (Playing() && Narrow()) {
                _note->SetActive(true);
                _hideAt = Engine::Time::UnscaledTime() + Seconds;
                _state = STATE::SHOWING;
            }
            break;
        case STATE::SHOWING:
            // gone at its time, when the game ends, or once the phone is turned
            if (Engine::Time::UnscaledTime() >= _hideAt || !Playing() || !Narrow()) {
                _note->SetActive(false);
                _state = STATE::SHOWN;
            }
            break;
        case STATE::SHOWN:
            if (!Playing()) _state = STATE::WAITING;
            break;
    }
}

}  // namespace Brascotto
