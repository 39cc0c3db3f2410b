// One launch and one take-back of a pooled pizza stand-in from a started
// pizza spawner over four spawn points. Reports the time per cycle and the
// heap allocations per cycle, which must be zero.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "spawning/PizzaSpawner.h"

namespace {

// Members are built in this order and destroyed in reverse, so scene must stay above host, whose
// initializer takes it.
struct SpawningScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::PizzaSpawner* spawner = nullptr;

    SpawningScene() {
        scene.BeginBuild();
        auto& points = scene.CreateObject("SpawnPoints").AddComponent<SpawnPointManager>();
        for (int i = 0; i < 4; ++i) {
            auto& p = scene.CreateObject("Point" + std::to_string(i));
            // The four points stand 10 apart at x = -15, -5, 5 and 15, all at y = -12.
            p.transform().SetPosition({-15.0f + 10.0f * static_cast<float>(i), -12, 0});
            points._spawnPos.push_back(&p.transform());
        }
        auto& root = scene.CreateObject("Pizzas");
        spawner = &scene.CreateObject("PizzaSpawner").AddComponent<Brascotto::PizzaSpawner>();
        spawner->_poolRoot = &root.transform();
        spawner->_spawnPoints = &points;
        spawner->_template = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
            auto& o = s.CreateObject("Pizza", parent);
            auto& body = o.AddComponent<Engine::Rigidbody>();
            body.isKinematic = true;
            o.AddComponent<SpawnObject>()._body = &body;
            o.SetActive(false);
            return o;
        };
        scene.EndBuild();
        points.Initialize();
        spawner->Go();
        host.Run(2);
    }
};

void BM_SpawnAndRecycle(benchmark::State& state) {
    SpawningScene s;
    // Counted from here, after the constructor has run, so that building the scene and the two
    // host steps are not charged to the cycles.
    const std::uint64_t before = Bench::Allocations();
    for (auto _ : state) {
        SpawnObject* o = s.spawner->Spawn();
        benchmark::DoNotOptimize(o);
        // Spawn may give null, and then there is nothing to take back. Otherwise the object goes
        // back by its pool index within the same iteration, so this loop never holds two at once.
        if (o) s.spawner->Recycle(o->PoolIndex);
    }
    // Both sides are cast to double so that a rare allocation still shows: 5 over 1000 iterations
    // gives 0.005, not 0.
    state.counters["allocations_per_cycle"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnAndRecycle);

}  // namespace

BENCHMARK_MAIN();
