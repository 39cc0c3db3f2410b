// Brascotto::NarrowViewOffset: moves its object by an offset while a camera's
// view is narrower than a given aspect, and back when it is wide again.
//
// On a tall screen the top bar has no room for a centred row between the
// corners' contents; the row steps down below them instead.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
}

namespace Brascotto {

class NarrowViewOffset : public Engine::Component {
public:
    // scene: the camera whose view decides; without it the object stays put
    Engine::Camera* _camera = nullptr;
    // scene: width over height below which the offset applies
    float NarrowAspect = 1;
    // scene: added to the object's local position on a narrow view
    Engine::Vector3 Offset{0, 0, 0};
    // scene: for an orthographic camera, also moved down by the screen's top safe inset
    bool FollowTopInset = false;

private:
    // the object's local position on a wide view, recorded at start
    Engine::Vector3 _wide{0, 0, 0};

protected:
    // lifecycle
    void Start() override;
    void Update() override;
};

}  // namespace Brascotto
