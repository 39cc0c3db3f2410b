// Builds the game's scene: every object, its components, references and tuning values.
#pragma once

namespace Engine { class Scene; }

namespace Brascotto {

void BuildGameScene(Engine::Scene& scene);

}  // namespace Brascotto
