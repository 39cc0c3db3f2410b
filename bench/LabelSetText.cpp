// A speech-bubble label switching between the game's texts, as the game
// session does between waves: time and heap allocations per switch.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "localization/GameFonts.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using Kestravel::Language::MultiLanguageText;
using Kestravel::Language::Texts;
using TEXTS = Texts::TEXTS;

// Times one label changing its text and laying it out again, in Russian or Chinese. SwitchTexts
// builds a scene in which one MultiLanguageText drives two TextMesh components, runs a frame and
// checks that the texts loaded. An untimed round through eight texts then comes before the
// allocation count is read, so growth in that round stays out of the figure.
void SwitchTexts(benchmark::State& state, Texts::LANGUAGE language) {
    Engine::Log::SetQuiet(true);
    // the detected language is used; nothing is stored
    Engine::Application::SetSystemLanguage(language == Texts::LANGUAGE::CHINESE ? "zh" : "ru");
    Engine::Resources::SetAssetFolder(ENGINE_ASSET_DIR);
    Texts::ResetForTests();
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.BeginBuild();
    scene.CreateObject("Texts").AddComponent<Texts>().Fonts = Brascotto::GameFonts::Make();
    auto& go = scene.CreateObject("Bubble");
    auto& text = go.AddComponent<Engine::TextMesh>();
    auto& shadow = go.AddComponent<Engine::TextMesh>();
    auto& label = go.AddComponent<MultiLanguageText>();
    label._content = TEXTS::INTRO_MESSAGE_1;
    label._text = {&text, &shadow};
    scene.EndBuild();
    host.Frame();
    if (!Texts::Loaded()) {
        state.SkipWithError("texts file missing");
        return;
    }
    const TEXTS cycle[] = {TEXTS::INTRO_MESSAGE_1, TEXTS::GET_READY, TEXTS::EXCELLENT, TEXTS::NICE,
                           TEXTS::GOOD_JOB,        TEXTS::NOT_BAD,   TEXTS::BAD,       TEXTS::NONE};
    // one round first: the meshes' buffers grow to the longest text once
    for (TEXTS id : cycle) {
        label.SetText(id);
        text.Layout();
        shadow.Layout();
    }
    const auto before = Bench::Allocations();
    std::int64_t switches = 0;
    for (auto _ : state) {
        // The 8 must match the length of cycle: switch 8 wraps to index 0. The warm-up round ended
        // on NONE, so the first timed switch already changes the text.
        label.SetText(cycle[switches % 8]);
        // Both meshes are laid out within the timing, since the label sets text on each of them.
        benchmark::DoNotOptimize(text.Layout().data());
        benchmark::DoNotOptimize(shadow.Layout().data());
        ++switches;
    }
    // An average over the run: one allocation in every round of eight switches would read 0.125.
    state.counters["allocs_per_switch"] =
        benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(switches));
    Texts::ResetForTests();
}

void BM_LabelSetTextRussian(benchmark::State& state) { SwitchTexts(state, Texts::LANGUAGE::RUSSIAN); }
void BM_LabelSetTextChinese(benchmark::State& state) { SwitchTexts(state, Texts::LANGUAGE::CHINESE); }
BENCHMARK(BM_LabelSetTextRussian);
BENCHMARK(BM_LabelSetTextChinese);

}  // namespace

BENCHMARK_MAIN();
