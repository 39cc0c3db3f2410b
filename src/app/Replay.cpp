#include "app/Replay.h"

#include <stdlib.h>

#include <filesystem>

#include "games_services/LocalGamesClient.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Settings.h"

namespace Brascotto {

void Replay::PrepareSettings(const Recording::Header& header) {
    for (std::string_view key : Recording::PlayedSettings()) Engine::Settings::DeleteKey(std::string(key));
    for (const auto& [key, value] : header.settings) Engine::Settings::SetInt(key, value);
}

void Replay::ApplyScreen(const Recording::ScreenState& screen) {
    // Without a resizer the size is taken as it stands; then every request of
    // the game is let go, as the recording holds what the screen really became.
    Engine::Screen::SetResizer(nullptr);
    Engine::Screen::SetResolution(screen.width, screen.height, screen.fullscreen);
    Engine::Screen::SetResizer([](int, int, bool) {});
    Engine::Screen::ReportDpi(screen.dpi);
    Engine::Screen::ReportSafeInsets(screen.insets);
}

std::string Replay::MakeFolder(const std::string& parent, std::string& problem) {
    std::error_code error;
    const std::filesystem::path in =
        parent.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(parent);
    if (!error) std::filesystem::create_directories(in, error);
    std::string pattern = (in / "brascotto-replay-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        problem = "no folder to replay in under " + in.string();
        return {};
    }
    return pattern;
}

Replay::Replay(Engine::Scene& scene, Recording& recording, Kestravel::GPG::LocalGamesClient* client)
    : _scene(scene), _recording(recording), _client(client) {
    _recording.Rewind();
    _screen = _recording.header().screen;
    ApplyScreen(_screen);
    if (_client) _client->AnswerWhenTold();
    _scene.SetStepHook([this](float& delta) { StepHook(delta); });
}

Replay::~Replay() { _scene.SetStepHook(nullptr); }

void Replay::StepHook(float& unscaledDelta) {
    _hostInput = Engine::Input::State();
    _hostDelta = unscaledDelta;
    if (!_recording.Next(_frame)) {
        // past the end (the host ran on): a still frame that takes no time
        Engine::Input::SetState(Engine::InputState{});
        unscaledDelta = 0;
        if (_quitAtEnd) Engine::Application::Quit();
        return;
    }
    ++_played;
    if (_frame.screenChanged) {
        _screen = _frame.screen;
        ApplyScreen(_screen);
    } else {
        // every frame: a window's own reports of its size must not stand
        Engine::Screen::ReportSize(_screen.width, _screen.height);
        Engine::Screen::ReportDpi(_screen.dpi);
        Engine::Screen::ReportSafeInsets(_screen.insets);
    }
    Engine::Input::SetState(_frame.input);
    if (_frame.signIn && _client) _client->Tell(*_frame.signIn);
    unscaledDelta = _frame.delta;
    _seconds += _frame.delta;
    if (finished() && _quitAtEnd) Engine::Application::Quit();
}

}  // namespace Brascotto
