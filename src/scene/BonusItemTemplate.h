// The bonus item template: one bonus item's object tree, built in code.
//
//   BonusItem        BonusItem (SpawnObject; _body is its own body) + Rigidbody, built switched off
//     Trigger        SphereCollider (radius Layout::TriggerRadius) + SliceTrigger
//     SlowMo         the slow-motion look: a cyan clock face with hands and speed marks
//     Score          the points look: a gold star with a white "+"
//     Parts          the parts root, turned (90, 0, 0) so that the parts, which
//                    every reset stands at (-90, 0, 40 * i), lie in the item's plane
//       Part0..8     Rigidbody (kinematic) + a small spark, pointing out at 40 * i degrees
//
// The item lies in the play plane facing the camera (-z). Every object of the
// tree is on the given layer, which is the one the slicers must cut (the item
// keeps it: its pool's layer numbering is not used).
#pragma once

#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brascotto {

namespace BonusItemLayout {
constexpr int Parts = 9;
// world units
constexpr float TriggerRadius = 1;
// side of each type's picture
constexpr float PictureSize = 2.4f;
// the sparks' inner and outer reach from the centre, and their width
constexpr float SparkInner = 1.25f;
constexpr float SparkOuter = 1.65f;
constexpr float SparkWidth = 0.22f;
}  // namespace BonusItemLayout

// the scene's materials for bonus items; a missing one gets a plain colour
struct BonusItemMaterials {
    Engine::MaterialPtr slowMo;
    Engine::MaterialPtr score;
    Engine::MaterialPtr parts;
};

// the meshes every copy shares
struct BonusItemMeshes {
    Engine::MeshPtr picture;
    Engine::MeshPtr spark;

    static BonusItemMeshes Make();
};

// Our own look: unlit, see-through pictures painted in code.
BonusItemMaterials MakeBonusItemMaterials();

// One bonus item under parent, switched off (its pool switches it on when it hands it out).
Engine::GameObject& BuildBonusItem(Engine::Scene& scene, Engine::Transform* parent, const BonusItemMaterials& materials,
                                   const BonusItemMeshes& meshes, int layer);

// The builder as a pool template; the meshes are made once and shared by every copy.
Engine::Scene::Template BonusItemTemplate(BonusItemMaterials materials, int layer);

}  // namespace Brascotto
