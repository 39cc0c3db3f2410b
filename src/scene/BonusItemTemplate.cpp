#include "scene/BonusItemTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "rules/BonusItem.h"
#include "scene/art/Canvas.h"
#include "scene/art/Materials.h"
#include "scene/art/Shapes.h"
#include "slicing/SliceTrigger.h"

namespace Brascotto {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using namespace BonusItemLayout;
using Art::Mix;
using Art::Polar;
using Art::Segment;
using Art::Smooth;

constexpr int TextureSize = 128;
// the parts root turns the parts' standing pose back into the item's plane
constexpr float PartsRootTilt = 90;
// A sphere of radius 1 and mass 1 would turn faster than the engine's unit
// inertia lets it; this keeps the spin slow enough to read the picture.
constexpr float SpinImpulse = 4;
// the pictures sit a hair in front of the sparks
constexpr float PictureZ = -0.02f;

// ---- painting, in picture coordinates x, y in [-1, 1]

// one picture pixel's width, for soft edges
constexpr float Px = 2.0f / TextureSize;

template <typename F>
Engine::TexturePtr PaintPicture(const char* name, F&& f) {
    return Art::Paint(name, TextureSize, [&](float u, float v) { return f(Vector2(u * 2 - 1, v * 2 - 1)); });
}

// A clock face in cyan and blue: twelve ticks, two hands, and the sweep of
// the minute hand's last stretch shaded, as if time were being held back.
Color ClockPixel(Vector2 p) {
    const Color rim{0.05f, 0.28f, 0.70f};
    const Color face{0.80f, 0.96f, 1.00f};
    const Color sweep{0.38f, 0.82f, 0.98f};
    const Color ink{0.03f, 0.12f, 0.36f};
    const float r = glm::length(p);
    const float alpha = 1 - Smooth(0.96f - Px, 0.96f + Px, r);
    if (alpha <= 0) return Color::Clear();

    Color c = Mix(face, rim, Smooth(0.82f - Px, 0.82f + Px, r));
    if (r < 0.82f) {
        // the shaded sweep from 2 o'clock up to 12
        const float a = std::atan2(p.y, p.x) * Engine::Math::Rad2Deg;
        if (a > 30 && a < 90 && r < 0.72f) c = sweep;
        // ticks, longer at the quarters
        for (int k = 0; k < 12; ++k) {
            const float inner = k % 3 == 0 ? 0.58f : 0.66f;
            const float d = Segment(p, Polar(inner, 30.0f * k), Polar(0.78f, 30.0f * k));
            c = Mix(c, ink, 1 - Smooth(0.035f - Px, 0.035f + Px, d));
        }
        // the minute hand at 12, the hour hand toward 4
        const float minute = Segment(p, {0, 0}, Polar(0.66f, 90));
        const float hour = Segment(p, {0, 0}, Polar(0.44f, -30));
        c = Mix(c, ink, 1 - Smooth(0.045f - Px, 0.045f + Px, minute));
        c = Mix(c, ink, 1 - Smooth(0.065f - Px, 0.065f + Px, hour));
        c = Mix(c, rim, 1 - Smooth(0.09f - Px, 0.09f + Px, r));
    }
    c.a = alpha;
    return c;
}

// A gold star with a white "+" on it, outlined in dark amber.
Color StarPixel(Vector2 p) {
    const Color outline{0.52f, 0.26f, 0.02f};
    const Color goldTop{1.00f, 0.90f, 0.35f};
    const Color goldBottom{0.98f, 0.62f, 0.05f};
    const Color plus{1, 1, 1};
    // positive inside
    const float d = -Art::Star(p, 0.97f, 0.45f);
    const float alpha = Smooth(-Px, Px, d);
    if (alpha <= 0) return Color::Clear();

    Color c = Mix(goldBottom, goldTop, (p.y + 0.8f) / 1.6f);
    // a soft shine toward the top left
    c = Mix(c, Color{1, 0.98f, 0.8f}, 0.5f * (1 - Smooth(0.0f, 0.35f, glm::length(p - Vector2(-0.22f, 0.28f)))));
    c = Mix(outline, c, Smooth(0.07f - Px, 0.07f + Px, d));

    // the "+": two bars, outlined
    const float bar = std::min(std::max(std::abs(p.x) - 0.085f, std::abs(p.y + 0.04f) - 0.30f),
                               std::max(std::abs(p.x) - 0.30f, std::abs(p.y + 0.04f) - 0.085f));
    c = Mix(c, outline, 1 - Smooth(0.04f - Px, 0.04f + Px, bar));
    c = Mix(c, plus, 1 - Smooth(-Px, Px, bar));
    c.a = alpha;
    return c;
}

Engine::MaterialPtr Picture(const char* name, Engine::TexturePtr texture) {
    return Art::Unlit(Color::White(), std::move(texture), true, name);
}

Engine::MaterialPtr Plain(const char* name, const Color& c, bool transparent) {
    return Art::Unlit(c, nullptr, transparent, name);
}

Engine::GameObject& Visual(Engine::Scene& scene, Engine::Transform& parent, const char* name,
                           const Engine::MeshPtr& mesh, const Engine::MaterialPtr& material) {
    auto& o = scene.CreateObject(name, &parent);
    o.AddComponent<Engine::MeshFilter>().mesh = mesh;
    o.AddComponent<Engine::MeshRenderer>().sharedMaterial = material;
    return o;
}

}  // namespace

BonusItemMeshes BonusItemMeshes::Make() {
    BonusItemMeshes m;
    m.picture = Engine::Mesh::Quad(PictureSize, PictureSize);
    m.picture->name = "BonusPicture";
    for (Vector3& v : m.picture->vertices) v.z = PictureZ;
    m.picture->RecalculateBounds();

    // a diamond along +x, facing -z like the pictures
    auto spark = std::make_shared<Engine::Mesh>();
    spark->name = "BonusSpark";
    const float mid = (SparkInner + SparkOuter) * 0.5f, w = SparkWidth * 0.5f;
    spark->vertices = {{SparkInner, 0, 0}, {mid, -w, 0}, {SparkOuter, 0, 0}, {mid, w, 0}};
    spark->normals.assign(4, Vector3(0, 0, -1));
    spark->uv = {{0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}};
    spark->indices = {0, 1, 2, 0, 2, 3};
    spark->RecalculateBounds();
    m.spark = spark;
    return m;
}

BonusItemMaterials MakeBonusItemMaterials() {
    BonusItemMaterials m;
    m.slowMo = Picture("BonusSlowMo", PaintPicture("BonusSlowMo", ClockPixel));
    m.score = Picture("BonusScore", PaintPicture("BonusScore", StarPixel));
    m.parts = Plain("BonusSpark", {1.0f, 0.95f, 0.72f}, false);
    return m;
}

Engine::GameObject& BuildBonusItem(Engine::Scene& scene, Engine::Transform* parent, const BonusItemMaterials& materials,
                                   const BonusItemMeshes& meshes, int layer) {
    scene.BeginBuild();
    auto& root = scene.CreateObject("BonusItem", parent);
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.isKinematic = true;

    auto& triggerObject = scene.CreateObject("Trigger", &root.transform());
    triggerObject.AddComponent<Engine::SphereCollider>().radius = TriggerRadius;
    auto& trigger = triggerObject.AddComponent<SliceTrigger>();

    const auto orPlain = [](const Engine::MaterialPtr& m, const char* name, const Color& c) {
        return m ? m : Plain(name, c, true);
    };
    auto& slowMo = Visual(scene, root.transform(), "SlowMo", meshes.picture,
                          orPlain(materials.slowMo, "BonusSlowMoPlain", {0.3f, 0.8f, 1.0f, 0.9f}));
    auto& score = Visual(scene, root.transform(), "Score", meshes.picture,
                         orPlain(materials.score, "BonusScorePlain", {1.0f, 0.8f, 0.15f, 0.9f}));

    auto& partsRoot = scene.CreateObject("Parts", &root.transform());
    partsRoot.transform().SetLocalEulerAngles({PartsRootTilt, 0, 0});
    const Engine::MaterialPtr sparkMaterial =
        materials.parts ? materials.parts : Plain("BonusSparkPlain", {1.0f, 0.95f, 0.72f}, false);
    std::vector<Engine::Rigidbody*> parts;
    for (int i = 0; i < Parts; ++i) {
        auto& part =
            Visual(scene, partsRoot.transform(), ("Part" + std::to_string(i)).c_str(), meshes.spark, sparkMaterial);
        auto& partBody = part.AddComponent<Engine::Rigidbody>();
        partBody.isKinematic = true;
        parts.push_back(&partBody);
    }

    auto& item = root.AddComponent<BonusItem>();
    item._body = &body;
    item.TorqueMin = -SpinImpulse;
    item.TorqueMax = SpinImpulse;
    item._trigger = &trigger;
    item._object.assign(BonusItem::TOTAL, nullptr);
    item._object[BonusItem::SLOWMO] = &slowMo;
    item._object[BonusItem::SCORE] = &score;
    item._parts = std::move(parts);
    item._partsRoot = &partsRoot.transform();

    root.SetLayerRecursively(layer);
    // a copy waits switched off until its pool hands it out
    root.SetActive(false);
    scene.EndBuild();
    return root;
}

Engine::Scene::Template BonusItemTemplate(BonusItemMaterials materials, int layer) {
    auto meshes = std::make_shared<const BonusItemMeshes>(BonusItemMeshes::Make());
    auto shared = std::make_shared<const BonusItemMaterials>(std::move(materials));
    return [meshes, shared, layer](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
        return BuildBonusItem(scene, parent, *shared, *meshes, layer);
    };
}

}  // namespace Brascotto
