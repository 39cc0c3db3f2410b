// Kestravel::UI::OrthoSizeLocker: keeps an orthographic camera's view as wide
// as it is at the design aspect by growing its size on narrower screens (and,
// if allowed, shrinking it on wider ones).
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"

namespace Kestravel::UI {

class OrthoSizeLocker : public Engine::Component {
public:
    // scene: the orthographic camera
    Engine::Camera* _camera = nullptr;
    // scene: the design aspect W : H, both positive
    int DesiredAspectWidth = 16;
    int DesiredAspectHeight = 9;
    // scene: half the view height in world units at the design aspect
    float DesiredSize = 5;
    // scene: lock again every frame
    bool Continuous = false;
    // scene: a computed size below the camera's current one is taken as it is
    bool AllowSmallerSize = false;

private:
    // the last computed size
    float _newSize = 0;

public:
    // operations
    // Sets the camera's size from its current aspect; nothing without a camera
    // or with a design aspect that is not positive.
    void Lock();

    // queries
    float newSize() const { return _newSize; }

protected:
    // lifecycle
    void Start() override;
    void Update() override;
};

}  // namespace Kestravel::UI
