/*
 * Builds one bonus item in a bare scene and checks what came out: its layer and cut sphere, the
 * ring of its nine parts, and the colours of its two pictures. Each test makes its own Made, which
 * places, turns, initializes and then activates the item, and reads the item through the pointer
 * kept there. No frame is run, so the item stays exactly where it was put.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Texture.h"
#include "rules/BonusItem.h"
#include "scene/BonusItemTemplate.h"
#include "slicing/SliceTrigger.h"

using Brascotto::BonusItem;

namespace {

constexpr int Layer = 8;

struct Made {
    Engine::Scene scene;
    BonusItem* item = nullptr;
    // Away from the origin and turned 25 degrees, so a part placed without regard to the item's
    // own position or rotation shows up in the ring test.
    Made() {
        Engine::GameObject& go = Brascotto::BuildBonusItem(scene, nullptr, Brascotto::MakeBonusItemMaterials(),
                                                           Brascotto::BonusItemMeshes::Make(), Layer);
        go.transform().SetPosition({3, 2, 0});
        go.transform().SetEulerAngles({0, 0, 25});
        item = go.GetComponent<BonusItem>();
        item->Initialize(0);
        go.SetActive(true);
    }
};

// mean colour of the opaque pixels
Engine::Color MeanOpaque(const Engine::Texture& t) {
    // Pixels below alpha 250 are left out, since soft edges would blur the mean. Sums of 0 to 255
    // bytes become 0 to 1 channels: a mean byte of 51 gives 0.2. With no opaque pixel the result
    // is the clear colour, which avoids dividing by zero.
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (std::size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
        if (t.rgba[i + 3] < 250) continue;
        r += t.rgba[i];
        g += t.rgba[i + 1];
        b += t.rgba[i + 2];
        ++n;
    }
    return n ? Engine::Color(float(r / n / 255), float(g / n / 255), float(b / n / 255)) : Engine::Color::Clear();
}

// Counts t itself and everything below it, adding to the caller's totals, so both must start at 0.
void CountObjects(Engine::Transform& t, int& all, int& onLayer) {
    ++all;
    onLayer += t.gameObject().layer() == Layer;
    for (Engine::Transform* c : t.children()) CountObjects(*c, all, onLayer);
}

}  // namespace

TEST(BonusItemTemplate, ItIsCutThroughASphereOnItsLayerAndLaunchedByItsOwnBody) {
    Made m;
    int all = 0, onLayer = 0;
    CountObjects(m.item->transform(), all, onLayer);
    EXPECT_EQ(onLayer, all);

    ASSERT_NE(m.item->_trigger, nullptr);
    auto* sphere = m.item->_trigger->GetComponent<Engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_NEAR(sphere->radius, 1, 0.25f);
    ASSERT_EQ(m.item->_body, m.item->GetComponent<Engine::Rigidbody>());
    EXPECT_TRUE(m.item->_body->isKinematic);

    // a ray 0.8 off the centre still finds it
    Engine::RaycastHit hit;
    const Engine::Vector3 p = m.item->transform().position();
    // The ray runs 20 units from z = -10, crossing the item's plane at z = 0 halfway. The mask
    // holds only bit 8, so a collider on another layer would not be hit.
    ASSERT_TRUE(m.scene.physics().Raycast({{p.x + 0.8f, p.y, -10}, {0, 0, 1}}, hit, 20, 1u << Layer));
    EXPECT_EQ(hit.transform, &m.item->_trigger->transform());
}

TEST(BonusItemTemplate, TheNinePartsStandRoundACircleInTheItemsPlane) {
    Made m;
    ASSERT_EQ(m.item->_parts.size(), 9u);
    const Engine::Vector3 centre = m.item->transform().position();
    const float itemTurn = 25;
    for (std::size_t i = 0; i < m.item->_parts.size(); ++i) {
        SCOPED_TRACE(i);
        Engine::Transform& part = m.item->_parts[i]->transform();
        EXPECT_EQ(part.parent(), m.item->_partsRoot);
        EXPECT_TRUE(m.item->_parts[i]->isKinematic);
        // the spark's outer tip, in the world
        const Engine::Vector3 tip = part.TransformPoint({Brascotto::BonusItemLayout::SparkOuter, 0, 0}) - centre;
        EXPECT_NEAR(tip.z, 0, 1e-4) << "in the play plane, facing the camera";
        const float angle = std::atan2(tip.y, tip.x) * Engine::Math::Rad2Deg;
        // Parts are 40 degrees apart, starting at the item's own turn. atan2 wraps at 180, hence
        // the remainder: part 8 belongs at 25 + 320 = 345, reads as -15, and -15 - 25 - 320 = -360
        // leaves 0.
        EXPECT_NEAR(std::remainder(angle - itemTurn - 40.0f * static_cast<float>(i), 360.0f), 0, 1e-2);
    }
}

TEST(BonusItemTemplate, TheSlowMotionLookIsCoolBlueAndThePointsLookIsGoldWithAWhitePlus) {
    Made m;
    ASSERT_EQ(m.item->_object.size(), 2u);
    const auto texture = [&](int type) -> const Engine::Texture& {
        auto* r = m.item->_object[static_cast<std::size_t>(type)]->GetComponent<Engine::MeshRenderer>();
        return *r->sharedMaterial->mainTexture;
    };
    const Engine::Color slow = MeanOpaque(texture(BonusItem::SLOWMO));
    const Engine::Color gold = MeanOpaque(texture(BonusItem::SCORE));
    EXPECT_GT(slow.b, slow.r + 0.2f);
    EXPECT_GT(slow.g, slow.r);
    EXPECT_GT(gold.r, gold.b + 0.4f);
    EXPECT_GT(gold.g, gold.b + 0.2f);

    const Engine::Texture& star = texture(BonusItem::SCORE);
    // Byte offset of the pixel in the middle column, four rows from the middle one; at 128 by 128
    // that is (60 * 128 + 64) * 4 = 30976. High blue there tells white from gold.
    const std::size_t centre = (static_cast<std::size_t>(star.height / 2 - 4) * star.width + star.width / 2) * 4;
    EXPECT_GT(star.rgba[centre], 240);
    EXPECT_GT(star.rgba[centre + 2], 240) << "the plus is white";
    EXPECT_EQ(star.rgba[3], 0) << "see-through outside the star";
}
