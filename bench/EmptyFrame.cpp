// One frame of the loop with 1,000 components that do almost nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/Scene.h"

namespace {

// Measures what stepping a scene costs: 100 objects with ten Ticker components each are built,
// stepped once untimed, then stepped once per iteration.
struct Ticker : Engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
};

void BM_EmptyFrame1000Components(benchmark::State& state) {
    Engine::Scene scene;
    scene.BeginBuild();
    for (int i = 0; i < 100; ++i) {
        auto& o = scene.CreateObject("o" + std::to_string(i));
        for (int k = 0; k < 10; ++k) o.AddComponent<Ticker>();
    }
    scene.EndBuild();
    // Kept ahead of the count, so whatever the first step allocates stays out of the result.
    scene.Step(1.0f / 60);  // starts
    ::Bench::RunCountingAllocations(state, [&] { scene.Step(1.0f / 60); });
}
BENCHMARK(BM_EmptyFrame1000Components);

}  // namespace

BENCHMARK_MAIN();
