// Kestravel::Core::SceneBooter: sends "Go" to one root object once the scene runs.
//
// The message goes out in the second frame after the scene starts, so every
// component of the scene has had its start step before anything is booted.
#pragma once

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Kestravel::Core {

class SceneBooter : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, IDLE = 1, BOOTING = 2 };

    // scene: the object to boot; none leaves the booter idle for good
    Engine::GameObject* _root = nullptr;

    STATE state() const { return _state; }

protected:
    void Update() override;

private:
    STATE _state = STATE::LIMBO;
};

}  // namespace Kestravel::Core
