/*
 * Fills a scene with a fixed load for timing the renderer: sprites on z = 0, labels nearer the
 * camera at z = -1 and meshes behind at z = 1. Each object made is also handed to one
 * RenderBenchAnimator, which moves or rewrites it on every run of its step. Pictures, cube and
 * material are made once and shared.
 */
#include "tools/RenderBenchScene.h"

#include <cmath>
#include <cstdint>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "tools/RenderBenchAnimator.h"

namespace Brascotto {
namespace {

constexpr int SpriteCount = 2000, LabelCount = 200, MeshCount = 100;
constexpr float CameraDistance = 30, VisibleHeight = 18;
// the part of the play plane things are scattered over
constexpr float HalfWidth = 15, HalfHeight = 8;
constexpr std::uint32_t SpriteColors[] = {0xE04040FF, 0x40C060FF, 0x4070E0FF, 0xE0C040FF};
constexpr int SpritePixels = 32;
constexpr float SpritePixelsPerUnit = 48;
constexpr float LabelSize = 0.6f, MeshSize = 0.9f;

// The braces fix the order of the two draws, x before y, so one seed gives one layout.
Engine::Vector3 Somewhere(float z) {
    return {Engine::Random::Range(-HalfWidth, HalfWidth), Engine::Random::Range(-HalfHeight, HalfHeight), z};
}

}  // namespace

void BuildRenderBenchScene(Engine::Scene& scene) {
    // as fast as the machine draws
    Engine::Time::SetTargetFrameRate(-1);
    // Must come before the first Somewhere call, so that each run scatters things alike; an extra
    // draw in between would shift every later position.
    Engine::Random::Seed(1);
    scene.BeginBuild();

    Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -CameraDistance});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.fieldOfView = 2 * std::atan(VisibleHeight * 0.5f / CameraDistance) * Engine::Math::Rad2Deg;
    camera.farClipPlane = 100;
    camera.isMain = true;

    // Made ahead of the objects because the loops below add to its lists as they go.
    auto& animator = scene.CreateObject("Animator").AddComponent<RenderBenchAnimator>();

    // One picture per colour, shared by 500 sprites each. At 32 / 48 a sprite is about 0.67 units
    // wide.
    Engine::SpritePtr sprites[std::size(SpriteColors)];
    for (std::size_t i = 0; i < std::size(SpriteColors); ++i)
        sprites[i] = Engine::Sprite::Whole(Engine::Texture::Solid(SpritePixels, SpritePixels, SpriteColors[i]),
                                           SpritePixelsPerUnit);
    for (int i = 0; i < SpriteCount; ++i) {
        Engine::GameObject& o = scene.CreateObject("Sprite");
        o.transform().SetPosition(Somewhere(0));
        auto& s = o.AddComponent<Engine::SpriteRenderer>();
        const std::size_t kind = static_cast<std::size_t>(i) % std::size(SpriteColors);
        s.sprite = sprites[kind];
        s.color = {1, 1, 1, 0.8f};
        // one sorting order per picture, as a game layers its art
        s.sortingOrder = static_cast<int>(kind);
        animator.sprites.push_back(&o.transform());
    }

    for (int i = 0; i < LabelCount; ++i) {
        Engine::GameObject& o = scene.CreateObject("Label");
        o.transform().SetPosition(Somewhere(-1));
        auto& t = o.AddComponent<Engine::TextMesh>();
        t.characterSize = LabelSize;
        t.sortingOrder = 10;
        // Starting texts run from "Score 0" to "Score 7363"; the animator then replaces them.
        t.SetText("Score " + std::to_string(i * 37));
        animator.labels.push_back(&t);
    }

    // One mesh and one material serve all 100 objects, so a change to either shows on every one.
    auto cube = Engine::Mesh::Cube(MeshSize);
    auto material = std::make_shared<Engine::Material>();
    material->name = "Bench";
    material->mainTexture = Engine::Texture::Solid(16, 16, 0xC08050FF);
    for (int i = 0; i < MeshCount; ++i) {
        Engine::GameObject& o = scene.CreateObject("Mesh");
        o.transform().SetPosition(Somewhere(1));
        o.AddComponent<Engine::MeshFilter>().mesh = cube;
        o.AddComponent<Engine::MeshRenderer>().sharedMaterial = material;
        animator.meshes.push_back(&o.transform());
    }
    scene.EndBuild();
}

}  // namespace Brascotto
