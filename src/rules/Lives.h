// Brascotto::Lives: the lives left, shown as a row of icons.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Brascotto {

class Lives : public Engine::Component {
public:
    // scene: one icon per life, in order; a null entry is passed over
    std::vector<Engine::GameObject*> _icons;

    // operations
    // Shows the first `lives` icons and hides the rest: 0 or less hides all,
    // more than there are icons shows them all.
    void SetLives(int lives);
};

}  // namespace Brascotto
