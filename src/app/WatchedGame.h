// Brascotto::WatchedGame: a recorded game played back inside the running
// program, in its window, while the player's own scene waits untouched.
//
// A recording replays a whole session from boot (the random state, the pools
// and the clocks carry over from game to game), so the game is played back by
// a second scene built for it, exactly as `--replay` builds one: everything
// the process keeps for the running scene is kept aside first (ParkProcess)
// and left as a fresh start has it, the second scene keeps its settings and
// files in a folder of its own, removed at the end, and the host steps and
// draws the second scene instead of the first. At the end the second scene is
// destroyed, the process state put back and the host given the first scene
// again, which carries on from the frame it stopped at, as though no time had
// passed: its statistics, files, queued submissions and its own recording see
// nothing of the game watched.
//
// The frames before the game shown (the splash, the menus, earlier games of
// the session) are skipped, many a frame and silently; the game itself plays
// at the pace it was played, a recorded frame for each frame of the host, and
// more when the host's frames are longer, so a slow screen does not slow it.
// It ends a moment after its last frame, or when the viewer taps or presses back.
//
// Per frame it allocates nothing; starting (building the scene) and ending do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Recording.h"
#include "platform/Stash.h"
#include "scene/GameScene.h"

namespace Engine {
class Scene;
}

namespace Brascotto {

class Replay;

class WatchedGame {
public:
    // SKIPPING: up to the game shown; PLAYING: the game at its pace; HOLDING: its last
    // frame kept a moment; ENDED: the first scene is back
    enum class STATE : int { SKIPPING = 0, PLAYING = 1, HOLDING = 2, ENDED = 3 };

    // the host's scene from now on (the second, then the first again)
    using Stage = std::function<void(Engine::Scene&)>;

    // recorded frames stepped at most in one frame of the host while skipping
    static constexpr int SKIP_STEPS = 1000;
    // more recorded frames in one frame of the host to keep up with its clock, at most
    static constexpr int CATCH_UP_STEPS = 8;
    // frames of the host the last frame stays on screen
    static constexpr int HOLD_FRAMES = 90;

    // Starts at once: the process state aside, the second scene built and
    // staged. home is the scene staged again at the end. Null, with the
    // problem said, when no folder can be made for it.
    static std::unique_ptr<WatchedGame> Start(Recording recording, const std::string& name, Engine::Scene& home,
                                              Stage stage, std::string& problem);
    WatchedGame(const WatchedGame&) = delete;
    WatchedGame& operator=(const WatchedGame&) = delete;
    // ends it when still going
    ~WatchedGame();

    // before the host's frame: frames skipped or caught up
    void BeforeFrame();
    // after the host's frame: the viewer's tap or back key, the end
    void AfterFrame();
    // the first scene is back now
    void End();

    STATE state() const { return _state; }
    bool ended() const { return _state == STATE::ENDED; }
    // the second scene's parts while it lives (tests)
    const GameScene& parts() const { return _parts; }
    // recorded frames played so far, and of the whole recording
    std::uint32_t frames() const;
    std::uint32_t length() const { return _recording.frames(); }

private:
    WatchedGame(Recording recording, Engine::Scene& home, Stage stage);
    void ChangeState(STATE state);
    // one recorded frame, not drawn
    void StepHidden();
    bool ViewerStops() const;

    Recording _recording;
    Engine::Scene& _home;
    Stage _stage;
    Engine::Stash _stash;
    // the second scene's own data folder; removed at the end
    std::string _folder;
    std::unique_ptr<Engine::Scene> _scene;
    GameScene _parts;
    std::unique_ptr<Replay> _replay;
    STATE _state = STATE::SKIPPING;
    // the host's seconds since the game began to be shown, plus the recording's at that point
    double _clock = 0;
    int _held = 0;
};

}  // namespace Brascotto
