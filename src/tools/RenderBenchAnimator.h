// Keeps the rendering benchmark's objects moving: sprites turn and bob, meshes
// spin, and a tenth of the labels change their text every frame, as a busy
// game screen would.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class TextMesh;
class Transform;
}  // namespace Engine

namespace Brascotto {

class RenderBenchAnimator : public Engine::Component {
public:
    // set in the scene
    std::vector<Engine::Transform*> sprites;
    std::vector<Engine::Transform*> meshes;
    std::vector<Engine::TextMesh*> labels;

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr float SpriteDegreesPerSecond = 90;
    static constexpr float MeshDegreesPerSecond = 60;
    static constexpr float BobUnits = 0.3f;
    std::vector<Engine::Vector3> _home;
    std::string _text;
    int _frame = 0;
};

}  // namespace Brascotto
