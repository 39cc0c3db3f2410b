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

#include "platform/Scene.h"
#include "scene/pizza/PizzaLayout.h"
#include "scene/pizza/PizzaMaterials.h"
#include "scene/pizza/PizzaMeshes.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brascotto {

// One pizza under parent, switched off (its pool switches it on when it hands it out).
Engine::GameObject& BuildPizza(Engine::Scene& scene, Engine::Transform* parent, const PizzaMaterials& materials,
                               const PizzaMeshes& meshes);

// The builder as a pool template; the meshes are made once and shared by every copy.
Engine::Scene::Template PizzaTemplate(PizzaMaterials materials);

}  // namespace Brascotto
