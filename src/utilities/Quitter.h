// Kestravel::UI::Quitter: quits the application when the back key (Escape)
// goes down. It asks once: after that it does nothing, whatever is pressed.
#pragma once

#include "platform/Component.h"

namespace Kestravel::UI {

class Quitter : public Engine::Component {
public:
    enum class STATE : int { IDLE = 0, QUITTING = 1 };

private:
    STATE _state = STATE::IDLE;

public:
    // queries
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
};

}  // namespace Kestravel::UI
