// The kitchen behind play (Kitchen.h): the wall, the worktop and the box pile.
#include "scene/playing/Kitchen.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "rules/BoxManager.h"
#include "scene/PlayingScreen.h"
#include "scene/ScreenAlign.h"
#include "scene/WorldDesign.h"
#include "scene/art/Materials.h"
#include "scene/playing/KitchenArt.h"
#include "scene/playing/KitchenCamera.h"
#include "scene/playing/ShownBelowTopBar.h"
#include "screen/AlignToBottomOfPerspectiveCamera.h"
#include "screen/AlignToCamera.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
namespace ArtOf = PlayingScreenArt;

// ---- the kitchen: a tiled wall far behind, a worktop under the piles
constexpr float WallZ = 20;
// wider and taller than the view at the wall's depth at any aspect from 5:4 to 21:9
constexpr Vector2 WallSize{110, 80};
constexpr float PileZ = 8;
// the worktop's top above the view's bottom edge at the piles' depth, so the lowest box shows whole
constexpr float CounterLift = 0.6f;
// the worktop runs from just behind the play plane to the wall
constexpr float CounterNearZ = 4;
constexpr float CounterWidth = 120;

// ---- the box pile, in the pile's own units (its object is scaled by PileScale)
// A full pile (42 boxes shown, 0.8 apart) stands 0.46 * 33.6 = 15.5 world units tall:
// clear of the top bar, the slow-motion display under the lives included, even where
// the view is lowest at the piles' depth (22.8 at 16:9 and wider).
constexpr float PileScale = 0.46f;
// the first pile's middle from the view's left edge, so its twisted boxes show whole
constexpr float PileStartX = 4.8f;
constexpr float BoxSide = 3.6f;
// as high as the box manager's spacing, so the boxes of a pile sit on one another
constexpr float BoxThickness = 0.8f;
constexpr Color BoxTint{0.92f, 0.9f, 0.88f, 1};

}  // namespace

void BuildWall(Scene& scene, Engine::Camera& worldCamera) {
    ArtOf::BuildKitchenCamera(scene, worldCamera, World::CameraDistance + WallZ);
    GameObject& wall = scene.CreateObject("Kitchen Wall", nullptr, {-WallSize.x / 2, -WallSize.y / 2, WallZ});
    ArtOf::InKitchen(wall);
    // darker toward the view's rim, so the middle of the screen, where the pizzas fly, is the lightest
    auto mesh = ArtOf::ShadedPanel(WallSize.x, WallSize.y, ArtOf::WallPatch, 22, 16, [](float x, float y) {
        const float dx = (x - WallSize.x / 2) / 30, dy = (y - WallSize.y / 2) / 19;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float t = std::clamp((r - 0.3f) / 0.95f, 0.0f, 1.0f);
        const float b = 1.0f - 0.55f * t * t * (3 - 2 * t);
        return Color(b, b * 0.97f, b * 0.95f, 1);
    });
    wall.AddComponent<Engine::MeshFilter>().mesh = mesh;
    wall.AddComponent<Engine::MeshRenderer>().sharedMaterial = Art::Unlit(Color::White(), ArtOf::WallTiles());
}

namespace {

void BuildCounter(Scene& scene, Transform& corner) {
    // its shade darkens over this depth, as if it ran on behind the wall
    const float depth = WallZ + 0.5f - CounterNearZ;
    GameObject& counter =
        scene.CreateObject("Counter", &corner, {-CounterWidth / 2, CounterLift, CounterNearZ - PileZ});
    // lying flat: the panel's up (local y) runs away from the viewer
    counter.transform().SetLocalRotation(Engine::Math::Euler(90, 0, 0));
    // up to the wall: the wall is a picture under everything, so no depth test would hide more of it
    auto mesh =
        ArtOf::ShadedPanel(CounterWidth, WallZ - CounterNearZ, ArtOf::WoodPatch, 24, 4, [depth](float x, float y) {
            const float side = std::clamp((std::abs(x - CounterWidth / 2) - 14) / 26, 0.0f, 1.0f);
            const float b = (0.95f - 0.3f * y / depth) * (1 - 0.4f * side);
            return Color(b, b, b, 1);
        });
    counter.AddComponent<Engine::MeshFilter>().mesh = mesh;
    counter.AddComponent<Engine::MeshRenderer>().sharedMaterial = Art::Unlit(Color::White(), ArtOf::WoodBoards());
}

Engine::Scene::Template BoxTemplate() {
    auto mesh = ArtOf::BoxMesh(BoxSide, BoxThickness);
    auto material = Art::Lit(BoxTint, ArtOf::BoxCardboard());
    return [mesh, material](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& box = scene.CreateObject("Pile Box", parent);
        box.AddComponent<Engine::MeshFilter>().mesh = mesh;
        box.AddComponent<Engine::MeshRenderer>().sharedMaterial = material;
        return box;
    };
}

}  // namespace

BoxManager& BuildPile(Scene& scene, Engine::Camera& worldCamera, Engine::Camera& uiCamera, PlayingScreen& made) {
    GameObject& corner = scene.CreateObject("Pile Corner", nullptr, {0, 0, PileZ});
    corner.AddComponent<AlignToBottomOfPerspectiveCamera>()._camera = &worldCamera;
    BuildCounter(scene, corner.transform());

    // kept on the view's bottom-left corner at the piles' depth, so no aspect cuts the first pile
    GameObject& pile = scene.CreateObject("Box Pile", nullptr, {0, 0, PileZ});
    pile.transform().SetLocalScale(Vector3(PileScale));
    auto& point = pile.AddComponent<Engine::SpriteRenderer>();
    auto& align = AlignToScreen(pile, &worldCamera, point, 0, 0, Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL::LEFT,
                                Kestravel::UI::AlignToCamera::ALIGN_VERTICAL::BOTTOM);
    // the view is nudged on every cut; the pile moves with it as the worktop does
    align.Continuous = true;
    // the lowest slot never shows, so the first box that does sits on the worktop
    GameObject& root =
        scene.CreateObject("Pile Root", &pile.transform(), {PileStartX, CounterLift / PileScale - BoxThickness / 2, 0});
    auto boxTemplate = BoxTemplate();
    GameObject& falling = boxTemplate(scene, &pile.transform());
    falling.SetName("Falling Box");
    // far above the view until the first drop
    falling.transform().SetLocalPosition({PileStartX, 200, 0});
    auto& boxes = pile.AddComponent<BoxManager>();
    boxes._template = std::move(boxTemplate);
    boxes._root = &root.transform();
    boxes._dropBox = &falling.transform();
    // added after the manager, so it looks where the manager has just moved the box
    auto& hidden = falling.AddComponent<ShownBelowTopBar>();
    hidden._camera = &worldCamera;
    hidden._renderer = falling.GetComponent<Engine::MeshRenderer>();
    hidden._barCamera = &uiCamera;
    made.fallingBox = &hidden;
    return boxes;
}

}  // namespace Brascotto
