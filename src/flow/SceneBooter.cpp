/*
 * Spends the first update only on leaving LIMBO, sends the message on the next, then rests in
 * BOOTING so it goes out once.
 */
#include "flow/SceneBooter.h"

#include "platform/GameObject.h"

namespace Kestravel::Core {

void SceneBooter::Update() {
    switch (_state) {
        case STATE::LIMBO:
            _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            if (!_root) break;
            _root->SendMessage("Go");
            _state = STATE::BOOTING;
            break;
        case STATE::BOOTING:
            break;
    }
}

}  // namespace Kestravel::Core
