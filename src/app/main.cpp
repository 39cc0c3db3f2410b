// brascotto: the game in a window, or headless for tests, soak runs and benchmarks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplayer.h"
#include "app/Crowd.h"
#include "app/FlowScreens.h"
#include "app/InputScript.h"
#include "app/MenuPlayer.h"
#ifndef __EMSCRIPTEN__
#include "app/NetworkGamesClient.h"
#endif
#include "app/Options.h"
#include "app/PageStatus.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "app/Summary.h"
#include "platform/Application.h"
#include "platform/BrowserStorage.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/TextureCache.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameScene.h"
#include "tools/DemoScene.h"
#include "tools/RenderBenchScene.h"
#include "tools/showcase/ShowcaseScene.h"
#ifdef BRASCOTTO_HAS_WINDOW
#include "platform/window/WindowHost.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using namespace Brascotto::Session;

int RunHeadless(const Options& options, Engine::Scene& scene) {
    Engine::HeadlessHost host(scene);
    Engine::Screen::SetResolution(options.width, options.height);
    Played p = BuildScene(options, scene, [&host](Engine::Scene& s) { host.SetScene(s); });
    if (!LoadScript(options, p)) return 2;
    const int frames = options.seconds ? static_cast<int>(std::lround(*options.seconds / host.frameTime())) : -1;
    while (!Engine::Application::quitRequested() && (frames < 0 || host.frames() < frames)) {
        p.Drive(host.feed());
        host.Frame();
        p.AfterFrame();
    }
    p.StopWatching();
    PrintSummary(options, p, host.frames(), host.frames() * static_cast<double>(host.frameTime()));
    WriteRecord(options, p);
    return 0;
}

#ifdef BRASCOTTO_HAS_WINDOW
// The crowd's words for the window's figures: the pizzas in the air on average
// over the run, and the frames from the first one of play on, which the menus
// and the get-ready messages before it do not thin out.
std::string CrowdNote(const Brascotto::Crowd& crowd, const std::optional<Engine::WindowHost::Stats>& atPlay,
                      const Engine::WindowHost::Stats& end) {
    char note[400];
    int n = std::snprintf(note, sizeof note, "; crowd of %d: %.2f pizzas in the air on average", crowd.pizzas(),
                          crowd.meanInAir());
    if (atPlay && end.frames > atPlay->frames && n > 0 && n < static_cast<int>(sizeof note)) {
        const Engine::WindowHost::Stats& a = *atPlay;
        const double frames = end.frames - a.frames, seconds = end.seconds - a.seconds;
        std::snprintf(note + n, sizeof note - static_cast<std::size_t>(n),
                      "; in play: %.2f in the air, %.0f frames in %.2f s, %.1f fps; per frame: CPU %.2f ms "
                      "(loop thread %.2f ms), step %.2f ms, render %.2f ms, swap %.2f ms, %.0f triangles",
                      crowd.meanInAirPlaying(), frames, seconds, seconds > 0 ? frames / seconds : 0.0,
                      1000 * (end.processCpuSeconds - a.processCpuSeconds) / frames,
                      1000 * (end.threadCpuSeconds - a.threadCpuSeconds) / frames,
                      1000 * (end.stepSeconds - a.stepSeconds) / frames,
                      1000 * (end.renderSeconds - a.renderSeconds) / frames,
                      1000 * (end.swapSeconds - a.swapSeconds) / frames,
                      static_cast<double>(end.triangles - a.triangles) / frames);
    }
    return note;
}

// The window's figures split by the screen the flow shows, for a run that
// visits several (a benchmark's script through the menus and a game): the
// frames, their rate and CPU time, and what the GPU shaded, per state.
class ScreenSplits {
public:
    // after every frame: a change of state closes the last one's split
    void AfterFrame(const char* state, const Engine::WindowHost::Stats& now) {
        if (state == _state) return;
        Close(now);
        _state = state;
        _start = now;
    }
    std::string Note(const Engine::WindowHost::Stats& end) {
        Close(end);
        _state = nullptr;
        std::string note = _splits.empty() ? "" : "; by screen:";
        for (const Split& s : _splits) {
            char line[200];
            std::snprintf(line, sizeof line, " %s %d frames %.1f fps CPU %.2f ms %.2fx shaded;", s.state, s.frames,
                          s.seconds > 0 ? s.frames / s.seconds : 0.0, s.frames ? 1000 * s.cpu / s.frames : 0.0,
                          s.pixels > 0 ? s.shaded / s.pixels : 0.0);
            note += line;
        }
        return note;
    }

private:
    struct Split {
        const char* state;
        int frames;
        double seconds, cpu, shaded, pixels;
    };
    void Close(const Engine::WindowHost::Stats& now) {
        if (!_state || now.frames <= _start.frames) return;
        Split* s = nullptr;
        for (Split& k : _splits)
            if (k.state == _state) s = &k;
        if (!s) s = &_splits.emplace_back(Split{_state, 0, 0, 0, 0, 0});
        s->frames += now.frames - _start.frames;
        s->seconds += now.seconds - _start.seconds;
        s->cpu += now.processCpuSeconds - _start.processCpuSeconds;
        s->shaded += now.shaded - _start.shaded;
        s->pixels += now.shadedScreenPixels - _start.shadedScreenPixels;
    }
    const char* _state = nullptr;
    Engine::WindowHost::Stats _start;
    std::vector<Split> _splits;
};

Engine::WindowHost::Config WindowConfig(const Options& options) {
    Engine::WindowHost::Config config;
    config.title = ProgramName;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.touch = options.touch;
    config.gles = options.gles;
    config.vsync = !options.bench;
    if (options.fixedStep) config.fixedFrameTime = 1.0f / 60.0f;
    config.seconds = options.seconds;
    config.screenshot = options.screenshot;
    config.frameFile = options.frameFile;
    config.language = options.lang;
    // the window system's density unless the command line gives one
    config.reportDpi = !options.dpi;
    return config;
}

int RunWindow(const Options& options, Engine::Scene& scene) {
    Engine::WindowHost host(scene, WindowConfig(options));
    if (!host.ok()) return 1;
    Played p = BuildScene(options, scene, [&host](Engine::Scene& s) { host.SetScene(s); });
    if (!LoadScript(options, p)) return 2;
    // the host's figures when the first game began to play, for the crowd's own
    std::optional<Engine::WindowHost::Stats> atPlay;
    ScreenSplits splits;
    bool more = true;
    while (more) {
        p.Drive(host.feed());
        more = host.Frame();
        p.AfterFrame();
        if (p.crowd && !atPlay && p.crowd->playFrames() > 0) atPlay = host.stats();
        // a replay shown at the pace it was played: never ahead of its recorded frame times (a
        // long recorded frame is waited out a tenth of a second at a time, so the window stays live)
        if (p.replay) {
            const double ahead = std::min(p.replay->seconds() - host.stats().seconds, 0.1);
            if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        if (p.isGame && options.fixedStep) splits.AfterFrame(p.game.main->stateName(), host.stats());
        if (p.screens)
            if (std::string shot = p.screens->AfterFrame(); !shot.empty()) host.RequestScreenshot(std::move(shot));
    }
    p.StopWatching();
    std::string note = p.crowd ? CrowdNote(*p.crowd, atPlay, host.stats()) : "";
    if (options.fixedStep) note += splits.Note(host.stats());
    host.SetStatsNote(note);
    if (options.bench) std::printf("%s\n", host.StatsLine().c_str());
    PrintSummary(options, p, host.frames(), host.stats().seconds);
    WriteRecord(options, p);
    return host.exitCode();
}
#endif

#ifdef __EMSCRIPTEN__
// In a browser the page calls one frame at a time and main returns at once,
// so the program's state lives on the heap for as long as the page.
struct Page {
    Options options;
    Engine::Scene scene;
    std::unique_ptr<Engine::WindowHost> host;
    Played played;
    // finds the button that takes a menu on, for the page's status; it taps nothing
    std::unique_ptr<Brascotto::MenuPlayer> guide;
    // the safe-area insets the page measured, in CSS pixels, until the frame reports them in pixels
    Engine::SafeInsets cssInsets;
    // the last frame has run (the player quit): the page calls no more
    bool ended = false;
};
Page* ThePage = nullptr;

// CSS pixels to the screen's, at the ratio the page draws at (which the host reports as the dpi)
Engine::SafeInsets InPixels(const Engine::SafeInsets& css) {
    const float ratio = Engine::Screen::pixelsPerPoint();
    const auto px = [ratio](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * ratio)); };
    return {px(css.left), px(css.right), px(css.top), px(css.bottom)};
}

void PageFrame(void*) {
    Page& page = *ThePage;
    // the data folder is read while the scene is built: not before the browser filled it
    if (!Engine::BrowserStorage::ready()) return;
    if (!page.host) {
        page.host = std::make_unique<Engine::WindowHost>(page.scene, WindowConfig(page.options));
        if (!page.host->ok()) {
            emscripten_cancel_main_loop();
            return;
        }
        page.played = BuildScene(page.options, page.scene, [&page](Engine::Scene& s) { page.host->SetScene(s); });
        const Played& p = page.played;
        if (p.isGame)
            page.guide = std::make_unique<Brascotto::MenuPlayer>(*p.game.main, *p.game.menus, *p.game.uiCamera);
        if (!LoadScript(page.options, page.played)) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    if (const Engine::SafeInsets want = InPixels(page.cssInsets), now = Engine::Screen::safeInsets();
        want.left != now.left || want.right != now.right || want.top != now.top || want.bottom != now.bottom)
        Engine::Screen::ReportSafeInsets(want);
    page.played.Drive(page.host->feed());
    const bool more = page.host->Frame();
    page.played.AfterFrame();
    if (!more) {
        page.ended = true;
        page.played.StopWatching();
        PrintSummary(page.options, page.played, page.host->frames(), page.host->stats().seconds);
        emscripten_cancel_main_loop();
        // a page cannot close its own tab: it tells the player the game has ended
        // clang-format off
        EM_ASM(if (Module.onQuit) Module.onQuit(););
        // clang-format on
    }
}

int RunPage(const Options& options) {
    ThePage = new Page();
    ThePage->options = options;
    Engine::BrowserStorage::Mount(Engine::Application::dataPath());
    // the browser's frame callback paces the loop; main returns here and the page lives on
    emscripten_set_main_loop_arg(PageFrame, nullptr, 0, 0);
    return 0;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// the page's view of the game, as one JSON object (see PageStatus); valid until the next call
extern "C" EMSCRIPTEN_KEEPALIVE const char* brascotto_status() {
    static std::string line;
    if (!ThePage || !ThePage->host) {
        line = "{\"frames\":0,\"state\":\"LIMBO\",\"pizzas\":[],\"tap\":null}";
        return line.c_str();
    }
    const Played& p = ThePage->played;
    line = Brascotto::PageStatus::Line(ThePage->host->frames(), ThePage->host->stats().seconds,
                                       p.isGame ? p.game.main : nullptr, p.isGame ? p.game.game : nullptr,
                                       p.isGame ? p.game.worldCamera : nullptr, ThePage->guide.get(),
                                       p.autoplayer ? p.autoplayer->strokes() : 0, p.crowd.get(),
                                       p.isGame ? p.game.overlay : nullptr, p.watcher.get());
    return line.c_str();
}

// the browser's or the phone's back button, which the page catches: the game's back key
extern "C" EMSCRIPTEN_KEEPALIVE void brascotto_back() {
    if (ThePage && ThePage->host) ThePage->host->feed().PressBack();
}

// The page hidden (1) or shown again (0): another app or tab took the screen.
// A hidden page gets no more frames from the browser, so the frames in which
// the game pauses run here and then, and the player comes back to the pause
// menu already drawn rather than to one frame of the game going on.
extern "C" EMSCRIPTEN_KEEPALIVE void brascotto_away(int away) {
    if (!ThePage || !ThePage->host || ThePage->ended) return;
    ThePage->host->SetAway(away != 0);
    // one frame for the menus to hear of it, one for the flow to pause
    if (away)
        for (int i = 0; i < 2 && !ThePage->ended; ++i) PageFrame(nullptr);
}

// the screen's safe area, env(safe-area-inset-*), in CSS pixels
extern "C" EMSCRIPTEN_KEEPALIVE void brascotto_safe_insets(int left, int right, int top, int bottom) {
    if (!ThePage) return;
    const auto clean = [](int v) { return v > 0 ? v : 0; };
    ThePage->cssInsets = {clean(left), clean(right), clean(top), clean(bottom)};
}

// The session's recording so far, in base64 (the page hands it to a games
// service, or to a player who wants the file); "" before the game is built.
// Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brascotto_recording() {
    static std::string text;
    text.clear();
    if (!ThePage || !ThePage->played.recorder) return text.c_str();
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::vector<std::uint8_t> bytes = ThePage->played.recorder->Bytes();
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k) text.push_back(k <= n ? Digits[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return text.c_str();
}
#endif

namespace {

// --replay: reads the recording and takes its seed, platform, language and
// screen as options; a fresh data folder of its own, removed at exit, keeps
// whatever the data folder holds out of the replay.
// An exit code when the recording is refused.
std::optional<int> PrepareReplay(Options& options, std::string& folder) {
    using Brascotto::Recording;
    Recording::Result read = Recording::Load(options.replay);
    if (!read.recording) {
        std::fprintf(stderr, "brascotto: --replay: %s: %s\n", options.replay.c_str(), read.reason.c_str());
        const bool version =
            read.refusal == Recording::REFUSAL::OTHER_FORMAT || read.refusal == Recording::REFUSAL::OTHER_RULES;
        return version ? EXIT_RECORDING_OTHER_VERSION : EXIT_RECORDING_REFUSED;
    }
    const Recording::Header& h = read.recording->header();
    options.seed = h.seed;
    options.touch = h.platform == Recording::PLATFORM::TOUCH;
    options.lang = h.language;
    options.width = h.screen.width;
    options.height = h.screen.height;
    // in --data-dir when one is given (a verifier's own sandbox), else in the temporary folder
    std::string problem;
    folder = Brascotto::Replay::MakeFolder(options.dataDir, problem);
    if (folder.empty()) {
        std::fprintf(stderr, "brascotto: --replay: %s\n", problem.c_str());
        return 1;
    }
    options.dataDir = folder;
    TheReplay = std::move(read.recording);
    return std::nullopt;
}

int Run(Options& options) {
#ifdef __EMSCRIPTEN__
    if (!options.headless) return RunPage(options);
#endif
    Engine::Scene scene;
#ifdef BRASCOTTO_HAS_WINDOW
    if (!options.headless) return RunWindow(options, scene);
#else
    if (!options.headless) Engine::Log::Line("built without the window backend: running headless");
#endif
    return RunHeadless(options, scene);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    std::string replayFolder;
    if (!options.replay.empty())
        if (auto code = PrepareReplay(options, replayFolder)) return *code;
    ApplyOptions(options);
    const int code = Run(options);
    if (!replayFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(replayFolder, ignored);
    }
    return code;
}
