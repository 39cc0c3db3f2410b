// The top bar of play: the score with its multiplier, the best score in the
// top-right corner, and the pool of floating "+N" labels a cut scores.
#pragma once

#include "screen/FitToView.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Brascotto {

class ScoreManager;

// The score manager on the HUD's "Score"; highScoreFit is the corner that holds
// the best score, rowOut the row of the score and the multiplier.
ScoreManager& BuildScore(Engine::Scene& scene, Engine::Transform& hud, Engine::Camera& uiCamera,
                         Kestravel::UI::FitToView*& highScoreFit, Engine::GameObject*& rowOut);

}  // namespace Brascotto
