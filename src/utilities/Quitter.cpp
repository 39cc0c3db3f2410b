/*
 * Polls the back key each update while idle; the state changes before Quit is called, so later
 * updates fall through without asking again.
 */
#include "utilities/Quitter.h"

#include "platform/Application.h"
#include "platform/Input.h"

namespace Kestravel::UI {

void Quitter::Update() {
    switch (_state) {
        case STATE::IDLE:
            if (Engine::Input::BackKeyDown()) ChangeState(STATE::QUITTING);
            break;
        case STATE::QUITTING:
            break;
    }
}

void Quitter::ChangeState(STATE state) {
    _state = state;
    if (state == STATE::QUITTING) Engine::Application::Quit();
}

}  // namespace Kestravel::UI
