/*
 * Places a container by working in view fractions: the anchor's projected size shifts the target
 * point, which is then converted back to a world position. A camera change only sets a flag, and
 * the next step does the aligning, so several events before that step cost one alignment. The
 * subscription made at start lasts until the component is destroyed.
 */
#include "screen/AlignToCamera.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "screen/AlignManager.h"

namespace Kestravel::UI {

// Besides the alignment at start, one more in the first step: a camera's
// values may still be settled by other start steps of the same frame (a view
// lock, a resolution setter) after this one has run, and the manager records
// the settled values, so it would never report that difference.
void AlignToCamera::Start() {
    // The listener captures this, so OnDestroy must remove it; the check for 0 prevents a second
    // subscription whose id would overwrite the first.
    if (_cameraListener == 0) _cameraListener = AlignManager::CameraChanged.Add([this] { CameraChangedHandler(); });
    Align();
    _reAlign = true;
}

void AlignToCamera::Update() {
    if (Continuous || _reAlign) {
        _reAlign = false;
        Align();
    }
}

void AlignToCamera::OnDestroy() {
    if (_cameraListener != 0) AlignManager::CameraChanged.Remove(_cameraListener);
    _cameraListener = 0;
}

void AlignToCamera::Align() {
    if (!AlignCamera || !_container) return;
    if (!AlignmentAnchor) {
        if (!_reportedNoAnchor)
            Engine::Log::Line("AlignToCamera " + gameObject().name() + ": no alignment anchor; not aligning");
        _reportedNoAnchor = true;
        return;
    }

    float x = ScreenXPercentage;
    float y = ScreenYPercentage;
    float z = _viewPortPos.z;
    const Engine::Vector3 cameraPos = AlignCamera->transform().position();
    const Engine::Vector3 own = _container->position();
    // Distance along the viewing axis only, without sign: a camera at z -10 and a container at z 5
    // give 15.
    switch (DepthAxis) {
        case DEPTH_AXIS::X:
            z = std::abs(cameraPos.x - own.x);
            break;
        case DEPTH_AXIS::Y:
            z = std::abs(cameraPos.y - own.y);
            break;
        case DEPTH_AXIS::Z:
            z = std::abs(cameraPos.z - own.z);
            break;
    }

    const Engine::Bounds bounds = AlignmentAnchor->bounds();
    const Engine::Vector3 low = AlignCamera->WorldToViewportPoint(bounds.min());
    const Engine::Vector3 high = AlignCamera->WorldToViewportPoint(bounds.max());
    // A turned camera can project the box's min corner right of or above its max corner, hence the
    // absolute values.
    const float w = std::abs(high.x - low.x);
    const float h = std::abs(high.y - low.y);

    switch (HorizontalAlignment) {
        case ALIGN_HORIZONTAL::LEFT:
            // With x 0 and w 0.2 the point becomes 0.1, so an anchor centred on the container
            // spans 0 to 0.2.
            x += 0.5f * w;
            break;
        case ALIGN_HORIZONTAL::RIGHT:
            x -= 0.5f * w;
            break;
        case ALIGN_HORIZONTAL::CENTER:
        case ALIGN_HORIZONTAL::NONE:
            break;
    }
    switch (VerticalAlignment) {
        case ALIGN_VERTICAL::TOP:
            y -= 0.5f * h;
            break;
        case ALIGN_VERTICAL::BOTTOM:
            y += 0.5f * h;
            break;
        case ALIGN_VERTICAL::CENTER:
        case ALIGN_VERTICAL::NONE:
            break;
    }

    _viewPortPos = {x, y, z};
    const Engine::Vector3 p = AlignCamera->ViewportToWorldPoint(_viewPortPos);
    // NONE keeps only x or y; z is taken from the converted point in every case.
    _container->SetPosition({HorizontalAlignment == ALIGN_HORIZONTAL::NONE ? own.x : p.x,
                             VerticalAlignment == ALIGN_VERTICAL::NONE ? own.y : p.y, p.z});
}

}  // namespace Kestravel::UI
