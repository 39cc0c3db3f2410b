/*
 * Projects a view point to the object's depth, then compares the camera's remembered lens values
 * every update and realigns when one differs. Moving the camera alone triggers nothing; call
 * Align() then.
 */
#include "scene/ScreenAnchor.h"

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace Brascotto {

void ScreenAnchor::Start() { Align(); }

void ScreenAnchor::Update() {
    if (!_camera) return;
    if (_camera->aspect() != _aspect || _camera->orthographicSize != _size || _camera->fieldOfView != _fieldOfView)
        Align();
}

void ScreenAnchor::Align() {
    // Returning before the values are stored lets a camera assigned later align at the next
    // Update.
    if (!_camera) return;
    _aspect = _camera->aspect();
    _size = _camera->orthographicSize;
    _fieldOfView = _camera->fieldOfView;
    // the camera looks along world +z, so the depth is the difference of the z values
    const Engine::Vector3 own = transform().position();
    // An object at z 0 with the camera at z -30 gives 30.
    const float depth = own.z - _camera->transform().position().z;
    const Engine::Vector3 at = _camera->ViewportToWorldPoint({ViewPoint.x, ViewPoint.y, depth});
    transform().SetPosition({at.x, at.y, own.z});
    if (FillView) {
        // Corners at x -16 and 16 give an x scale of 32.
        const Engine::Vector3 low = _camera->ViewportToWorldPoint({0, 0, depth});
        const Engine::Vector3 high = _camera->ViewportToWorldPoint({1, 1, depth});
        const Engine::Vector3 scale = transform().localScale();
        transform().SetLocalScale({high.x - low.x, high.y - low.y, scale.z});
    }
}

}  // namespace Brascotto
