// Kestravel::Core::SoundToggle: the on-screen sound switch. It shows an "on"
// look or an "off" look and flips the stored sound switch when asked.
//
// It is not a button itself. Whatever presses it (the menu manager's sound
// handler, answering the sound button) calls Toggle(), which only sets the
// request flag; the flip happens in the toggle's next per-frame step. The
// stored switch is read once, in the first step; after that the toggle
// trusts its own state.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace Engine {
class Renderer;
}

namespace Kestravel::Core {

class SoundToggle : public Engine::Component {
public:
    enum class STATE { LIMBO = 0, ON = 1, OFF = 2 };

    // scene: shown while the sound is on; empty entries are skipped
    std::vector<Engine::Renderer*> _on;
    // scene: shown while the sound is off
    std::vector<Engine::Renderer*> _off;

private:
    // a flip was asked for; stays set while in LIMBO
    bool _toggle = false;
    STATE _state = STATE::LIMBO;

public:
    // requests
    // asks for a flip of the sound switch in the next step
    void Toggle() { _toggle = true; }

    // queries
    STATE state() const { return _state; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    // enters a state: shows that state's look and hides the other
    void ChangeState(STATE state);
    static void Show(const std::vector<Engine::Renderer*>& renderers, bool show);
};

}  // namespace Kestravel::Core
