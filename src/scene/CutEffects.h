// The feedback of a cut: the bursts of crumbs and cheese, the slash across the
// screen and the nudge of the world camera.
#pragma once

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Brascotto {

// how far a cut nudges the world camera off its rest
constexpr float NudgeDistance = 0.25f;

// the slice effects' burst pools, the slash and the nudge of worldCamera
void BuildEffects(Engine::Scene& scene, Engine::Camera& worldCamera);

}  // namespace Brascotto
