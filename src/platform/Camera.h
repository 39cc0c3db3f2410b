// Cameras and the conversions between screen, view and world.
//
// A camera looks along its local +z. Screen points are pixels with the origin
// at the bottom-left; view points are 0..1 over the camera's viewport, with z
// the distance in front of the camera along its forward axis.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace Engine {

class Stash;

struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;
};

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    ~Camera() override;

    bool orthographic = false;
    // vertical, degrees
    float fieldOfView = 60;
    // half the view height in world units
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // cameras draw in increasing depth
    float depth = 0;
    std::uint32_t cullingMask = AllLayers;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    // the part of the screen drawn to, as fractions (clamped to the screen when used)
    ViewRect rect;
    // the first main camera is Camera::main()
    bool isMain = false;

    // the viewport's size in pixels on the current screen
    int pixelWidth() const;
    int pixelHeight() const;
    // width over height of the viewport; 1 when it has no height
    float aspect() const;

    // z is the distance in front of the camera along its forward axis, in and out.
    // The camera's own scale is ignored throughout.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& view) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& view) const;
    // from the near plane through the point, unit direction
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& view) const;

    // GL convention (right-handed view space looking down -z); the one place
    // where the left-handed world is turned into GL's
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    // live cameras, unsorted
    static const std::vector<Camera*>& All();
    // keeps the enabled cameras aside (Engine::Stash), leaving none
    static void Park(Stash& stash);
    // the first live camera marked main, else the first live camera, else null
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
