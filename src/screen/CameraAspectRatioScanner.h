// CameraAspectRatioScanner: turns four border objects to the angles of a
// camera's view edges whenever its aspect ratio or field of view changes.
//
// The right border turns to +Angle about y and the left to -Angle, the top to
// -FOV/2 about x and the bottom to +FOV/2; with the engine's rotations that
// points each border's forward axis along its edge of the view. Rotations are
// local, so borders placed under the camera follow it.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

class CameraAspectRatioScanner : public Engine::Component {
public:
    // scene: the camera; without it nothing turns
    Engine::Camera* _camera = nullptr;
    // scene: the borders, each optional
    Engine::Transform* _cameraBorderLeft = nullptr;
    Engine::Transform* _cameraBorderRight = nullptr;
    Engine::Transform* _cameraBorderTop = nullptr;
    Engine::Transform* _cameraBorderBottom = nullptr;

private:
    // each border's local Euler angles in degrees; recorded at start, the
    // angle about the border's own turning axis rewritten on every change
    Engine::Vector3 _leftBorderRotation{0, 0, 0};
    Engine::Vector3 _rightBorderRotation{0, 0, 0};
    Engine::Vector3 _topBorderRotation{0, 0, 0};
    Engine::Vector3 _bottomBorderRotation{0, 0, 0};

public:
    // the camera's values last seen; 0 until the first step
    float AspectRatio = 0;
    float FieldOfView = 0;
    // half the horizontal view angle in degrees, last computed
    float Angle = 0;

protected:
    // lifecycle
    void Start() override;
    void Update() override;
};
