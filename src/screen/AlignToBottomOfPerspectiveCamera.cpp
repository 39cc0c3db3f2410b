#include "screen/AlignToBottomOfPerspectiveCamera.h"

#include "platform/Transform.h"

// The depth is the difference of world z values: the camera looks along world +z.
void AlignToBottomOfPerspectiveCamera::Update() {
    if (!_camera) return;
    _transformPos = transform().position();
    _pos = {0.5f, 0, _transformPos.z - _camera->transform().position().z};
    _worldPos = _camera->ViewportToWorldPoint(_pos);
    _newPos = {_worldPos.x, _worldPos.y, _transformPos.z};
    transform().SetPosition(_newPos);
}
