#include "scene/playing/LegibleScale.h"

#include <algorithm>
#include <cmath>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace Brascotto {

void LegibleScale::Start() {
    _built = transform().localPosition();
    Grow();
}

// every step: the screen may turn at any time, and the check is a few compares
void LegibleScale::Update() {
    const Engine::SafeInsets in = Engine::Screen::safeInsets();
    // the field of view too: its lock may follow a new size only after this step
    if (_camera &&
        (_camera->pixelWidth() != _width || _camera->pixelHeight() != _height || Engine::Screen::dpi() != _dpi ||
         _camera->fieldOfView != _fov || in.right != _insets.right || in.bottom != _insets.bottom))
        Grow();
}

void LegibleScale::Grow() {
    if (!_camera || !_picture) return;
    _width = _camera->pixelWidth();
    _height = _camera->pixelHeight();
    _dpi = Engine::Screen::dpi();
    _insets = Engine::Screen::safeInsets();
    _fov = _camera->fieldOfView;
    Engine::Transform& t = transform();
    const float shown = std::abs(t.localScale().x);
    if (shown <= 0) return;
    // the picture's height on the screen at the built scale, in pixels
    const Engine::Bounds b = _picture->bounds();
    const Engine::Vector3 low = _camera->WorldToScreenPoint(b.min()), high = _camera->WorldToScreenPoint(b.max());
    const float pixels = std::abs(high.y - low.y) / shown;
    if (pixels <= 0) return;
    const float k = std::clamp(MinPoints * Engine::Screen::pixelsPerPoint() / pixels, 1.0f, MaxScale);
    t.SetLocalScale({k, k, 1});
    t.SetLocalPosition(_built);
    if (!_keepInside || !t.parent()) return;
    // the part's right edge against the view's, at the part's depth, in the parent's units
    const Engine::Bounds part = _keepInside->bounds();
    const float depth = part.center.z - _camera->transform().position().z;
    // inside what a notch or a rounded corner covers
    const Engine::SafeInsets insets = Engine::Screen::safeInsets();
    const float w = static_cast<float>(std::max(1, _camera->pixelWidth())),
                h = static_cast<float>(std::max(1, _camera->pixelHeight()));
    const Engine::Vector3 safeCorner = _camera->ViewportToWorldPoint({1 - insets.right / w, insets.bottom / h, depth});
    const Engine::Vector3 corner = _camera->ViewportToWorldPoint({1, 0, depth});
    const float viewRight = safeCorner.x;
    const float parentScale = std::abs(t.parent()->lossyScale().x);
    if (parentScale <= 0) return;
    const float over = std::max(0.0f, (part.max().x - viewRight) / parentScale + EdgeGap);
    const float lift = (safeCorner.y - corner.y) / parentScale;
    t.SetLocalPosition(_built + Engine::Vector3(-over, lift, 0));
}

}  // namespace Brascotto
