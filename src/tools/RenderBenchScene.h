// The rendering benchmark's scene: 2,000 sprites, 200 text labels and 100 lit
// meshes on screen at once, all moving, seen by the demo's camera.
#pragma once

namespace Engine {
class Scene;
}

namespace Brascotto {

void BuildRenderBenchScene(Engine::Scene& scene);

}  // namespace Brascotto
