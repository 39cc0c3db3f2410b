/*
 * Keeps two groups of renderers in step with the stored sound switch: each Update acts on the
 * current state, and a pending request changes the look first and then stores the new value
 * through SoundManager.
 */
#include "sound/SoundToggle.h"

#include "platform/Renderer.h"
#include "sound/SoundManager.h"

namespace Kestravel::Core {

void SoundToggle::Update() {
    switch (_state) {
        case STATE::LIMBO:
            // No request is consumed here, so one made before the first step is served a frame
            // later: with sound stored on, the first step shows ON and the second OFF.
            ChangeState(SoundManager::IsSoundOn() ? STATE::ON : STATE::OFF);
            break;
        case STATE::ON:
            if (_toggle) {
                _toggle = false;
                ChangeState(STATE::OFF);
                SoundManager::SetSound(false);
            }
            break;
        case STATE::OFF:
            if (_toggle) {
                _toggle = false;
                ChangeState(STATE::ON);
                SoundManager::SetSound(true);
            }
            break;
    }
}

void SoundToggle::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::ON:
            Show(_on, true);
            Show(_off, false);
            break;
        case STATE::OFF:
            Show(_on, false);
            Show(_off, true);
            break;
        case STATE::LIMBO:
            break;
    }
}

void SoundToggle::Show(const std::vector<Engine::Renderer*>& renderers, bool show) {
    for (Engine::Renderer* r : renderers)
        if (r) r->SetEnabled(show);
}

}  // namespace Kestravel::Core
