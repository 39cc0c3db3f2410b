/*
 * Keeps the list of enabled cameras and converts points between screen pixels, viewport fractions
 * and the world. Screen and world meet through the viewport: one step uses the camera's pixel
 * rectangle, worked out anew from the current screen size at each call, the other its position,
 * rotation and lens. Rays are built from the same conversions, and the view and projection
 * matrices express the same geometry for drawing.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Stash.h"

namespace Engine {
namespace {

// Cameras stand in the order they were enabled, which decides between several candidates in
// main().
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* c) {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
}

// the viewport in pixels, as floats so conversions do not round
struct PixelRect {
    float x, y, width, height;
};

PixelRect Pixels(const ViewRect& r) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), x1 = std::clamp(r.x + r.width, 0.0f, 1.0f);
    const float y0 = std::clamp(r.y, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

}  // namespace

// Covers a camera destroyed while still listed, which would leave a dangling pointer; removing one
// already gone changes nothing.
Camera::~Camera() { Unregister(this); }

void Camera::OnEnable() {
    auto& all = Registry();
    // The search keeps a camera from being listed twice, which would make users of All() visit it
    // twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() { Unregister(this); }

const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::Park(Stash& stash) { stash.Keep(Registry(), {}); }

Camera* Camera::main() {
    const auto& all = Registry();
    for (Camera* c : all)
        if (c->isMain) return c;
    return all.empty() ? nullptr : all.front();
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(Pixels(rect).width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(Pixels(rect).height)); }

float Camera::aspect() const {
    const PixelRect p = Pixels(rect);
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const PixelRect p = Pixels(rect);
    // An axis with no pixels gives 0 instead of dividing by zero.
    return {p.width > 0 ? (screen.x - p.x) / p.width : 0.0f, p.height > 0 ? (screen.y - p.y) / p.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& view) const {
    const PixelRect p = Pixels(rect);
    return {p.x + view.x * p.width, p.y + view.y * p.height, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& view) const {
    // half the view's height and width at the given distance
    const float halfHeight = orthographic ? orthographicSize : view.z * std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    // View 0..1 becomes -1..1, so 0.5 lies on the camera's axis. With a 60 degree field of view
    // and z 10, half the height is about 5.77, and view y 1 lands that far above the axis.
    const Vector3 local((view.x * 2 - 1) * halfWidth, (view.y * 2 - 1) * halfHeight, view.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    // The reverse of ViewportToWorldPoint: the position comes off first, then the rotation.
    const Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float halfHeight = orthographicSize;
    if (!orthographic) {
        // a point on the camera's plane has no view position; keep it finite
        const float z = std::abs(local.z) < 1e-12f ? std::copysign(1e-12f, local.z) : local.z;
        // Behind a perspective camera z is negative and so is this, which mirrors x and y. A
        // caller must check the sign of the returned z before using them.
        halfHeight = z * std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    }
    const float halfWidth = halfHeight * aspect();
    // A half size of zero puts the point at the middle of the view, 0.5, instead of dividing by
    // zero.
    const float vx = halfWidth != 0 ? local.x / halfWidth : 0.0f;
    const float vy = halfHeight != 0 ? local.y / halfHeight : 0.0f;
    return {vx * 0.5f + 0.5f, vy * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vector2& view) const {
    const Vector3 origin = ViewportToWorldPoint({view.x, view.y, nearClipPlane});
    // Orthographic rays are all parallel; only their origins differ.
    if (orthographic) return {origin, transform().forward()};
    // through the eye, so the ray's points are exactly those ScreenToWorldPoint gives at every distance
    const Vector3 eye = transform().position();
    const Vector3 d = origin - eye;
    const float len = glm::length(d);
    // With a near plane at 0 the origin is the eye itself and gives no direction, so forward
    // stands in.
    return {origin, len > 0 ? d / len : transform().forward()};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // The z passed here is dropped, as the near plane sets the ray's starting depth.
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

Matrix4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Rotation applies first, then translation. After the inverse a point 5 units ahead has z 5,
    // and the flip below makes it -5.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // GL's eye looks down -z: flipping z turns the camera's +z view into it.
    // Screen x and y keep their directions, so counter-clockwise on screen stays
    // counter-clockwise and GL's default front face holds.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    // The same aspect the point conversions use, so what is drawn and what they compute line up.
    // Orthographic size 5 at aspect 2 spans -10 to 10 across.
    const float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(fieldOfView * Math::Deg2Rad, a, nearClipPlane, farClipPlane);
}

}  // namespace Engine
