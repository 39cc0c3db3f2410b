// The game frame of GameFrame.cpp with 10, 40 and 160 pizzas in the air, both
// slicers sweeping: a frame should cost no more than in proportion to the
// pizzas. Reports allocations per frame (zero) and splits
// per pizza and cycle, which show the slicers reached the added pizzas.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameFrameScene.h"

namespace {

void BM_GameFramePizzasTwoSlicers(benchmark::State& state) {
    const int pizzas = static_cast<int>(state.range(0));
    Bench::GameFrameScene b(pizzas);
    // one whole cycle first: pools, buffers and caches reach their working size
    for (int i = 0; i < Bench::GameFrameScene::CycleFrames; ++i) b.Frame();
    using S = Brascotto::PersistentStats;
    const double splitsBefore = S::Halves + S::Quarters + S::Slices;
    const int frameBefore = b.frame;
    ::Bench::RunCountingAllocations(state, [&] { b.Frame(); });
    const double cycles = static_cast<double>(b.frame - frameBefore) / Bench::GameFrameScene::CycleFrames;
    state.counters["splits_per_pizza_cycle"] =
        (S::Halves + S::Quarters + S::Slices - splitsBefore) / 2.0 / cycles / pizzas;
}
BENCHMARK(BM_GameFramePizzasTwoSlicers)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
