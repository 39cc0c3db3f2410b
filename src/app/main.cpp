// brascotto: the game in a window, or headless for tests, soak runs and benchmarks.
#include <cmath>
#include <cstdio>

#include "app/Options.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace {

int RunHeadless(const Options& options, Engine::Scene& scene) {
    Engine::HeadlessHost host(scene);
    const int frames = options.seconds ? static_cast<int>(std::lround(*options.seconds / host.frameTime())) : -1;
    while (!Engine::Application::quitRequested() && (frames < 0 || host.frames() < frames)) host.Frame();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;

    Engine::Scene scene;
    if (!options.headless) {
        Engine::Log::Line("no window backend yet: running headless");
    }
    return RunHeadless(options, scene);
}
