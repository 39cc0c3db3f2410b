// The kitchen behind play: the tiled wall far back, and the worktop with the
// pile of boxes that each right pizza adds to.
#pragma once

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Brascotto {

class BoxManager;
struct PlayingScreen;

// the wall, seen by a camera of its own through the world camera's eye (KitchenCamera.h)
void BuildWall(Engine::Scene& scene, Engine::Camera& worldCamera);
// the worktop and the box pile on it; made.fallingBox is the box that drops onto the pile
BoxManager& BuildPile(Engine::Scene& scene, Engine::Camera& worldCamera, Engine::Camera& uiCamera, PlayingScreen& made);

}  // namespace Brascotto
