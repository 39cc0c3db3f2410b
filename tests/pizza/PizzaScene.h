// A pizza from the real template on the headless backend, with what it calls:
// world bounds (bottom line y = -10, sides x = +-21), a box manager, gravity
// 17 units/s^2 down, and on request a perspective camera at z = -30 looking
// +z (40 pixels per world unit on the play plane, 1280 x 720) with the game's
// slicer on finger 0. Plain materials stand in for the drawn ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/BoxManager.h"
#include "scene/pizza/PizzaTemplate.h"
#include "screen/WorldBounds.h"
#include "slicing/GameSlicer.h"

namespace PizzaTest {

using Brascotto::Pizza;
using Brascotto::PizzaPart;
using Brascotto::PizzaSlice;
using Engine::Vector2;
using Engine::Vector3;

constexpr float BottomLine = -10;
constexpr float SideLine = 21;
constexpr float Gravity = 17;
constexpr float CameraZ = -30;
constexpr float PixelsPerUnit = 40;
// the slicer's far depth is the play plane, its near depth just in front
constexpr float FarDepth = 30;
constexpr float NearDepth = 29.5f;
constexpr int Layer = 9;

// the pixel over a point of the play plane
inline Vector2 Px(float x, float y) { return {640 + x * PixelsPerUnit, 360 + y * PixelsPerUnit}; }

inline Engine::MaterialPtr Plain(const char* name) {
    auto m = std::make_shared<Engine::Material>();
    m->name = name;
    return m;
}

// the platform reads touches while it lives
struct TouchPlatform {
    TouchPlatform() { Engine::Application::SetPlatform(Engine::RuntimePlatform::Android); }
    ~TouchPlatform() { Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost); }
};

struct World {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::PizzaMaterials materials;
    Pizza* pizza = nullptr;
    Brascotto::BoxManager* boxes = nullptr;
    Brascotto::Slicer* slicer = nullptr;

    explicit World(bool withSlicer = false, float gravity = Gravity) {
        Engine::Screen::SetResolution(1280, 720);
        scene.physics().gravity = {0, -gravity, 0};
        materials.kinds = {Plain("kind0"), Plain("kind1"), Plain("kind2")};
        materials.sliced = Plain("sliced");
        materials.bad = Plain("bad");

        scene.BeginBuild();
        auto& bottom = scene.CreateObject("Bottom");
        bottom.transform().SetPosition({0, BottomLine, 0});
        auto& left = scene.CreateObject("Left");
        left.transform().SetPosition({-SideLine, 0, 0});
        auto& right = scene.CreateObject("Right");
        right.transform().SetPosition({SideLine, 0, 0});
        auto& bounds = scene.CreateObject("Bounds").AddComponent<WorldBounds>();
        bounds._bottom = &bottom.transform();
        bounds._left = &left.transform();
        bounds._right = &right.transform();
        boxes = &scene.CreateObject("Boxes").AddComponent<Brascotto::BoxManager>();
        if (withSlicer) {
            auto& cam = scene.CreateObject("Camera");
            cam.transform().SetPosition({0, 0, CameraZ});
            auto& camera = cam.AddComponent<Engine::Camera>();
            // 18 units high at the play plane
            camera.fieldOfView = 2 * std::atan(9.0f / -CameraZ) * Engine::Math::Rad2Deg;
            auto& go = scene.CreateObject("Slicer");
            auto& line = go.AddComponent<Engine::LineRenderer>();
            line.SetPositionCount(10);
            slicer = &go.AddComponent<Brascotto::Slicer>();
            slicer->_camera = &camera;
            slicer->_lineRenderer = &line;
            slicer->FarSliceZ = FarDepth;
            slicer->NearSliceZ = NearDepth;
        }
        auto& made = Brascotto::BuildPizza(scene, nullptr, materials, Brascotto::PizzaMeshes::Make());
        pizza = made.GetComponent<Pizza>();
        scene.EndBuild();
        // bounds publish at their start, before the pool makes its copies
        host.Frame();
        // the pool's part: a fresh copy is initialized on its layer
        pizza->Initialize(Layer);
    }

    // hands the pizza out as its pool and spawner would, with no spin, and lets it take one step
    void Launch(Vector3 at = {0, -11, 0}, float xForce = 0, float yForce = 23) {
        pizza->gameObject().SetActive(true);
        pizza->Go();
        pizza->transform().SetPosition(at);
        pizza->TorqueMin = pizza->TorqueMax = 0;
        pizza->Push(xForce, yForce);
        host.Frame();
    }

    PizzaPart& Part(int i) const { return *pizza->Parts[static_cast<std::size_t>(i)]; }
    PizzaPart& Whole() const { return Part(0); }
    PizzaPart& Half(int i) const { return Part(1 + i); }
    PizzaPart& Quarter(int i) const { return Part(3 + i); }
    PizzaSlice& Sector(int i) const { return *pizza->_slices[static_cast<std::size_t>(i)]; }

    int IndexOf(const PizzaSlice* s) const {
        const auto& all = pizza->_slices;
        return static_cast<int>(std::find(all.begin(), all.end(), s) - all.begin());
    }
    std::vector<int> SectorsOf(const PizzaPart& part) const {
        std::vector<int> out;
        for (const PizzaSlice* s : part.Slices) out.push_back(IndexOf(s));
        return out;
    }

    // a point of sector i's plane at a radius and an angle from its first edge, in the world
    Vector3 OnSector(int sector, float radius, float degreesIn) const {
        const float a = (static_cast<float>(sector) * 45 + degreesIn) * Engine::Math::Deg2Rad;
        return Sector(sector).transform().TransformPoint({radius * std::cos(a), radius * std::sin(a), 0});
    }
    // A slice call on sector i by a segment running outward at degreesIn past its first edge,
    // ending beyond the rim: nearer corner A past 22.5 degrees, nearer B before.
    void SliceCall(int sector, float degreesIn) const {
        const Vector3 from = OnSector(sector, 1.9f, degreesIn), to = OnSector(sector, 2.6f, degreesIn);
        Sector(sector).Slice(from, to, from, to);
    }
    // the same, stepped: the sector registers it and its piece splits in this frame
    void Cut(int sector, float degreesIn) {
        SliceCall(sector, degreesIn);
        host.Frame();
    }
    // frames until every sector's cool-down has passed
    void CoolDownPasses() { host.Run(30); }

    // the middle of a piece's sectors, from their rim corners
    Vector3 Middle(const PizzaPart& part) const {
        Vector3 sum(0, 0, 0);
        for (const PizzaSlice* s : part.Slices) sum += (s->_cornerA->position() + s->_cornerB->position()) * 0.5f;
        return part.Slices.empty() ? sum : sum / static_cast<float>(part.Slices.size());
    }
};

}  // namespace PizzaTest
