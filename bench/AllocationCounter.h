// Counts heap allocations made by this process, to show that per-frame work allocates nothing.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

namespace Bench {
// allocations since the program started
std::uint64_t Allocations();

// Runs frame() once per benchmark iteration and reports the heap allocations
// per iteration as the counter `name`.
template <typename Frame>
void RunCountingAllocations(benchmark::State& state, Frame&& frame, const char* name = "allocs_per_frame") {
    const std::uint64_t before = Allocations();
    std::int64_t iterations = 0;
    for (auto _ : state) {
        frame();
        ++iterations;
    }
    state.counters[name] =
        static_cast<double>(Allocations() - before) / static_cast<double>(iterations > 0 ? iterations : 1);
}
}  // namespace Bench
