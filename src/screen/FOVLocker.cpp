#include "screen/FOVLocker.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Kestravel::UI {

void FOVLocker::Start() {
    if (DesiredAspectWidth <= 0 || DesiredAspectHeight <= 0)
        Engine::Log::Line("FOVLocker " + gameObject().name() + ": design aspect is not positive; not locking");
    Lock();
}

void FOVLocker::Update() {
    if (Continuous) Lock();
}

// The comparison is with the camera's current value, not with DesiredFOV: a
// camera already below the computed value always takes it.
void FOVLocker::Lock() {
    if (!_camera || DesiredAspectWidth <= 0 || DesiredAspectHeight <= 0) return;
    const float a = _camera->aspect();
    const float f = static_cast<float>(DesiredAspectWidth) / (a * static_cast<float>(DesiredAspectHeight));
    _newFOV = 2 * std::atan(f * std::tan(DesiredFOV * 0.5f * Engine::Math::Deg2Rad)) * Engine::Math::Rad2Deg;
    if (_newFOV < _camera->fieldOfView)
        _camera->fieldOfView = AllowSmallerFOV ? _newFOV : DesiredFOV;
    else
        _camera->fieldOfView = _newFOV;
}

}  // namespace Kestravel::UI
