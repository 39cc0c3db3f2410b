#include "scene/playing/HiddenUnder.h"

#include "platform/GameObject.h"

namespace Brascotto {

// every step: the cover comes and goes with the menus, and the check is two reads
void HiddenUnder::Update() {
    if (!_cover || !_hidden) return;
    const bool shown = !_cover->activeInHierarchy();
    if (_hidden->activeSelf() != shown) _hidden->SetActive(shown);
}

}  // namespace Brascotto
