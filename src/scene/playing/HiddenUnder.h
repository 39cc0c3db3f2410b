// Brascotto::HiddenUnder: hides an object while another is shown over it, so
// nothing is half covered: the score row at the top of the screen goes while
// the menus' logo hangs there.
#pragma once

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Brascotto {

class HiddenUnder : public Engine::Component {
public:
    // scene: what covers; without it nothing is hidden
    Engine::GameObject* _cover = nullptr;
    // scene: what is hidden while the cover shows (not this component's object)
    Engine::GameObject* _hidden = nullptr;

protected:
    // lifecycle
    void Update() override;
};

}  // namespace Brascotto
