// Pins a scene object to a point of a camera's view with AlignToCamera: the
// one way every builder (HUD corners, the pile, the flash, the menus) sets
// an alignment up.
#pragma once

#include "screen/AlignToCamera.h"
#include "screen/FitToView.h"

namespace Engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Brascotto {

// Keeps `container` at view point (x, y) of `camera`, the anchor flush with the
// chosen edges; a point sprite as the anchor pins the container's origin itself.
Kestravel::UI::AlignToCamera& AlignToScreen(Engine::GameObject& container, Engine::Camera* camera,
                                            Engine::SpriteRenderer& anchor, float x, float y,
                                            Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL horizontal,
                                            Kestravel::UI::AlignToCamera::ALIGN_VERTICAL vertical);

// Scales a corner's furniture, which an alignment keeps in its place, so that
// its box (in the corner's units) takes no more than the share [from, to] of the
// view's width, and on a phone at least minPoints CSS pixels of height.
Kestravel::UI::FitToView& FitCorner(Engine::GameObject& corner, Engine::Camera& camera,
                                    Kestravel::UI::FitToView::Rect box, float from, float to, float minPoints);

}  // namespace Brascotto
