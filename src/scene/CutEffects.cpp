// The feedback of a cut (CutEffects.h): pools of particle bursts, the slash
// sprite and the camera's nudge.
#include "scene/CutEffects.h"

#include "effects/Nudge.h"
#include "effects/SlashEffectManager.h"
#include "effects/SliceEffect.h"
#include "effects/SliceEffectManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "scene/WorldDesign.h"
#include "scene/art/Materials.h"
#include "scene/art/Pictures.h"
#include "spawning/Pool.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
namespace SortingLayer = World::SortingLayer;

// ---- cut feedback
constexpr int BurstPoolSize = 8;
constexpr float SlashSize = 7;
constexpr float NudgeSpeed = 20;
constexpr float NudgeReturnSpeed = 8;

// ---- particle bursts
struct BurstLook {
    Color first, second;
    float speed;
    // The crumbs' burst; the cheese gets half of it, so 18 gives 18 crumbs and 9 pieces of cheese.
    int count;
};

// The look and the material are captured by value, because the pool keeps the returned function
// after this call's arguments are gone.
Engine::Scene::Template BurstTemplate(BurstLook look, const Engine::MaterialPtr& material) {
    return [look, material](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateObject("Burst", parent);
        auto& effect = o.AddComponent<SliceEffect>();
        for (int k = 0; k < 2; ++k) {
            // Half a unit toward the world camera, which looks from -z, so the particles start in
            // front of the burst's own position.
            GameObject& p = scene.CreateObject(k == 0 ? "Crumbs" : "Cheese", &o.transform(), {0, 0, -0.5f});
            auto& ps = p.AddComponent<Engine::ParticleSystem>();
            ps.sharedMaterial = material;
            ps.burstCount = k == 0 ? look.count : look.count / 2;
            ps.maxParticles = look.count;
            // Speeds spread from 40% to 100% of the look's: a speed of 9 gives 3.6 to 9.
            ps.minSpeed = look.speed * 0.4f;
            ps.maxSpeed = look.speed;
            ps.minLifetime = 0.35f;
            ps.maxLifetime = 0.7f;
            ps.minSize = k == 0 ? 0.12f : 0.2f;
            ps.maxSize = k == 0 ? 0.28f : 0.4f;
            ps.radius = 0.6f;
            ps.upBias = 0.3f;
            ps.gravity = 14;
            ps.startColor = k == 0 ? look.first : look.second;
            // Same colour at zero alpha, so a particle fades without changing hue; startColor must
            // be set first.
            ps.endColor = Color(ps.startColor.r, ps.startColor.g, ps.startColor.b, 0);
            // Of the layers BuildGameScene defines, this one comes after the default layer and
            // before the labels, the trail and the UI.
            ps.sortingLayerName = SortingLayer::Effects;
            effect._particles.push_back(&ps);
        }
        return o;
    };
}

// The pool's object doubles as the root of its copies, at y = -40, well below the visible bottom
// edge.
Pool& BurstPool(Scene& scene, const char* name, BurstLook look, const Engine::MaterialPtr& material) {
    GameObject& o = scene.CreateObject(name, nullptr, {0, -40, 0});
    auto& pool = o.AddComponent<Pool>();
    pool._poolRoot = &o.transform();
    pool._template = BurstTemplate(look, material);
    // With 8 copies, the ninth burst takes over the first one's object. Particles live at most 0.7
    // s, so a cut-off shows only when nine bursts of one kind come within that time.
    pool._poolSize = BurstPoolSize;
    // bursts are never handed back: the ring hands the oldest out again
    pool._managed = false;
    pool.StartLayer = 0;
    return pool;
}

}  // namespace

// The three pools share one dot material and differ only in colours, speed and count, so a change
// to the material shows in all of them.
void BuildEffects(Scene& scene, Engine::Camera& worldCamera) {
    auto dot = Art::Unlit(Color::White(), Art::SoftDot(32), true);
    GameObject& o = scene.CreateObject("Slice Effects");
    auto& effects = o.AddComponent<SliceEffectManager>();
    effects._sliceEffectPool =
        &BurstPool(scene, "Pizza Bursts", {{0.78f, 0.5f, 0.22f, 1}, {1, 0.9f, 0.45f, 1}, 9, 18}, dot);
    effects._bonusSliceEffectPool =
        &BurstPool(scene, "Points Bursts", {{1, 0.85f, 0.2f, 1}, {1, 1, 0.8f, 1}, 12, 30}, dot);
    effects._slowMoSliceEffectPool =
        &BurstPool(scene, "Slow Motion Bursts", {{0.3f, 0.85f, 1, 1}, {0.8f, 0.95f, 1, 1}, 12, 30}, dot);

    GameObject& slash = scene.CreateObject("Slash");
    auto& sprite = slash.AddComponent<Engine::SpriteRenderer>();
    // 128 pixels at 128 / 7, about 18.3 to the unit, make the slash 7 units across. The streak's
    // size and the 128 in the division must change together.
    sprite.sprite = Engine::Sprite::Whole(Art::Streak(128), 128.0f / SlashSize);
    sprite.sharedMaterial = Art::Unlit(Color::White(), nullptr, true);
    sprite.sortingLayerName = SortingLayer::Effects;
    slash.AddComponent<SlashEffectManager>();

    GameObject& nudgeObject = scene.CreateObject("Nudge");
    auto& nudge = nudgeObject.AddComponent<Nudge>();
    // Only the world camera is moved, so what the UI camera draws stays still during a nudge.
    nudge._targets.push_back(&worldCamera.transform());
    // The game scene adds the same constant to the thrown radius to place its bottom line, 2 +
    // 0.25 below the edge, so a larger nudge also lowers that line and the spawn points.
    nudge.DistanceX = NudgeDistance;
    nudge.DistanceY = NudgeDistance;
    nudge.Speed = NudgeSpeed;
    nudge.ReturnSpeed = NudgeReturnSpeed;
}

}  // namespace Brascotto
