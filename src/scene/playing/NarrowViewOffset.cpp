#include "scene/playing/NarrowViewOffset.h"

#include "platform/Application.h"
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
    Engine::Vector3 wanted = _camera->aspect() < NarrowAspect ? _wide + Offset : _wide;
    // below what a notch covers at the top, as the corners beside it are
    const int top = Engine::Screen::safeInsets().top, pixels = _camera->pixelHeight();
    if (FollowTopInset && top > 0 && pixels > 0 && _camera->orthographic)
        wanted.y -= 2 * _camera->orthographicSize * static_cast<float>(top) / static_cast<float>(pixels);
    if (transform().localPosition() != wanted) transform().SetLocalPosition(wanted);
}

}  // namespace Brascotto
