/*
 * Scales the design size by design aspect over current aspect, so that size times aspect, half the
 * view's width, matches the design.
 */
#include "screen/OrthoSizeLocker.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Kestravel::UI {

void OrthoSizeLocker::Start() {
    if (DesiredAspectWidth <= 0 || DesiredAspectHeight <= 0)
        Engine::Log::Line("OrthoSizeLocker " + gameObject().name() + ": design aspect is not positive; not locking");
    Lock();
}

void OrthoSizeLocker::Update() {
    if (Continuous) Lock();
}

// As with the field of view, the comparison is with the camera's current size.
void OrthoSizeLocker::Lock() {
    if (!_camera || DesiredAspectWidth <= 0 || DesiredAspectHeight <= 0) return;
    const float a = _camera->aspect();
    // With the defaults, 5 at 16:9 becomes about 6.67 on a 4:3 screen.
    _newSize = DesiredSize * (static_cast<float>(DesiredAspectWidth) / static_cast<float>(DesiredAspectHeight)) / a;
    // On a 2:1 screen the result is about 4.44; with the camera at 5 and AllowSmallerSize off, the
    // size stays 5.
    if (_newSize < _camera->orthographicSize)
        _camera->orthographicSize = AllowSmallerSize ? _newSize : DesiredSize;
    else
        _camera->orthographicSize = _newSize;
}

}  // namespace Kestravel::UI
