// The pizza template: one pizza's object tree, built in code.
//
//   Pizza            Pizza (SpawnObject; _body is the whole's body), built switched off
//     Whole          PizzaPart WHOLE + Rigidbody, children "ScorePos" and the eight sectors
//       Sector0..7   PizzaSlice, MeshFilter + MeshRenderer, ConvexCollider, SliceTrigger,
//                    children "A", "B", "Left", "Right"
//     Half0..1, Quarter0..3, SlicePiece0..7   PizzaPart + Rigidbody + "ScorePos"
//     Box            where the sectors gather when the pizza is boxed
//       BoxModel     MeshFilter + MeshRenderer (off), Bumper
//
// The pizza lies in the play plane, facing the camera (-z), a disc of radius
// PizzaLayout::Radius around the whole's origin. Sector i spans the angles
// i * 45 .. (i + 1) * 45 degrees, counter-clockwise on the screen. Its corner
// A lies on its edge toward sector i + 1 and corner B on its edge toward
// sector i - 1, both at the rim, so a cut nearer A puts the line on the
// boundary i | i + 1 and one nearer B on i - 1 | i, where the finger passed.
//
// "Left" of sector i lies at angle i * 45 - 90 degrees from the centre, so
// -Left points into the half (or quarter) that starts at sector i: the whole's
// two halves and a half's two quarters leave straight away from their cut.
// "Right" of sector i lies at i * 45 + 135 degrees, so -Right of a quarter's
// second sector points into that quarter, away from its sibling. A quarter's
// two slices use Left and Right unnegated; both point 45 degrees off the
// straight way out, so the slices part while both drifting toward the centre
// line; it keeps the halves and quarters exact.
#pragma once

#include <array>
#include <vector>

#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brascotto {

namespace PizzaLayout {
constexpr int Sectors = 8;
constexpr int Pieces = 15;
constexpr float SectorDegrees = 45;
// world units
constexpr float Radius = 2;
// The colliders leave out the disc's middle: every sector's wedge meets the
// others at the centre, so a cut passing close by it would graze sectors it
// does not visibly cross, and the lowest grazed index would pick the line.
constexpr float ColliderInnerRadius = 0.3f;
// how far Left and Right lie from the centre; the split pushes scale it by 2
constexpr float PushMarkerDistance = 1.25f;
}  // namespace PizzaLayout

// the scene's materials for pizzas
struct PizzaMaterials {
    // the kinds; one is drawn for every launch
    std::vector<Engine::MaterialPtr> kinds;
    // flashed for 0.1 s on the pieces a split makes
    Engine::MaterialPtr sliced;
    // a wrongly cut pizza's pieces show it until they vanish
    Engine::MaterialPtr bad;
    // the pizza box; none gives it a plain cardboard colour
    Engine::MaterialPtr box;
};

// the meshes every copy of one template shares
struct PizzaMeshes {
    // sector i, in the whole's space
    std::array<Engine::MeshPtr, PizzaLayout::Sectors> sectors;
    Engine::MeshPtr box;

    static PizzaMeshes Make();
};

// Our own pizza look: three kinds (margherita, pepperoni, mushroom and olive),
// a white flash, a charred and red-striped bad look, a cardboard box.
PizzaMaterials MakePizzaMaterials();

// One pizza under parent, switched off (its pool switches it on when it hands it out).
Engine::GameObject& BuildPizza(Engine::Scene& scene, Engine::Transform* parent, const PizzaMaterials& materials,
                               const PizzaMeshes& meshes);

// The builder as a pool template; the meshes are made once and shared by every copy.
Engine::Scene::Template PizzaTemplate(PizzaMaterials materials);

}  // namespace Brascotto
