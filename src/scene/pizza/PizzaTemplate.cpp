#include "scene/pizza/PizzaTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/Bumper.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/AnimationCurve.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "scene/art/Materials.h"
#include "scene/art/Shapes.h"
#include "slicing/SliceTrigger.h"

namespace Brascotto {

namespace {

using Art::Polar;
using Engine::Vector3;
using namespace PizzaLayout;

// the box's bump: up by a quarter and back within the 0.3 s the box shows
constexpr float BumpSeconds = 0.3f;
constexpr float BumpPeak = 0.25f;

// The launch's spin impulse bounds. The engine gives every body a unit
// inertia; a disc of radius 2 and mass 1 has an inertia of 2 about its axis,
// so half the spawner's default +-10 gives the spin such a disc would get.
constexpr float SpinImpulse = 5;

// the points for splitting a piece show in front of it
constexpr Vector3 ScoreOffset{0, 0.3f, -1.0f};

Engine::Rigidbody& AddBody(Engine::GameObject& go) {
    auto& body = go.AddComponent<Engine::Rigidbody>();
    body.mass = 1;
    body.drag = 0;
    body.useGravity = true;
    // parked until the launch frees the whole, or a split its sub-pieces
    body.isKinematic = true;
    return body;
}

PizzaPart& AddPiece(Engine::Scene& scene, Engine::Transform& root, const std::string& name, PizzaPart::PART_TYPE type,
                    const PizzaMaterials& materials) {
    auto& go = scene.CreateObject(name, &root);
    auto& part = go.AddComponent<PizzaPart>();
    part.PartType = type;
    part.Body = &AddBody(go);
    auto& score = scene.CreateObject("ScorePos", &go.transform());
    score.transform().SetLocalPosition(ScoreOffset);
    part.ScorePos = &score.transform();
    part._slicedMaterial = materials.sliced;
    part._slicedBadMaterial = materials.bad;
    return part;
}

Engine::GameObject& Marker(Engine::Scene& scene, Engine::Transform& parent, const char* name, const Vector3& at) {
    auto& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    return go;
}

PizzaSlice& AddSector(Engine::Scene& scene, Engine::Transform& whole, int i, const PizzaMaterials& materials,
                      const PizzaMeshes& meshes) {
    auto& go = scene.CreateObject("Sector" + std::to_string(i), &whole);
    const float a0 = StartAngle(i), a1 = a0 + SectorDegrees;

    go.AddComponent<Engine::MeshFilter>().mesh = meshes.sectors[i];
    auto& renderer = go.AddComponent<Engine::MeshRenderer>();
    renderer.sharedMaterial = materials.kinds.empty() ? nullptr : materials.kinds.front();

    auto& collider = go.AddComponent<Engine::ConvexCollider>();
    for (float z : {TopZ, BottomZ}) {
        collider.points.push_back(Polar(ColliderInnerRadius, a0, z));
        collider.points.push_back(Polar(ColliderInnerRadius, a1, z));
        for (int j = 0; j <= 3; ++j) collider.points.push_back(Polar(Radius, a0 + SectorDegrees * j / 3.0f, z));
    }
    auto& trigger = go.AddComponent<SliceTrigger>();

    Marker(scene, go.transform(), "A", Polar(Radius, a1, 0));
    Marker(scene, go.transform(), "B", Polar(Radius, a0, 0));
    Marker(scene, go.transform(), "Left", Polar(PushMarkerDistance, a0 - 90, 0));
    Marker(scene, go.transform(), "Right", Polar(PushMarkerDistance, a0 + 135, 0));

    auto& slice = go.AddComponent<PizzaSlice>();
    slice._trigger = &trigger;
    slice._collider = &collider;
    slice._renderer = &renderer;
    slice.SetAB();
    slice.SetLeftRight();
    return slice;
}

}  // namespace

Engine::GameObject& BuildPizza(Engine::Scene& scene, Engine::Transform* parent, const PizzaMaterials& materials,
                               const PizzaMeshes& meshes) {
    scene.BeginBuild();
    auto& rootGo = scene.CreateObject("Pizza", parent);
    Engine::Transform& root = rootGo.transform();

    // pieces, parents before children so a split's sub-pieces start in the same frame
    std::vector<PizzaPart*> parts;
    parts.push_back(&AddPiece(scene, root, "Whole", PizzaPart::WHOLE, materials));
    for (int i = 0; i < 2; ++i)
        parts.push_back(&AddPiece(scene, root, "Half" + std::to_string(i), PizzaPart::HALF, materials));
    for (int i = 0; i < 4; ++i)
        parts.push_back(&AddPiece(scene, root, "Quarter" + std::to_string(i), PizzaPart::QUARTER, materials));
    for (int i = 0; i < 8; ++i)
        parts.push_back(&AddPiece(scene, root, "SlicePiece" + std::to_string(i), PizzaPart::SLICE, materials));
    PizzaPart& whole = *parts[0];
    whole.Parts = {parts[1], parts[2]};
    for (int h = 0; h < 2; ++h) parts[1 + h]->Parts = {parts[3 + 2 * h], parts[4 + 2 * h]};
    for (int q = 0; q < 4; ++q) parts[3 + q]->Parts = {parts[7 + 2 * q], parts[8 + 2 * q]};

    std::vector<PizzaSlice*> slices;
    slices.reserve(Sectors);
    for (int i = 0; i < Sectors; ++i) slices.push_back(&AddSector(scene, whole.transform(), i, materials, meshes));
    whole.Slices = slices;

    // the box
    auto& box = scene.CreateObject("Box", &root);
    auto& model = scene.CreateObject("BoxModel", &box.transform());
    // the bumper always leaves z at 0.5; start there too
    model.transform().SetLocalScale({1, 1, 0.5f});
    model.AddComponent<Engine::MeshFilter>().mesh = meshes.box;
    auto& boxRenderer = model.AddComponent<Engine::MeshRenderer>();
    boxRenderer.sharedMaterial = materials.box ? materials.box : Art::Lit({0.78f, 0.60f, 0.38f});
    boxRenderer.SetEnabled(false);
    auto& bumper = model.AddComponent<Bumper>();
    bumper._curve = Engine::AnimationCurve({{0, 0, 0, 2}, {0.35f, BumpPeak, 0, 0}, {1, 0, 0, 0}});
    bumper._duration = BumpSeconds;

    // Every piece and the box will hold up to all eight sectors as children.
    // Passing the sectors through each of them once here grows their child
    // lists to that size now, so no split or boxing allocates during play.
    std::vector<Engine::Transform*> holders;
    holders.reserve(parts.size() + 1);
    for (PizzaPart* p : parts) holders.push_back(&p->transform());
    holders.push_back(&box.transform());
    for (Engine::Transform* holder : holders) {
        for (PizzaSlice* s : slices) s->transform().SetParent(holder, false);
        for (PizzaSlice* s : slices) s->transform().SetParent(&whole.transform(), false);
    }

    auto& pizza = rootGo.AddComponent<Pizza>();
    pizza._body = whole.Body;
    pizza.TorqueMin = -SpinImpulse;
    pizza.TorqueMax = SpinImpulse;
    pizza.Parts = parts;
    pizza._slices = slices;
    pizza._pizzaMaterials = materials.kinds;
    pizza._slicedMaterials = materials.slicedKinds;
    pizza._bumper = &bumper;
    pizza._pizzaBoxRenderer = &boxRenderer;
    pizza._pizzaBox = &box.transform();

    // a copy waits switched off until its pool hands it out
    rootGo.SetActive(false);
    scene.EndBuild();
    return rootGo;
}

Engine::Scene::Template PizzaTemplate(PizzaMaterials materials) {
    auto meshes = std::make_shared<const PizzaMeshes>(PizzaMeshes::Make());
    auto shared = std::make_shared<const PizzaMaterials>(std::move(materials));
    return [meshes, shared](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPizza(scene, parent, *shared, *meshes);
    };
}

}  // namespace Brascotto
