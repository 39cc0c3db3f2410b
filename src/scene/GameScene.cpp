#include "scene/GameScene.h"

#include "platform/Scene.h"

namespace Brascotto {

void BuildGameScene(Engine::Scene& scene) {
    scene.BeginBuild();
    scene.CreateObject("Root");
    scene.EndBuild();
}

}  // namespace Brascotto
