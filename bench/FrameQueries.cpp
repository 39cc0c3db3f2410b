// The queries of one real game frame: the ray casts and sphere sweeps both
// slicers make over their trails, against the real scene with ten pizzas in
// the air (GameFrameScene.h), into the slicers' buffer size. The dense batch
// in PhysicsQueries.cpp has more casts on a made-up field; this is what a
// frame of play asks. The scene is run to the middle of a pass, then held
// still; the trails are read from the slicers' lines and cast as the slicers
// cast them, segment by segment.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "AllocationCounter.h"
#include "GameFrameScene.h"
#include "platform/LineRenderer.h"
#include "slicing/GameSlicer.h"

namespace {

using Engine::Vector3;

constexpr int Pizzas = 10;
// as many hits as the slicer keeps
constexpr std::size_t BufferSize = 64;
// the slicers' shortest line worth a cast
constexpr float MinCastDistance = 1e-6f;

void* CountedAlloc(std::size_t size) { return ::operator new(size); }
void CountedFree(void* p) { ::operator delete(p); }

struct Cast {
    Engine::Ray ray;
    float distance;
    // swept sphere radius; 0 for a ray
    float radius;
};

struct FrameQueries {
    Bench::GameFrameScene game{Pizzas};
    std::vector<Cast> casts;
    // the bodies in the air, whole pizzas and pieces
    std::vector<Engine::Rigidbody*> bodies;
    std::array<Engine::RaycastHit, BufferSize> hits{};

    FrameQueries() {
        // a whole cycle, then two passes into the next, up to a frame with the fingers half way across
        using G = Bench::GameFrameScene;
        int last = G::CycleFrames + 2 * G::PassFrames;
        while (last % G::PassFrames != G::PassFrames / 2) ++last;
        while (game.frame <= last) game.Frame();
        for (Brascotto::Slicer* s : game.parts.slicers) Trail(*s);
        for (Brascotto::Pizza* p : game.pizzas)
            if (p) p->gameObject().GetComponentsInChildren(bodies);
    }

    void Line(const Vector3& start, const Vector3& end, float radius) {
        const Vector3 delta = end - start;
        const float distance = glm::length(delta);
        if (!(distance > MinCastDistance)) return;
        casts.push_back({{start, delta / distance}, distance, radius});
    }

    // The trail's far points are the line's, newest first, the surplus
    // collapsed onto the oldest; the near points lie on the same camera rays at
    // the near depth.
    void Trail(const Brascotto::Slicer& slicer) {
        const Engine::LineRenderer& line = *slicer._lineRenderer;
        const Engine::Camera& camera = *game.parts.worldCamera;
        std::vector<Vector3> far, near;
        for (int k = line.positionCount() - 1; k >= 0; --k) {
            const Vector3 f = line.GetPosition(k);
            if (!far.empty() && f == far.back()) continue;
            Vector3 screen = camera.WorldToScreenPoint(f);
            screen.z = slicer.NearSliceZ;
            far.push_back(f);
            near.push_back(camera.ScreenToWorldPoint(screen));
        }
        for (std::size_t s = 0; s + 1 < far.size(); ++s) {
            const std::size_t e = s + 1;
            Line(near[s], far[s], 0);
            Line(far[s], far[e], slicer.Radius);
            Line(near[s], near[e], 0);
            Line(near[s], far[e], 0);
            Line(near[e], far[s], 0);
            if (e + 1 == far.size()) Line(near[e], far[e], 0);
        }
    }

    int Batch() {
        Engine::PhysicsWorld& physics = game.scene.physics();
        const auto mask = static_cast<std::uint32_t>(game.parts.slicers[0]->_layerMask);
        int total = 0;
        for (const Cast& c : casts)
            total += c.radius > 0 ? physics.SphereCastAll(c.ray, c.radius, hits, c.distance, mask)
                                  : physics.RaycastAll(c.ray, hits, c.distance, mask);
        return total;
    }
};

void Run(benchmark::State& state, bool movePizzas) {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    {
        FrameQueries q;
        benchmark::DoNotOptimize(q.Batch());  // the first batch may size Bullet's stacks
        const auto before = Bench::Allocations();
        std::int64_t batches = 0;
        std::int64_t hits = 0;
        for (auto _ : state) {
            if (movePizzas) {
                // every body in the air takes a step, as in the physics step before the slicers
                const float dy = (batches & 1) ? 0.01f : -0.01f;
                for (Engine::Rigidbody* b : q.bodies) {
                    Engine::Transform& t = b->transform();
                    t.SetPosition(t.position() + Vector3(0, dy, 0));
                }
            }
            const int n = q.Batch();
            benchmark::DoNotOptimize(n);
            hits += n;
            ++batches;
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(batches));
        state.counters["casts"] = static_cast<double>(q.casts.size());
        state.counters["bodies"] = static_cast<double>(q.bodies.size());
        state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(batches));
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}

void BM_FrameQueries(benchmark::State& state) { Run(state, false); }
void BM_FrameQueriesAfterMove(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_FrameQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameQueriesAfterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
