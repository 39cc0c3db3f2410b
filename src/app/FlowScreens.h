// Watches the main flow for --screens: logs "flow: STATE" whenever its state
// changes and, once a screen has settled, names the file its picture goes to
// ("DIR/NN-SCREEN.png", NN counting the screens). GUI tests wait on those
// lines instead of on the clock.
//
// A screen is a state of the flow, or one of the sights that come and go
// within a state, each logged as "screen: NAME" when it appears:
//   LOADING_OVERLAY   the loading overlay (up for a handful of frames)
//   ACHIEVEMENTS      the games service's achievements page
//   LEADERBOARDS      its leaderboards page
//   PLAYING           a game with a pizza in the upper half of the view and
//                     the pizza bubble showing the asked-for cut
//   WAVE_BANNER       a wave's cut large in the middle, before it flies into the bubble
//   GUIDE             the first game's ghost finger on a whole pizza near the top of
//                     its flight; logged with "pizza at X Y", the pizza's middle in
//                     window pixels from the top-left, for a script that cuts it
// The splash settles once its logo has landed.
#pragma once

#include <string>

#include "flow/Main.h"
#include "platform/Math.h"
#include "scene/GameScene.h"

namespace Brascotto {

class FlowScreens {
public:
    // frames a screen stays before its picture: the menus show in the step
    // after the flow's, then their buttons and labels settle
    static constexpr int SettleFrames = 20;
    // the sights that last only a few frames, or move, are taken at once
    static constexpr int BriefSettleFrames = 1;

    enum class SIGHT : int { NONE = 0, LOADING_OVERLAY, ACHIEVEMENTS, LEADERBOARDS, PLAYING, WAVE_BANNER, GUIDE };
    static const char* SightName(SIGHT sight);

    FlowScreens(const GameScene& scene, std::string folder) : _scene(scene), _folder(std::move(folder)) {}

    // After every frame; the path the next frame is to be written to, or empty.
    std::string AfterFrame();

private:
    // what is on the screen now, besides the flow's state
    SIGHT Sight() const;
    // the guided pizza's middle, when it is near the top of its flight
    bool GuidedPizzaAtTop(Engine::Vector3& middle) const;
    void LogSight(SIGHT sight) const;
    bool Settled() const;

    // the parts looked at (a copy: the program's own record of them may move)
    GameScene _scene;
    std::string _folder;
    // the state and sight seen after the last frame; none before the first
    Main::STATE _last = Main::STATE::LIMBO;
    SIGHT _lastSight = SIGHT::NONE;
    bool _seen = false;
    // frames the current screen has been up
    int _framesInState = 0;
    // the screens taken since the state was entered, one bit per SIGHT (NONE: the state's own)
    unsigned _takenInVisit = 0;
    int _screens = 0;
};

}  // namespace Brascotto
