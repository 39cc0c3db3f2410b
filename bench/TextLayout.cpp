// Relaying out a score-like text every frame: time and heap allocations per layout.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"

namespace {

// The array reference fixes the count at four, which the modulo in the loop relies on.
void Relayout(benchmark::State& state, const char* fontPath, const std::string (&texts)[4]) {
    Engine::Scene scene;
    auto& text = scene.CreateObject("score").AddComponent<Engine::TextMesh>();
    text.font = Engine::Font::Load(fontPath);
    if (!text.font) {
        state.SkipWithError("font missing");
        return;
    }
    // the longest text first, as a score label starts with its widest content
    text.SetText(texts[0]);
    // One layout before the count starts keeps what the first, longest text allocates out of the
    // result.
    text.Layout();
    const auto before = Bench::Allocations();
    std::int64_t layouts = 0;
    for (auto _ : state) {
        // The index runs 0, 1, 2, 3, 0, so from the second pass on each text differs from the one
        // before it.
        text.SetText(texts[layouts % 4]);
        benchmark::DoNotOptimize(text.bounds());
        ++layouts;
    }
    state.counters["allocs_per_layout"] =
        benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(layouts));
}

// Entries 0 and 2 have two lines, 1 and 3 have one, so the line count changes at every step of the
// cycle.
const std::string Latin[4] = {"Score: 123456\nBest: 999999", "Score: 12", "Score: 9876\nBest: 1", "Score: 1"};
// The same numbers and line breaks as the Latin set, so the two runs differ in labels, colon and
// font.
const std::string Chinese[4] = {"得分：123456\n最高：999999", "得分：12", "得分：9876\n最高：1", "得分：1"};

void BM_RelayoutLatin(benchmark::State& state) {
    Relayout(state, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Latin);
}
void BM_RelayoutChinese(benchmark::State& state) {
    Relayout(state, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", Chinese);
}
BENCHMARK(BM_RelayoutLatin);
BENCHMARK(BM_RelayoutChinese);

}  // namespace

BENCHMARK_MAIN();
