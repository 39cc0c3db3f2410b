// Brascotto::LegibleScale: grows a group of the play field (the chef and his
// bubbles) until a picture in it shows at least a given size on the screen,
// in CSS pixels, and moves it in from the side so a part of it (the chef)
// stays inside the view.
//
// The world keeps its designed width at every shape, so on a narrow view (a
// phone held upright) everything of the play field shows smaller; this keeps
// what the player must read legible there. Where the picture is big enough
// already (landscape), the group keeps its built scale and place.
#pragma once

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Brascotto {

class LegibleScale : public Engine::Component {
public:
    // scene: the camera that shows the group; without it nothing changes
    Engine::Camera* _camera = nullptr;
    // scene: the picture that must read; its height is measured
    Engine::Renderer* _picture = nullptr;
    // scene: the part kept inside the view's right edge
    Engine::Renderer* _keepInside = nullptr;
    // scene: the least height of the picture on the screen, in CSS pixels (1/96 inch)
    float MinPoints = 48;
    // scene: the most the group grows
    float MaxScale = 1.8f;
    // scene: room kept between the part and the view's right edge, in the group's units
    float EdgeGap = 0.3f;

private:
    int _width = -1, _height = -1;
    float _dpi = 0;
    float _fov = 0;
    Engine::SafeInsets _insets;
    Engine::Vector3 _built{0, 0, 0};

protected:
    // lifecycle
    void Start() override;
    void Update() override;

private:
    void Grow();
};

}  // namespace Brascotto
