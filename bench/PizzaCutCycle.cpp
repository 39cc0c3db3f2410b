// One pizza's whole life on the headless backend: launch, seven cuts down to
// eight slices, the right ending (snap into the box, bump, box added), and
// the take-back reset. Counts the heap allocations of a life after the first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocationCounter.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/BoxManager.h"
#include "scene/pizza/PizzaTemplate.h"

namespace {

using Brascotto::Pizza;

// frames of 1/60 s that let every cool-down pass
constexpr int CoolDownFrames = 26;

void Cut(Pizza& pizza, int part) {
    Brascotto::PizzaSlice* s = pizza.Parts[static_cast<std::size_t>(part)]->Slices.front();
    const Engine::Vector3 from = s->transform().TransformPoint({1.8f, 0.3f, 0});
    const Engine::Vector3 to = s->transform().TransformPoint({2.6f, 0.4f, 0});
    s->Slice(from, to, from, to);
}

void Life(Engine::HeadlessHost& host, Pizza& pizza) {
    pizza.gameObject().SetActive(true);
    pizza.Go();
    pizza.transform().SetPosition({0, 3, 0});
    pizza.Push(0, 0);
    host.Run(2);
    // whole, halves, quarters: down to eight slices
    for (int part : {0, 1, 2, 3, 4, 5, 6}) {
        Cut(pizza, part);
        host.Run(CoolDownFrames);
    }
    pizza.Deactivate(false);
    while (!pizza.IsDeactivated()) host.Frame();
    pizza.ResetObject();
    pizza.gameObject().SetActive(false);
}

void BM_PizzaLife(benchmark::State& state) {
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.physics().gravity = {0, 0, 0};
    Brascotto::PizzaMaterials materials;
    for (int i = 0; i < 3; ++i) materials.kinds.push_back(std::make_shared<Engine::Material>());
    materials.sliced = std::make_shared<Engine::Material>();
    materials.bad = std::make_shared<Engine::Material>();
    scene.BeginBuild();
    scene.CreateObject("Boxes").AddComponent<Brascotto::BoxManager>();
    Pizza* pizza =
        Brascotto::BuildPizza(scene, nullptr, materials, Brascotto::PizzaMeshes::Make()).GetComponent<Pizza>();
    scene.EndBuild();
    host.Frame();
    pizza->Initialize(9);
    // the first life grows what grows once (child lists, the physics world's entries)
    const auto first = Bench::Allocations();
    Life(host, *pizza);
    state.counters["allocs_first_life"] = static_cast<double>(Bench::Allocations() - first);

    const auto before = Bench::Allocations();
    std::int64_t lives = 0;
    for (auto _ : state) {
        Life(host, *pizza);
        ++lives;
    }
    state.counters["allocs_per_life"] =
        benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(lives));
    state.counters["slices"] = pizza->Slices;
}
BENCHMARK(BM_PizzaLife)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
