// Frames of a whole game played by the built-in player on the headless
// backend: the session, its judging, launches, cuts, effects, labels, bubbles
// and sounds together. Reports the time of a frame and the heap allocations
// per frame after a minute of warm-up play.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/scene/MenuTaps.h"
#include "AllocationCounter.h"
#include "app/Autoplayer.h"
#include "platform/Application.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/Game.h"
#include "scene/GameScene.h"

namespace {

void BM_PlayFrameAutoplay(benchmark::State& state) {
    Engine::Application::SetDataPath((std::filesystem::temp_directory_path() / "brascotto-bench").string());
    Engine::Screen::SetResolution(1280, 720);
    Engine::Random::Seed(5);
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    const Brascotto::GameScene parts = Brascotto::BuildGameScene(scene);
    // into a game as a player goes: through the menus
    if (!MenuTaps::StartGame(host, parts)) {
        state.SkipWithError("the menus did not start a game");
        return;
    }
    Brascotto::Autoplayer player(*parts.game, *parts.worldCamera, parts.bonusSpawner, scene.physics().gravity);
    auto frame = [&] {
        player.Drive(host.feed());
        host.Frame();
    };
    for (int i = 0; i < 60 * 60; ++i) frame();

    const int wavesBefore = parts.game->wavesCompleted();
    ::Bench::RunCountingAllocations(state, frame);
    state.counters["waves"] = parts.game->wavesCompleted() - wavesBefore;
}
BENCHMARK(BM_PlayFrameAutoplay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
