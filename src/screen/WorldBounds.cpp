#include "screen/WorldBounds.h"

#include "platform/Application.h"
#include "platform/Stash.h"

namespace {
// how far beyond the visible edge the side lines sit, world units
constexpr float SideMargin = 5;
}  // namespace

void WorldBounds::Start() {
    Bottom = _bottom;
    Left = _left;
    Right = _right;
    PlaceSides();
}

// the camera's view has followed the screen by now: its locks run earlier in the frame
void WorldBounds::Update() {
    if (Engine::Screen::width() != _placedWidth || Engine::Screen::height() != _placedHeight) PlaceSides();
}

void WorldBounds::PlaceSides() {
    _placedWidth = Engine::Screen::width();
    _placedHeight = Engine::Screen::height();
    if (!_worldCamera) return;
    if (_left) PlaceSide(*_left, 0, -SideMargin);
    if (_right) PlaceSide(*_right, static_cast<float>(_placedWidth), SideMargin);
}

// The depth is the difference of world z values: the play-field camera looks
// along world +z.
void WorldBounds::PlaceSide(Engine::Transform& marker, float screenX, float offset) const {
    Engine::Vector3 p = marker.position();
    const float depth = p.z - _worldCamera->transform().position().z;
    const Engine::Vector3 edge = _worldCamera->ScreenToWorldPoint({screenX, 0, depth});
    p.x = edge.x + offset;
    marker.SetPosition(p);
}

void WorldBounds::OnDestroy() {
    if (Bottom == _bottom) Bottom = nullptr;
    if (Left == _left) Left = nullptr;
    if (Right == _right) Right = nullptr;
}

void WorldBounds::Park(Engine::Stash& stash) {
    stash.Keep(Bottom, static_cast<Engine::Transform*>(nullptr));
    stash.Keep(Left, static_cast<Engine::Transform*>(nullptr));
    stash.Keep(Right, static_cast<Engine::Transform*>(nullptr));
}
