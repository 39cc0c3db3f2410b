// One batch of the queries a busy frame makes: 100 ray casts and 20 sphere
// sweeps against 80 wedge hulls (10 pizzas of 8 wedges, each pizza on its own
// layer), into fixed buffers. Bullet's own allocations are routed through
// operator new here, so the allocation counter sees them too.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "AllocationCounter.h"
#include "WedgeHull.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "scene/WorldDesign.h"

namespace {

using Engine::Vector3;

// as many pizzas as the game keeps, each on its layer as the game numbers them
constexpr int Pizzas = Brascotto::World::PizzaPoolSize;
constexpr int Wedges = 8;
constexpr int RimPoints = 9;
constexpr float PizzaRadius = 2;
constexpr float HalfThickness = 0.1f;
constexpr int FirstLayer = Brascotto::World::FirstPizzaLayer;
constexpr int Rays = 100;
constexpr int Sweeps = 20;
constexpr float SweepRadius = 0.3f;
constexpr float CastLength = 12;
// as many hits as the game's slicer keeps
constexpr std::size_t BufferSize = 64;

void* CountedAlloc(std::size_t size) { return ::operator new(size); }
void CountedFree(void* p) { ::operator delete(p); }

// a small fixed generator, so every run casts the same lines
struct Lcg {
    std::uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct Field {
    Engine::Scene scene;
    std::vector<Engine::GameObject*> pizzas;
    std::vector<Engine::Ray> rays;
    std::vector<Engine::Ray> sweeps;
    std::array<Engine::RaycastHit, BufferSize> hits{};
    std::uint32_t mask = 0;

    Field() {
        scene.BeginBuild();
        for (int p = 0; p < Pizzas; ++p) {
            auto& pizza = scene.CreateObject("Pizza" + std::to_string(p));
            pizza.transform().SetPosition(Home(p));
            for (int w = 0; w < Wedges; ++w) {
                auto& wedge = scene.CreateObject("Wedge" + std::to_string(w), &pizza.transform());
                Bench::AddWedgeHull(wedge, w, Wedges, PizzaRadius, HalfThickness, RimPoints);
            }
            pizza.SetLayerRecursively(FirstLayer + p);
            mask |= 1u << (FirstLayer + p);
            pizzas.push_back(&pizza);
        }
        scene.EndBuild();

        // strokes across the field in the pizzas' plane, as the slicer casts them
        Lcg random;
        auto line = [&]() {
            const Vector3 from{random.Range(-15, 15), random.Range(-6, 6), random.Range(-0.05f, 0.05f)};
            const float a = random.Range(0, 2 * Engine::Math::Pi);
            return Engine::Ray{from, {std::cos(a), std::sin(a), 0}};
        };
        for (int i = 0; i < Rays; ++i) rays.push_back(line());
        for (int i = 0; i < Sweeps; ++i) sweeps.push_back(line());
    }

    static Vector3 Home(int p) { return {-12.0f + 6.0f * static_cast<float>(p % 5), p < 5 ? 3.0f : -3.0f, 0}; }

    // returns the hits found, so the work cannot be optimised away
    int Batch() {
        Engine::PhysicsWorld& physics = scene.physics();
        int total = 0;
        for (const Engine::Ray& r : rays) total += physics.RaycastAll(r, hits, CastLength, mask);
        for (const Engine::Ray& r : sweeps) total += physics.SphereCastAll(r, SweepRadius, hits, CastLength, mask);
        return total;
    }
};

void Run(benchmark::State& state, bool movePizzas) {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    {
        Field field;
        benchmark::DoNotOptimize(field.Batch());  // the first batch may size Bullet's stacks
        const auto before = Bench::Allocations();
        std::int64_t batches = 0;
        std::int64_t hits = 0;
        for (auto _ : state) {
            if (movePizzas) {
                // every pizza drifts a little, so the batch starts with a full sync
                const float dx = (batches & 1) ? 0.01f : -0.01f;
                for (int p = 0; p < Pizzas; ++p)
                    field.pizzas[static_cast<std::size_t>(p)]->transform().SetPosition(Field::Home(p) +
                                                                                       Vector3(dx, 0, 0));
            }
            const int n = field.Batch();
            benchmark::DoNotOptimize(n);
            hits += n;
            ++batches;
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(batches));
        state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(batches));
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}

void BM_PhysicsQueryBatch(benchmark::State& state) { Run(state, false); }
void BM_PhysicsQueryBatchAfterMove(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_PhysicsQueryBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsQueryBatchAfterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
