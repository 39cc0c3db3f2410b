// brascotto: the game in a window, or headless for tests, soak runs and benchmarks.
#include <cmath>

#include "app/Options.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/DemoScene.h"
#include "scene/RenderBenchScene.h"
#ifdef BRASCOTTO_HAS_WINDOW
#include "platform/window/WindowHost.h"
#endif

namespace {

// what both backends take from the command line before the scene is built
void ApplyOptions(const Options& options) {
    if (options.seed) Engine::Random::Seed(*options.seed);
    else Engine::Random::SeedFromClock();
    if (!options.lang.empty()) Engine::Application::SetSystemLanguage(options.lang);
    if (!options.dataDir.empty()) Engine::Application::SetDataPath(options.dataDir);
    if (options.touch) Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

void BuildScene(const Options& options, Engine::Scene& scene) {
    if (options.bench) Brascotto::BuildRenderBenchScene(scene);
    else Brascotto::BuildDemoScene(scene);
}

int RunHeadless(const Options& options, Engine::Scene& scene) {
    Engine::HeadlessHost host(scene);
    BuildScene(options, scene);
    const int frames = options.seconds ? static_cast<int>(std::lround(*options.seconds / host.frameTime())) : -1;
    while (!Engine::Application::quitRequested() && (frames < 0 || host.frames() < frames)) host.Frame();
    return 0;
}

#ifdef BRASCOTTO_HAS_WINDOW
int RunWindow(const Options& options, Engine::Scene& scene) {
    Engine::WindowHost::Config config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.touch = options.touch;
    config.gles = options.gles;
    config.vsync = !options.bench;
    config.seconds = options.seconds;
    config.screenshot = options.screenshot;
    config.language = options.lang;
    config.dataFolder = options.dataDir;
    Engine::WindowHost host(scene, config);
    if (!host.ok()) return 1;
    BuildScene(options, scene);
    // the host logs its frame timings when it closes (what --bench is read for)
    return host.Run();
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
