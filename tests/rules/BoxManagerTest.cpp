/*
 * Checks how earned boxes become a visible pile: AddBox raises a capped count, and the manager
 * works it off by letting one shared falling box drop onto the next slot, which reveals the slot
 * after it. PileScene wires a manager with or without a box template, and the tests step frames
 * while comparing the count, the landed drops and the visible boxes. AddBox is static and reaches
 * the manager through the registered instance, so the scene's lifetime decides whether a call has
 * any effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/BoxManager.h"

using Brascotto::BoxManager;

namespace {

const Engine::Vector3 Root{-24, -30, 12};
constexpr float DropHeight = 25;

struct PileScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    BoxManager* boxes = nullptr;
    Engine::Transform* drop = nullptr;

    explicit PileScene(bool withTemplate = true) {
        // A fixed seed makes the random twists the same on every run.
        Engine::Random::Seed(3);
        scene.BeginBuild();
        auto& root = scene.CreateObject("PileBase");
        root.transform().SetPosition(Root);
        drop = &scene.CreateObject("FallingBox").transform();
        auto& go = scene.CreateObject("Boxes");
        boxes = &go.AddComponent<BoxManager>();
        boxes->_root = &root.transform();
        boxes->_dropBox = drop;
        if (withTemplate)
            boxes->_template = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
                return s.CreateObject("Box", parent);
            };
        scene.EndBuild();
    }
    // A null entry counts as not shown, and each visible box adds one.
    int Shown() const {
        int n = 0;
        for (const Engine::GameObject* b : boxes->boxes()) n += b && b->activeSelf();
        return n;
    }
};

}  // namespace

TEST(BoxManager, SevenPilesOf43TwistedBoxesStartHidden) {
    PileScene s;
    const auto& all = s.boxes->boxes();
    ASSERT_EQ(all.size(), 301u);
    EXPECT_EQ(BoxManager::totalPiles(), 7);
    // Slots run up one pile before the next begins: k / 43 is the pile, 8 units apart, and k % 43
    // the level, 0.8 apart. Slot 50 is pile 1, level 7, at x = -24 + 8 = -16 and y = -30 + 5.6 =
    // -24.4.
    for (int k = 0; k < 301; ++k) {
        SCOPED_TRACE(k);
        const Engine::Transform& t = all[static_cast<std::size_t>(k)]->transform();
        const Engine::Vector3 p = t.position();
        EXPECT_FLOAT_EQ(p.x, Root.x + 8.0f * static_cast<float>(k / 43));
        EXPECT_NEAR(p.y, Root.y + 0.8f * static_cast<float>(k % 43), 1e-4);
        EXPECT_FLOAT_EQ(p.z, Root.z);
        EXPECT_FALSE(all[static_cast<std::size_t>(k)]->activeSelf());
        // Euler (-90, 180, r): the box's own z stands up, and r twists it about that
        const Engine::Vector3 up = t.forward();
        EXPECT_NEAR(up.y, 1, 1e-4);
        const Engine::Vector3 side = t.right();
        // With no twist the box's right axis points along -x, so negating x makes the angle read
        // zero there and r otherwise. The accepted range is -50 degrees plus or minus 15, with a
        // little slack for rounding.
        const float twist = std::atan2(side.z, -side.x) * Engine::Math::Rad2Deg;
        EXPECT_GE(twist, -65.01f);
        EXPECT_LE(twist, -34.99f);
    }
}

TEST(BoxManager, FourHundredBoxesEarnThreeHundredDroppedOneAfterAnother) {
    PileScene s;
    s.host.Frame();
    for (int i = 0; i < 400; ++i) BoxManager::AddBox();
    // The count stops one short of the 301 slots: a drop onto slot n reveals slot n + 1, so the
    // last slot has none after it to reveal.
    EXPECT_EQ(s.boxes->currentBox(), 300);

    const auto& all = s.boxes->boxes();
    int landed = 0;
    const Engine::Transform* target = nullptr;
    // The frame limit only keeps a stalled manager from looping forever; the check on 300 after
    // the loop reports that case.
    for (int frame = 0; frame < 20000 && s.boxes->droppedBoxes() < 300; ++frame) {
        s.host.Frame();
        const int dropped = s.boxes->droppedBoxes();
        ASSERT_LE(dropped - landed, 1) << "one drop at a time";
        if (dropped > landed) {
            // the slot after the one fallen onto appears
            EXPECT_TRUE(all[static_cast<std::size_t>(dropped)]->activeSelf());
            landed = dropped;
        }
        ASSERT_EQ(s.Shown(), landed);
        // Each drop has its own slot, so a changed target marks a new fall. Its start is checked
        // once, in that first frame, before the box has moved down from DropHeight.
        if (s.boxes->state() == BoxManager::STATE::DROPPING_BOX && s.boxes->targetDrop() != target) {
            target = s.boxes->targetDrop();
            ASSERT_EQ(target, &all[static_cast<std::size_t>(landed)]->transform()) << "in pile order";
            EXPECT_EQ(s.drop->position().x, target->position().x);
            EXPECT_EQ(s.drop->position().y, DropHeight);
        }
        // seen only while it falls
        EXPECT_EQ(s.drop->gameObject().activeSelf(), s.boxes->state() == BoxManager::STATE::DROPPING_BOX);
    }
    EXPECT_EQ(s.boxes->droppedBoxes(), 300);
    EXPECT_FALSE(all[0]->activeSelf()) << "the lowest box of the first pile never shows";
    for (std::size_t k = 1; k < all.size(); ++k) EXPECT_TRUE(all[k]->activeSelf()) << k;
    s.host.Run(5);
    EXPECT_EQ(s.boxes->state(), BoxManager::STATE::IDLE);
}

TEST(BoxManager, ResetHidesThePileAndLetsADropInProgressFinish) {
    PileScene s;
    s.host.Frame();
    for (int i = 0; i < 3; ++i) BoxManager::AddBox();
    s.host.RunUntil([&] { return s.boxes->droppedBoxes() == 1; }, 1000);
    // Gives the manager time to leave the first landing and begin the second drop, so the reset
    // below happens in mid-fall.
    s.host.Run(2);
    ASSERT_EQ(s.boxes->state(), BoxManager::STATE::DROPPING_BOX);

    s.boxes->ResetBoxes();
    EXPECT_EQ(s.Shown(), 0);
    EXPECT_EQ(s.boxes->currentBox(), 0);
    EXPECT_EQ(s.boxes->droppedBoxes(), 0);
    EXPECT_EQ(s.boxes->state(), BoxManager::STATE::DROPPING_BOX);
    EXPECT_TRUE(s.host.RunUntil([&] { return s.boxes->state() == BoxManager::STATE::IDLE; }, 1000));
}

TEST(BoxManager, WithoutATemplateBoxesAreCountedAndDropsLandAtOnce) {
    PileScene s(false);
    s.host.Frame();
    for (int i = 0; i < 400; ++i) BoxManager::AddBox();
    EXPECT_EQ(s.boxes->currentBox(), 300);
    // one frame to start each drop, one to land it
    s.host.Run(600);
    EXPECT_EQ(s.boxes->droppedBoxes(), 300);
    // The falling box was created at the origin and never moved, so its position shows that no
    // drop was placed above a slot.
    EXPECT_EQ(s.drop->position(), Engine::Vector3(0, 0, 0)) << "no slot to fall onto";
}

TEST(BoxManager, TheFrontDoorFollowsTheRegisteredManager) {
    {
        PileScene s(false);
        s.host.Frame();
        BoxManager::AddBox();
        EXPECT_EQ(s.boxes->currentBox(), 1);
    }
    EXPECT_EQ(BoxManager::instance(), nullptr);
    // The inner scope has destroyed the scene and its manager, so this call has no instance to
    // reach; the test passes if it simply returns.
    BoxManager::AddBox();
}
