// AlignToBottomOfPerspectiveCamera: keeps its object at the bottom centre of a
// camera's view, at the object's own depth.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"

class AlignToBottomOfPerspectiveCamera : public Engine::Component {
public:
    // scene: the camera; without it the object stays put
    Engine::Camera* _camera = nullptr;

private:
    // values of the last step
    // the bottom-centre point the camera gave
    Engine::Vector3 _worldPos{0, 0, 0};
    // the object's position before the step
    Engine::Vector3 _transformPos{0, 0, 0};
    // where the object was put
    Engine::Vector3 _newPos{0, 0, 0};
    // the view point asked for: (0.5, 0, depth)
    Engine::Vector3 _pos{0, 0, 0};

protected:
    // lifecycle
    void Update() override;
};
