// A frame of the real game scene with ten pizzas in the air, both slicers
// sweeping across them: every pizza is cut down to slices over a cycle of
// 240 frames (4 s), then all are taken back and launched again. Reports the time
// of a frame and the heap allocations per frame after the first cycle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "AllocationCounter.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "rules/PersistentStats.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameScene.h"
#include "spawning/PizzaSpawner.h"
#include "spawning/SpawnPointManager.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int Pizzas = 10;
constexpr int CycleFrames = 240;
// one pass of a finger across the screen, then a frame lifted
constexpr int PassFrames = 14;

struct Bench {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::GameScene parts;
    Brascotto::Pizza* pizzas[Pizzas] = {};
    int frame = 0;

    Bench() {
        // the sound switch is stored at start: keep it out of the working directory
        Engine::Application::SetDataPath((std::filesystem::temp_directory_path() / "brascotto-bench").string());
        Engine::Screen::SetResolution(1280, 720);
        // the split counts below are this run's alone
        Brascotto::PersistentStats::ResetAll();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        parts = Brascotto::BuildGameScene(scene);
        // the session and its flow stay out: this frame is the pizzas' and the slicers' alone
        scene.Find("Main")->SetActive(false);
        scene.Find("Game")->SetActive(false);
        // slow enough that the pizzas stay on the screen for the whole cycle
        scene.physics().gravity = {0, -1.5f, 0};
        host.Run(2);
        parts.spawnPoints->Initialize();
        parts.pizzaSpawner->Go();
        host.Run(3);
    }

    void Launch() {
        parts.pizzaSpawner->RecycleAll();
        for (int i = 0; i < Pizzas; ++i) {
            auto* p = static_cast<Brascotto::Pizza*>(parts.pizzaSpawner->Spawn());
            pizzas[i] = p;
            if (!p) continue;
            // two rows of five across the screen, drifting slowly
            p->Parts[0]->Body->velocity = {0, 1, 0};
            p->Parts[0]->transform().SetPosition({-12 + 6.0f * (i % 5), i < 5 ? 3.5f : -2.5f, 0});
        }
    }

    // finger 0 sweeps the rows left and right, finger 1 the columns up and down
    void Fingers() {
        Engine::InputFeed& feed = host.feed();
        const int pass = frame / PassFrames, step = frame % PassFrames;
        if (step == PassFrames - 1) {
            feed.FingerUp(0);
            feed.FingerUp(1);
            return;
        }
        const float t = static_cast<float>(step) / (PassFrames - 2);
        const float forward = pass % 2 ? 1 - t : t;
        const float row = (pass % 4) < 2 ? 3.5f : -2.0f;
        const float column = -12 + 6.0f * static_cast<float>(pass % 5);
        auto pixel = [&](Vector3 w) {
            const Vector3 s = parts.worldCamera->WorldToScreenPoint(w);
            return Vector2(s.x, s.y);
        };
        const Vector2 a = pixel({-15 + 30 * forward, row + 0.6f * std::sin(6.0f * t), 0});
        const Vector2 b = pixel({column + 0.5f * std::sin(5.0f * t), 7 - 12 * forward, 0});
        if (step == 0) {
            feed.FingerDown(0, a);
            feed.FingerDown(1, b);
        } else {
            feed.FingerMove(0, a);
            feed.FingerMove(1, b);
        }
    }

    void Frame() {
        if (frame % CycleFrames == 0) Launch();
        Fingers();
        host.Frame();
        ++frame;
    }
};

void BM_GameFrameTenPizzasTwoSlicers(benchmark::State& state) {
    Bench b;
    // one whole cycle first: pools, buffers and caches reach their working size
    for (int i = 0; i < CycleFrames; ++i) b.Frame();
    ::Bench::RunCountingAllocations(state, [&] { b.Frame(); });
    using S = Brascotto::PersistentStats;
    // splits per cycle of ten pizzas: 70 would be every pizza down to eight slices
    const double cycles = static_cast<double>(b.frame) / CycleFrames;
    state.counters["splits_per_cycle"] = (S::Halves + S::Quarters + S::Slices) / 2.0 / cycles;
}
BENCHMARK(BM_GameFrameTenPizzasTwoSlicers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
