#include "app/FlowScreens.h"

#include <cstdio>

#include "platform/Log.h"

namespace Brascotto {

std::string FlowScreens::AfterFrame() {
    const Main::STATE state = _main.state();
    if (!_seen || state != _last) {
        _seen = true;
        _last = state;
        _framesInState = 0;
        _taken = false;
        Engine::Log::Line(std::string("flow: ") + Main::StateName(state));
        return {};
    }
    if (_taken || ++_framesInState < SettleFrames) return {};
    _taken = true;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++_screens);
    return _folder + "/" + number + "-" + Main::StateName(state) + ".png";
}

}  // namespace Brascotto
