// brascotto: the game in a window, or headless for tests, soak runs and benchmarks.
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/Autoplayer.h"
#include "app/Options.h"
#include "app/Summary.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameScene.h"
#include "scene/showcase/ShowcaseScene.h"
#include "tools/DemoScene.h"
#include "tools/RenderBenchScene.h"
#ifdef BRASCOTTO_HAS_WINDOW
#include "platform/window/WindowHost.h"
#endif

namespace {

// who the program is to the desktop: its window's title, and the folder SDL
// keeps its user's data in (organisation/application under the user's data home)
constexpr const char* ProgramName = "Brascotto";
constexpr const char* ProgramOrganisation = "Kestravel";

// what both backends take from the command line before the scene is built
void ApplyOptions(const Options& options) {
    if (options.seed) Engine::Random::Seed(*options.seed);
    else Engine::Random::SeedFromClock();
    if (!options.lang.empty()) Engine::Application::SetSystemLanguage(options.lang);
    Engine::Application::SetDataPath(options.dataDir.empty()
                                         ? Engine::DefaultDataFolder(ProgramOrganisation, ProgramName)
                                         : options.dataDir);
    if (options.touch) Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

// the scene being played and, for the game, the built-in player
struct Played {
    Brascotto::GameScene game;
    std::unique_ptr<Brascotto::Autoplayer> autoplayer;
    bool isGame = false;
};

Played BuildScene(const Options& options, Engine::Scene& scene) {
    Played p;
    Engine::Settings::Load();
    if (options.bench) {
        Brascotto::BuildRenderBenchScene(scene);
    } else if (options.demo) {
        Brascotto::BuildDemoScene(scene);
    } else if (options.showcase) {
        Brascotto::BuildShowcaseScene(scene);
    } else {
        p.isGame = true;
        p.game = Brascotto::BuildGameScene(scene);
        if (options.autoplay)
            p.autoplayer = std::make_unique<Brascotto::Autoplayer>(*p.game.game, *p.game.worldCamera,
                                                                   p.game.bonusSpawner, scene.physics().gravity);
    }
    return p;
}

void PrintSummary(const Options& options, const Played& p, int frames, double seconds) {
    if (!options.summary) return;
    const std::string line = Brascotto::SummaryLine(frames, seconds, p.isGame ? p.game.flow : nullptr,
                                                    p.isGame ? p.game.game : nullptr,
                                                    p.autoplayer ? p.autoplayer->strokes() : 0);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int RunHeadless(const Options& options, Engine::Scene& scene) {
    Engine::HeadlessHost host(scene);
    Played p = BuildScene(options, scene);
    const int frames = options.seconds ? static_cast<int>(std::lround(*options.seconds / host.frameTime())) : -1;
    while (!Engine::Application::quitRequested() && (frames < 0 || host.frames() < frames)) {
        if (p.autoplayer) p.autoplayer->Drive(host.feed());
        host.Frame();
    }
    PrintSummary(options, p, host.frames(), host.frames() * static_cast<double>(host.frameTime()));
    return 0;
}

#ifdef BRASCOTTO_HAS_WINDOW
int RunWindow(const Options& options, Engine::Scene& scene) {
    Engine::WindowHost::Config config;
    config.title = ProgramName;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.touch = options.touch;
    config.gles = options.gles;
    config.vsync = !options.bench;
    config.seconds = options.seconds;
    config.screenshot = options.screenshot;
    config.language = options.lang;
    Engine::WindowHost host(scene, config);
    if (!host.ok()) return 1;
    Played p = BuildScene(options, scene);
    bool more = true;
    while (more) {
        if (p.autoplayer) p.autoplayer->Drive(host.feed());
        more = host.Frame();
    }
    if (options.bench) std::printf("%s\n", host.StatsLine().c_str());
    PrintSummary(options, p, host.frames(), host.stats().seconds);
    return host.exitCode();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    ApplyOptions(options);

    Engine::Scene scene;
#ifdef BRASCOTTO_HAS_WINDOW
    if (!options.headless) return RunWindow(options, scene);
#else
    if (!options.headless) Engine::Log::Line("built without the window backend: running headless");
#endif
    return RunHeadless(options, scene);
}
