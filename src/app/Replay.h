// Plays a recorded session again (see Recording): on each of the scene's
// frames, in its step hook, the recorded input, screen and frame time take
// the place of the host's, and a recorded sign-in answer is told to the games
// client, which answers nothing by itself during a replay. After the last
// recorded frame it asks the application to quit, unless it is watched inside
// the running program (StayAtEnd), where the program ends it.
//
// The recording's settings, language, platform, screen and seed must be in
// place before the scene is built: PrepareSettings does the settings (after
// the store was loaded from an empty data folder), ApplyScreen the screen;
// the program passes the rest through its usual options.
#pragma once

#include "app/Recording.h"

namespace Engine {
class Scene;
}
namespace Kestravel::GPG {
class LocalGamesClient;
}

namespace Brascotto {

class Replay {
public:
    // the recorded settings into the store (not saved), every other played key removed
    static void PrepareSettings(const Recording::Header& header);
    // the screen as recorded, whatever the backend says or the game asks for
    static void ApplyScreen(const Recording::ScreenState& screen);
    // A fresh folder for a replay's settings and statistics, made in parent
    // (the system's temporary folder when empty); empty, with the problem
    // said, when none can be made. The caller removes it.
    static std::string MakeFolder(const std::string& parent, std::string& problem);

    // client (may be null) gets the recorded sign-in answers
    Replay(Engine::Scene& scene, Recording& recording, Kestravel::GPG::LocalGamesClient* client);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    ~Replay();

    // frames played so far, and the seconds they stepped by
    std::uint32_t frames() const { return _played; }
    double seconds() const { return _seconds; }
    bool finished() const { return _played >= _recording.frames(); }
    // past the end, frames stand still and the application goes on
    void StayAtEnd() { _quitAtEnd = false; }
    // what the host gave the last frame before the recording took its place:
    // the viewer's own input and the real time the frame took
    const Engine::InputState& hostInput() const { return _hostInput; }
    float hostDelta() const { return _hostDelta; }

private:
    void StepHook(float& unscaledDelta);

    Engine::Scene& _scene;
    Recording& _recording;
    Kestravel::GPG::LocalGamesClient* _client;
    Recording::Frame _frame{};
    Recording::ScreenState _screen{};
    std::uint32_t _played = 0;
    double _seconds = 0;
    bool _quitAtEnd = true;
    Engine::InputState _hostInput{};
    float _hostDelta = 0;
};

}  // namespace Brascotto
