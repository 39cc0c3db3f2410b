// Frames of a scene with ten emitting particle systems: time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"

namespace {

void BM_TenEmittersFrame(benchmark::State& state) {
    Engine::Scene scene;
    scene.BeginBuild();
    for (int i = 0; i < 10; ++i) {
        auto& p = scene.CreateObject("fx" + std::to_string(i)).AddComponent<Engine::ParticleSystem>();
        p.maxParticles = 200;
        p.burstCount = 50;
        p.rate = 120;
        p.duration = 0;
        p.playOnAwake = true;
    }
    scene.EndBuild();
    scene.Step(1.0f / 60);
    ::Bench::RunCountingAllocations(state, [&] { scene.Step(1.0f / 60); });
}
BENCHMARK(BM_TenEmittersFrame);

}  // namespace

BENCHMARK_MAIN();
