// One frame of the game's two slicers, each with a full trail (10 points, 9
// segments) sweeping over ten pizzas' worth of colliders: 80 convex wedge
// sectors (8 wedges of a disc of radius 2 each) on 10 layers. Reports the time
// per frame and the heap allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "WedgeHull.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/LineRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/WorldDesign.h"
#include "slicing/GameSlicer.h"
#include "slicing/SliceTrigger.h"
#include "sound/SoundManager.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// as many pizzas as the game keeps, each on its layer as the game numbers them
constexpr int Pizzas = Brascotto::World::PizzaPoolSize;
constexpr int Wedges = 8;
constexpr float PizzaRadius = 2;
constexpr float HalfThickness = 0.15f;
using Brascotto::World::FirstPizzaLayer;
// points along each wedge's rim
constexpr int RimPoints = 5;
constexpr float CameraZ = -30;
constexpr float PixelsPerUnit = 40;

Vector2 Px(float x, float y) { return {640 + x * PixelsPerUnit, 360 + y * PixelsPerUnit}; }

// x of a finger sweeping back and forth over [-14, 14], one unit a frame
float Sweep(long frame, float phase) {
    const float t = std::fmod(static_cast<float>(frame) + phase, 56.0f);
    return t < 28 ? -14 + t : 42 - t;
}

struct SlicingScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    long frame = 0;
    long cuts = 0;
    Brascotto::Slicer* slicers[2] = {nullptr, nullptr};

    SlicingScene() {
        // the sound manager stores its switch at start: keep it out of the working folder
        const auto data = std::filesystem::temp_directory_path() / "brascotto-bench-slicer";
        std::filesystem::create_directories(data);
        Engine::Application::SetDataPath(data.string());
        Engine::Settings::Load();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Engine::Screen::SetResolution(1280, 720);
        scene.BeginBuild();

        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.transform().SetPosition({0, 0, CameraZ});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.fieldOfView = 2 * std::atan(0.3f) * Engine::Math::Rad2Deg;

        auto& sound = scene.CreateObject("Sound").AddComponent<Kestravel::Core::SoundManager>();
        for (int i = 0; i < 12; ++i) {
            auto clip = std::make_shared<Engine::AudioClip>();
            clip->name = "clip" + std::to_string(i);
            clip->samples.assign(4410, 0);
            sound._clips.push_back(clip);
        }

        std::uint32_t mask = 0;
        for (int p = 0; p < Pizzas; ++p) {
            const int layer = FirstPizzaLayer + p;
            mask |= 1u << layer;
            auto& pizza = scene.CreateObject("Pizza" + std::to_string(p));
            pizza.transform().SetPosition({-12.0f + 6.0f * static_cast<float>(p % 5), p < 5 ? 3.0f : -3.0f, 0});
            for (int w = 0; w < Wedges; ++w) {
                auto& wedge = scene.CreateObject("Wedge" + std::to_string(w), &pizza.transform());
                Bench::AddWedgeHull(wedge, w, Wedges, PizzaRadius, HalfThickness, RimPoints);
                wedge.AddComponent<Brascotto::SliceTrigger>().OnSlice.Add(
                    [this](const Vector3&, const Vector3&, const Vector3&, const Vector3&) { ++cuts; });
            }
            pizza.SetLayerRecursively(layer);
        }

        for (int finger = 0; finger < 2; ++finger) {
            auto& go = scene.CreateObject("Slicer" + std::to_string(finger));
            auto& line = go.AddComponent<Engine::LineRenderer>();
            line.SetPositionCount(10);
            auto& slicer = go.AddComponent<Brascotto::Slicer>();
            slicers[finger] = &slicer;
            slicer._camera = &camera;
            slicer._lineRenderer = &line;
            slicer._layerMask = static_cast<int>(mask);
            slicer.FingerId = finger;
            slicer.FarSliceZ = 30;
            slicer.NearSliceZ = 28;
            // long enough that every one of the 10 points is live at 60 frames a second
            slicer.LifeTime = 1;
        }
        scene.EndBuild();

        host.feed().FingerDown(0, Px(Sweep(0, 0), 3));
        host.feed().FingerDown(1, Px(Sweep(0, 20), -3));
        // start, fill both trails, and let the first swipe sound play
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~SlicingScene() { Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost); }

    void Frame() {
        ++frame;
        host.feed().FingerMove(0, Px(Sweep(frame, 0), 3.0f + 0.5f * std::sin(0.3f * static_cast<float>(frame))));
        host.feed().FingerMove(1, Px(Sweep(frame, 20), -3.0f + 0.5f * std::cos(0.3f * static_cast<float>(frame))));
        host.Frame();
    }
};

void BM_SlicerFrame(benchmark::State& state) {
    SlicingScene world;
    for (const auto* slicer : world.slicers) {
        if (slicer->trailLength() != 10) {
            state.SkipWithError("a trail is not full");
            return;
        }
    }
    const auto allocationsBefore = Bench::Allocations();
    const long cutsBefore = world.cuts;
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - allocationsBefore) / n);
    state.counters["cuts_per_frame"] = benchmark::Counter(static_cast<double>(world.cuts - cutsBefore) / n);
}
BENCHMARK(BM_SlicerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
