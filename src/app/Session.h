// One session of the program, whichever backend runs it: the options both
// backends apply before the scene is built, the scene with the players that
// drive it (the built-in player, the input script, a replay), and what is
// written at its end (the summary line, the session's recording).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/Autoplayer.h"
#include "app/Crowd.h"
#include "app/FlowScreens.h"
#include "app/InputScript.h"
#include "app/MenuPlayer.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Watcher.h"
#include "platform/Input.h"
#include "scene/GameScene.h"

namespace Engine {
class Scene;
}

namespace Brascotto::Session {

// who the program is to the desktop: its window's title, and the folder SDL
// keeps its user's data in (organisation/application under the user's data home)
constexpr const char* ProgramName = "Brascotto";
constexpr const char* ProgramOrganisation = "Kestravel";

// the recording --replay plays, once read; none otherwise
extern std::optional<Brascotto::Recording> TheReplay;
// the seed the shared generator started from, for the session's recording
extern std::uint32_t TheSeed;

// what both backends take from the command line before the scene is built
void ApplyOptions(const Options& options);

// the scene being played and, for the game, the built-in player
struct Played {
    Brascotto::GameScene game;
    std::unique_ptr<Brascotto::Autoplayer> autoplayer;
    // the built-in player's taps on the menus, first, so a game is never played under a menu
    std::unique_ptr<Brascotto::MenuPlayer> menuPlayer;
    std::optional<Brascotto::InputScript> script;
    std::unique_ptr<Brascotto::FlowScreens> screens;
    // --crowd: the pizzas kept in the air, and their count frame by frame
    std::unique_ptr<Brascotto::Crowd> crowd;
    // the game's own recording of the session, or the recording it plays again
    std::unique_ptr<Brascotto::Recorder> recorder;
    std::unique_ptr<Brascotto::Replay> replay;
    // the leaderboard's recorded games played back in this window (the game's own sessions)
    std::unique_ptr<Brascotto::Watcher> watcher;
    bool isGame = false;
    // frames driven so far: the script's clock
    int frame = 0;

    // this frame's input, before the host commits it
    void Drive(Engine::InputFeed& feed) {
        if (script) script->Drive(feed, frame);
        // a game watched is none of the built-in player's business
        const bool menus = !watching() && menuPlayer && menuPlayer->Drive(feed);
        if (!menus && !watching() && autoplayer) autoplayer->Drive(feed);
        if (watcher) watcher->BeforeFrame();
        ++frame;
    }

    // after the host's frame: the player's frame first, then a watched game started or ended
    void AfterFrame() {
        if (crowd) crowd->AfterFrame();
        if (recorder) recorder->AfterFrame();
        if (watcher) watcher->AfterFrame();
    }

    bool watching() const { return watcher && watcher->watching(); }
    // before the program reports or writes anything of its own: the player's scene back
    void StopWatching() {
        if (watcher) watcher->Stop();
    }
};

// stage: how the host is given the scene it steps and draws, for a game watched
Played BuildScene(const Options& options, Engine::Scene& scene, Brascotto::WatchedGame::Stage stage);
void PrintSummary(const Options& options, const Played& p, int frames, double seconds);
// --record: the whole session, once the program is done with it
void WriteRecord(const Options& options, Played& p);
// the input script of --script; false (with the message printed) when it cannot be read
bool LoadScript(const Options& options, Played& p);

}  // namespace Brascotto::Session
