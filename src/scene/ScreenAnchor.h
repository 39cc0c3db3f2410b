// Brascotto::ScreenAnchor: keeps its object at a point of a camera's view,
// optionally stretched over the whole view.
//
// The HUD's corners hang from anchors, so the top bar stays in the corners
// whatever the window's aspect; a full-screen picture one unit square uses
// FillView to cover the view (its parent unscaled). The object keeps its own depth. It aligns at
// its start and again whenever the camera's aspect, size or field of view
// changes.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
}

namespace Brascotto {

class ScreenAnchor : public Engine::Component {
public:
    // scene
    // the camera whose view the object follows; without it the object stays put
    Engine::Camera* _camera = nullptr;
    // the point of the view, (0, 0) bottom-left to (1, 1) top-right
    Engine::Vector2 ViewPoint{0.5f, 0.5f};
    // scale x and y to the view's width and height at the object's depth
    bool FillView = false;

    // operations
    // aligns now
    void Align();

protected:
    // lifecycle
    void Start() override;
    void Update() override;

private:
    // the camera's values at the last alignment; a negative aspect forces the next one
    float _aspect = -1;
    float _size = 0;
    float _fieldOfView = 0;
};

}  // namespace Brascotto
