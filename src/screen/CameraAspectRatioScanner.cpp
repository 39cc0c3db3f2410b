/*
 * Records the borders' scene angles once in Start; when the camera's view changes, Update rewrites
 * one axis of each record and applies it, so the other two axes keep their scene values.
 */
#include "screen/CameraAspectRatioScanner.h"

#include <cmath>

namespace {
void Record(const Engine::Transform* border, Engine::Vector3& rotation) {
    if (border) rotation = border->localEulerAngles();
}
void Apply(Engine::Transform* border, const Engine::Vector3& rotation) {
    if (border) border->SetLocalEulerAngles(rotation);
}
}  // namespace

void CameraAspectRatioScanner::Start() {
    Record(_cameraBorderLeft, _leftBorderRotation);
    Record(_cameraBorderRight, _rightBorderRotation);
    Record(_cameraBorderTop, _topBorderRotation);
    Record(_cameraBorderBottom, _bottomBorderRotation);
}

void CameraAspectRatioScanner::Update() {
    if (!_camera) return;
    const float aspect = _camera->aspect();
    const float fov = _camera->fieldOfView;
    // Both fields begin at 0, so the first frame with a real view gets through.
    if (AspectRatio == aspect && FieldOfView == fov) return;
    AspectRatio = aspect;
    FieldOfView = fov;

    // Half the horizontal angle: aspect 16:9 with a 60 degree field of view gives atan(1.778 *
    // 0.577), about 45.7 degrees.
    Angle = std::atan(AspectRatio * std::tan(FieldOfView * 0.5f * Engine::Math::Deg2Rad)) * Engine::Math::Rad2Deg;
    _rightBorderRotation.y = Angle;
    _leftBorderRotation.y = -Angle;
    _topBorderRotation.x = -FieldOfView * 0.5f;
    _bottomBorderRotation.x = FieldOfView * 0.5f;
    Apply(_cameraBorderLeft, _leftBorderRotation);
    Apply(_cameraBorderRight, _rightBorderRotation);
    Apply(_cameraBorderTop, _topBorderRotation);
    Apply(_cameraBorderBottom, _bottomBorderRotation);
}
