/*
 * Gathers each stepped frame of a session into a recording and saves the whole of it at game
 * overs. The scene's step hook fills _frame and sets _open; a sign-in answer may then be added,
 * and AfterFrame closes the frame, appends it and looks for a game over. That order matters, since
 * an answer or an AfterFrame without an open frame has no effect. Saving goes through Bytes, which
 * refreshes the header's claims before the recording is encoded.
 */
#include "app/Recorder.h"

#include "flow/Main.h"
#include "games_services/GPGInterface.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "rules/PersistentStats.h"

namespace Brascotto {
namespace {

// an hour at 60 frames a second, at the two bytes a window frame takes
constexpr std::size_t RESERVED_BYTES = std::size_t{60} * 60 * 60 * 2;

Recording::ScreenState ScreenNow() {
    Recording::ScreenState s;
    s.width = Engine::Screen::width();
    s.height = Engine::Screen::height();
    s.fullscreen = Engine::Screen::fullscreen();
    s.dpi = Engine::Screen::dpi();
    s.insets = Engine::Screen::safeInsets();
    return s;
}

}  // namespace

Recording::Header Recorder::SessionHeader(std::uint32_t seed) {
    Recording::Header h;
    h.seed = seed;
    const Engine::RuntimePlatform platform = Engine::Application::platform();
    h.platform = platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhone
                     ? Recording::PLATFORM::TOUCH
                     : Recording::PLATFORM::DESKTOP;
    h.language = Engine::Application::systemLanguage();
    for (std::string_view key : Recording::PlayedSettings()) {
        const std::string k(key);
        // an int is what play reads; a key holding a string reads as absent
        if (Engine::Settings::HasKey(k) && Engine::Settings::GetString(k, "\x01") == "\x01")
            h.settings.emplace_back(k, Engine::Settings::GetInt(k, 0));
    }
    h.screen = ScreenNow();
    return h;
}

std::string Recorder::Folder() { return Engine::Application::dataPath() + "/recordings"; }
std::string Recorder::LastPath() { return Folder() + "/last.brec"; }
std::string Recorder::BestPath() { return Folder() + "/best.brec"; }

Recorder::Recorder(Engine::Scene& scene, Recording::Header header, const Main* flow)
    : _scene(scene), _recording(std::move(header)), _flow(flow) {
    // Read back from the recording, since header has been moved from by now; the first frame
    // counts as a screen change only if the screen has altered since the header was made.
    _screen = _recording.header().screen;
    // a best game kept from other rules can no longer be proved: any game replaces it
    if (Engine::Files::Exists(BestPath())) {
        Recording::Result best = Recording::Load(BestPath());
        if (best.recording) _bestScore = best.recording->header().claimedScore;
    }
    _recording.Reserve(RESERVED_BYTES);
    // The hook and the listener below hold this object's address, so the destructor detaches both,
    // and the scene has to outlive the recorder.
    _scene.SetStepHook([this](float& delta) { StepHook(delta); });
    _signInListener = Kestravel::GPG::GPGInterface::OnAuthenticated.Add([this](bool success) {
        if (_open) _frame.signIn = success;
    });
}

Recorder::~Recorder() {
    _scene.SetStepHook(nullptr);
    Kestravel::GPG::GPGInterface::OnAuthenticated.Remove(_signInListener);
}

void Recorder::StepHook(float& unscaledDelta) {
    _frame.delta = unscaledDelta;
    _frame.input = Engine::Input::State();
    const Recording::ScreenState screen = ScreenNow();
    // Compared before the next line overwrites _screen, or no change would show.
    _frame.screenChanged = !(screen == _screen);
    _frame.screen = _screen = screen;
    _frame.signIn.reset();
    _open = true;
}

void Recorder::Claim() {
    _recording.header().claimedGames = _flow ? static_cast<std::uint32_t>(_flow->gamesStarted()) : 0;
    _recording.header().claimedScore = PersistentStats::SessionScore;
}

void Recorder::AfterFrame() {
    if (!_open) return;
    _open = false;
    if (!_full && !_recording.Add(_frame)) {
        _full = true;
        Engine::Log::Line(
            "Recorder: the session is longer than a recording holds; the games from now on are not recorded");
    }
    // A full recording saves no further game overs: its frames end before them and could not lead
    // to the score claimed.
    if (_full || !_flow) return;
    const bool gameOver = _flow->state() == Main::STATE::SHOWING_GAME_OVER;
    // Saves on entering the state, not on each frame spent in it.
    if (gameOver && !_inGameOver) {
        const std::int64_t score = PersistentStats::SessionScore;
        Write(LastPath());
        // An equal score keeps the older file: with a best of 1200, 1200 leaves it and 1201
        // replaces it. _bestScore moves only after a successful write, so a failed one does not
        // raise the bar for later games.
        if (score > _bestScore && Write(BestPath())) _bestScore = score;
    }
    _inGameOver = gameOver;
}

std::vector<std::uint8_t> Recorder::Bytes() {
    Claim();
    return _recording.Bytes();
}

bool Recorder::Write(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) Engine::Files::MakeFolder(path.substr(0, slash));
    if (Engine::Files::WriteAtomic(path, Bytes())) return true;
    Engine::Log::Line("Recorder: cannot write the recording " + path);
    return false;
}

}  // namespace Brascotto
