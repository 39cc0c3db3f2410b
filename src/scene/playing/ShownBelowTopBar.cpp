/*
 * Compares two heights on each step: the top of one renderer's box and the lowest edge of the
 * bar's pieces, each projected through its own camera. Both are fractions of a view's height,
 * which makes them comparable. Start gathers the pieces once; Check then switches only the
 * renderer, so Update keeps running while it is hidden.
 */
#include "scene/playing/ShownBelowTopBar.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace Brascotto {
namespace {

// the lowest and highest heights, as fractions of the view, the camera shows a world box at
Engine::Vector2 SeenHeights(const Engine::Camera& camera, const Engine::Bounds& b) {
    Engine::Vector2 range(1e30f, -1e30f);
    const Engine::Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the low or high side on each axis, so 5 gives high x, low y,
        // high z.
        const Engine::Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const float y = camera.WorldToViewportPoint(corner).y;
        range = {std::min(range.x, y), std::max(range.y, y)};
    }
    return range;
}

}  // namespace

void ShownBelowTopBar::Start() {
    _pieces.clear();
    for (Engine::Transform* t : _bar)
        if (t) t->gameObject().GetComponentsInChildren<Engine::Renderer>(_pieces, true);
    _gathered = true;
    Check();
}

// shown before its first start step, the bar not gathered yet: hidden until then
void ShownBelowTopBar::OnEnable() {
    if (_gathered)
        Check();
    else if (_renderer)
        _renderer->SetEnabled(false);
}

void ShownBelowTopBar::Update() { Check(); }

float ShownBelowTopBar::BarBottom() const {
    float bottom = 1;
    if (!_barCamera) return bottom;
    for (const Engine::Renderer* piece : _pieces)
        if (piece->gameObject().activeInHierarchy())
            bottom = std::min(bottom, SeenHeights(*_barCamera, piece->bounds()).x);
    return bottom;
}

bool ShownBelowTopBar::Above() const {
    if (!_camera || !_renderer) return false;
    // Strictly above: a top edge at 0.9 over a bar bottom at 0.85 hides the renderer, while one at
    // exactly 0.85 shows it.
    return SeenHeights(*_camera, _renderer->bounds()).y > BarBottom();
}

void ShownBelowTopBar::Check() {
    if (!_camera || !_renderer) return;
    const bool show = !Above();
    if (_renderer->enabled() != show) _renderer->SetEnabled(show);
}

}  // namespace Brascotto
