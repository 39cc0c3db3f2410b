// Watches the main flow for --screens: logs "flow: STATE" whenever its state
// changes and, once a screen has stayed up for SettleFrames frames, names the
// file its picture goes to ("DIR/NN-STATE.png", NN counting the screens).
// GUI tests wait on those lines instead of on the clock.
#pragma once

#include <string>

#include "flow/Main.h"

namespace Brascotto {

class FlowScreens {
public:
    // frames a screen stays before its picture: the menus show in the step
    // after the flow's, then their buttons and labels settle
    static constexpr int SettleFrames = 20;

    FlowScreens(const Main& main, std::string folder) : _main(main), _folder(std::move(folder)) {}

    // After every frame; the path the next frame is to be written to, or empty.
    std::string AfterFrame();

private:
    const Main& _main;
    std::string _folder;
    // the state seen after the last frame; none before the first
    Main::STATE _last = Main::STATE::LIMBO;
    bool _seen = false;
    int _framesInState = 0;
    // the current screen's picture was asked for
    bool _taken = false;
    int _screens = 0;
};

}  // namespace Brascotto
