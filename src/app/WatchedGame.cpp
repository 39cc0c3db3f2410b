/*
 * Plays a recording in a second scene that takes over the process-wide state while the first scene
 * waits. Start sets that state up, and BeforeFrame and AfterFrame then go around each host frame:
 * the first steps recorded frames that are not drawn, the second adds up host time, watches for
 * the viewer and moves the state on. Comparing _clock with the replay's seconds tells how many
 * extra frames are due. End undoes everything and stages the home scene again; the destructor
 * calls it too, so that scene has to outlive this object.
 */
#include "app/WatchedGame.h"

#include <filesystem>

#include "app/Replay.h"
#include "flow/Main.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "scene/ProcessState.h"
#include "scene/menus/WatchNote.h"

namespace Brascotto {

namespace {
// behind the host's clock by more than this, the game catches up
constexpr double CATCH_UP_SLACK = 1.0 / 20;
}  // namespace

std::unique_ptr<WatchedGame> WatchedGame::Start(Recording recording, const std::string& name, Engine::Scene& home,
                                                Stage stage, std::string& problem) {
    // The folder comes first because it is the step that can fail: returning here leaves the
    // process state and the staged scene as they were.
    std::string folder = Replay::MakeFolder("", problem);
    if (folder.empty()) return nullptr;
    std::unique_ptr<WatchedGame> w(new WatchedGame(std::move(recording), home, std::move(stage)));
    w->_folder = std::move(folder);
    const Recording::Header& h = w->_recording.header();

    // what `--replay` gives a program of its own, from a fresh start: the
    // recorded seed, language, platform and screen, an empty data folder, the
    // recorded settings, then the scene and the replay on it
    ParkProcess(w->_stash);
    // From here on the order matters: the state is parked before it is overwritten, and the data
    // path points to the new folder before the settings load, so the player's own are not read.
    Engine::Random::Seed(h.seed);
    Engine::Application::SetSystemLanguage(h.language);
    Engine::Application::SetDataPath(w->_folder);
    Engine::Application::SetPlatform(h.platform == Recording::PLATFORM::TOUCH ? Engine::RuntimePlatform::Android
                                                                              : Engine::RuntimePlatform::DesktopHost);
    Engine::Screen::SetResizer(nullptr);
    Engine::Screen::SetResolution(h.screen.width, h.screen.height);
    Engine::Screen::ReportDpi(96.0f);
    Engine::Screen::ReportSafeInsets({});
    Engine::Settings::Load();
    Replay::PrepareSettings(h);
    w->_scene = std::make_unique<Engine::Scene>();
    w->_parts = BuildGameScene(*w->_scene);
    BuildWatchNote(*w->_scene, name);
    w->_replay = std::make_unique<Replay>(*w->_scene, w->_recording, w->_parts.gamesClient);
    w->_replay->StayAtEnd();
    // Needs _replay in place, because entering PLAYING reads its seconds. With no claimed games
    // there is nothing to skip to.
    w->ChangeState(h.claimedGames > 0 ? STATE::SKIPPING : STATE::PLAYING);
    w->_stage(*w->_scene);
    Engine::Log::Line("Watching a recorded game of " + name);
    return w;
}

WatchedGame::WatchedGame(Recording recording, Engine::Scene& home, Stage stage)
    : _recording(std::move(recording)), _home(home), _stage(std::move(stage)) {}

WatchedGame::~WatchedGame() { End(); }

std::uint32_t WatchedGame::frames() const { return _replay ? _replay->frames() : 0; }

// Holds what has to happen on entering a state, so the callers only choose the next one.
void WatchedGame::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::SKIPPING:
            // the skipped frames' sounds would come all at once
            Engine::Audio::Device().SetMasterVolume(0);
            break;
        case STATE::PLAYING:
            Engine::Audio::Device().SetMasterVolume(Engine::AudioListener::volume());
            // Starting from the recording's own time keeps skipped frames from counting as lag: if
            // 40 seconds were skipped, both clocks read 40 and the difference is 0.
            _clock = _replay->seconds();
            break;
        case STATE::HOLDING:
            _held = 0;
            break;
        case STATE::ENDED:
            break;
    }
}

void WatchedGame::StepHidden() { _scene->Step(0.0f); }

void WatchedGame::BeforeFrame() {
    switch (_state) {
        case STATE::SKIPPING:
            // up to the frame in which the game shown starts, which the host's frame then shows
            for (int n = 0; n < SKIP_STEPS && !_replay->finished(); ++n) {
                // Checked before each step, so the loop stops as soon as the claimed game has
                // started: with 3 claimed games, when the count reaches 3. Past SKIP_STEPS the
                // skipping goes on in the next host frame.
                if (_parts.main->gamesStarted() >= static_cast<int>(_recording.header().claimedGames)) {
                    ChangeState(STATE::PLAYING);
                    break;
                }
                StepHidden();
            }
            break;
        case STATE::PLAYING:
            // Hidden steps run until the lag is within the slack. With recorded frames of 0.02 s,
            // a host frame of 0.12 s leaves a lag of 0.10 s; three steps bring it to 0.04 s, under
            // 0.05. The step limit spreads a longer stall over several host frames.
            for (int n = 0; n < CATCH_UP_STEPS && !_replay->finished() && _clock - _replay->seconds() > CATCH_UP_SLACK;
                 ++n)
                StepHidden();
            break;
        case STATE::HOLDING:
        case STATE::ENDED:
            break;
    }
}

bool WatchedGame::ViewerStops() const {
    // Reads the viewer's real input, kept apart from the recorded one. Only a touch that began in
    // this frame counts, so a finger already resting on the screen does not stop the game.
    const Engine::InputState& in = _replay->hostInput();
    if (in.backDown || in.mouseDown) return true;
    for (int i = 0; i < in.touchCount; ++i)
        if (in.touches[static_cast<std::size_t>(i)].phase == Engine::TouchPhase::Began) return true;
    return false;
}

void WatchedGame::AfterFrame() {
    if (_state == STATE::ENDED) return;
    // the played-back session never ends the program: its quit goes with the rest of its state
    if (ViewerStops() || Engine::Application::quitRequested()) {
        End();
        return;
    }
    switch (_state) {
        case STATE::SKIPPING:
            // The recording can run out before the claimed game starts; its last frame is then
            // held like any other ending.
            if (_replay->finished()) ChangeState(STATE::HOLDING);
            break;
        case STATE::PLAYING:
            _clock += _replay->hostDelta();
            if (_replay->finished()) ChangeState(STATE::HOLDING);
            break;
        case STATE::HOLDING:
            // 90 host frames are 1.5 seconds at 60 frames a second.
            if (++_held >= HOLD_FRAMES) End();
            break;
        case STATE::ENDED:
            break;
    }
}

void WatchedGame::End() {
    // Makes a second call harmless, and also covers an object destroyed before its scene was
    // built.
    if (_state == STATE::ENDED || !_scene) return;
    Engine::Log::Line("Watching: back to the game after " + std::to_string(_replay->frames()) + " of " +
                      std::to_string(_recording.frames()) + " recorded frames");
    // Taken down in reverse order of building: the replay works on the scene, and the parts refer
    // into it.
    _replay.reset();
    _parts = GameScene{};
    _scene.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
    // Restored after the second scene is gone, so anything its destruction changes in the process
    // state is overwritten, and before the home scene is staged, which then finds its own state.
    _stash.Restore();
    _stage(_home);
    ChangeState(STATE::ENDED);
}

}  // namespace Brascotto
