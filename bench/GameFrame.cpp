// A frame of the real game scene with ten pizzas in the air, both slicers
// sweeping across them (see GameFrameScene.h). Reports the time of a frame and
// the heap allocations per frame after the first cycle.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameFrameScene.h"

namespace {

constexpr int Pizzas = 10;

void BM_GameFrameTenPizzasTwoSlicers(benchmark::State& state) {
    Bench::GameFrameScene b(Pizzas);
    // one whole cycle first: pools, buffers and caches reach their working size
    for (int i = 0; i < Bench::GameFrameScene::CycleFrames; ++i) b.Frame();
    ::Bench::RunCountingAllocations(state, [&] { b.Frame(); });
    using S = Brascotto::PersistentStats;
    // splits per cycle of ten pizzas: 70 would be every pizza down to eight slices
    const double cycles = static_cast<double>(b.frame) / Bench::GameFrameScene::CycleFrames;
    state.counters["splits_per_cycle"] = (S::Halves + S::Quarters + S::Slices) / 2.0 / cycles;
}
BENCHMARK(BM_GameFrameTenPizzasTwoSlicers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
