// Kestravel::UI::FOVLocker: keeps a perspective camera's view as wide as it is
// at the design aspect by widening the vertical field of view on narrower
// screens (and, if allowed, narrowing it on wider ones).
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"

namespace Kestravel::UI {

class FOVLocker : public Engine::Component {
public:
    // scene: the perspective camera
    Engine::Camera* _camera = nullptr;
    // scene: the design aspect W : H, both positive
    int DesiredAspectWidth = 16;
    int DesiredAspectHeight = 9;
    // scene: vertical field of view in degrees at the design aspect
    float DesiredFOV = 60;
    // scene: a computed value below the camera's current one is taken as it is
    bool AllowSmallerFOV = false;
    // scene: lock again every frame
    bool Continuous = false;

private:
    // the last computed field of view, degrees
    float _newFOV = 0;

public:
    // operations
    // Sets the camera's field of view from its current aspect; nothing without
    // a camera or with a design aspect that is not positive.
    void Lock();

    // queries
    float newFOV() const { return _newFOV; }

protected:
    // lifecycle
    void Start() override;
    void Update() override;
};

}  // namespace Kestravel::UI
