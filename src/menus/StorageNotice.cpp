/*
 * Each frame one step of a three-state machine asks the storage and the flow whether to speak,
 * switches _root on until a deadline and then rests in DONE. A null _root skips only the display;
 * the states and _told still advance.
 */
#include "menus/StorageNotice.h"

#include "flow/Main.h"
#include "platform/BrowserStorage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Stash.h"
#include "platform/Time.h"

namespace Brascotto {

void StorageNotice::Start() {
    if (_root) _root->SetActive(false);
}

bool StorageNotice::ShouldTell() const {
    if (Engine::BrowserStorage::lasting()) return false;
    if (!_main) return true;
    // In these states the notice keeps WATCHING and asks again next frame, so it is delayed, not
    // dropped.
    switch (_main->state()) {
        case Main::STATE::LIMBO:
        case Main::STATE::SHOWING_SPLASH:
        case Main::STATE::LOADING:
            return false;
        default:
            return true;
    }
}

void StorageNotice::Update() {
    switch (_state) {
        case STATE::WATCHING:
            if (ShouldTell()) {
                if (_root) _root->SetActive(true);
                // Shown at 10 s with ShowTime 6, it goes in the first step at or after 16 s.
                _hideAt = Engine::Time::UnscaledTime() + ShowTime;
                _told = true;
                Engine::Log::Line("StorageNotice: told the player that progress is not kept");
                _state = STATE::SHOWING;
            }
            break;
        case STATE::SHOWING:
            if (Engine::Time::UnscaledTime() >= _hideAt) {
                if (_root) _root->SetActive(false);
                _state = STATE::DONE;
            }
            break;
        case STATE::DONE:
            break;
    }
}

void StorageNotice::Park(Engine::Stash& stash) { stash.Keep(_told, false); }
}  // namespace Brascotto
