#include "scene/playing/NarrowViewOffset.h"

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace Brascotto {

void NarrowViewOffset::Start() {
    _wide = transform().localPosition();
    Update();
}

// every step: the screen may be turned or resized at any time, and the check is two compares
void NarrowViewOffset::Update() {
    if (!_camera) return;
    const Engine::Vector3 wanted = _camera->aspect() < NarrowAspect ? _wide + Offset : _wide;
    if (transform().localPosition() != wanted) transform().SetLocalPosition(wanted);
}

}  // namespace Brascotto
