/*
 * Checks one pizza sector through its cycle: a cut arrives through its trigger, the next update
 * reports it and shuts the collider, and after the cool-down the sector is idle and can be cut
 * again. SectorRig builds the sector and drives it, since the sector moves on only when
 * ManualUpdate is called. Further tests cover a cool-down without a cut, the reset, and the choice
 * of the corner nearer to a cut.
 */
#include <gtest/gtest.h>

#include "pizza/PizzaSlice.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "slicing/SliceTrigger.h"

using Brascotto::PizzaSlice;
using Engine::Vector3;

namespace {

// one sector on its own under a parent at (5, 5), stepped by the test after every frame
struct SectorRig {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    PizzaSlice* slice = nullptr;
    Engine::Collider* collider = nullptr;
    Brascotto::SliceTrigger* trigger = nullptr;

    SectorRig() {
        scene.BeginBuild();
        auto& piece = scene.CreateObject("Piece");
        piece.transform().SetPosition({5, 5, 0});
        auto& go = scene.CreateObject("Sector", &piece.transform());
        collider = &go.AddComponent<Engine::BoxCollider>();
        trigger = &go.AddComponent<Brascotto::SliceTrigger>();
        auto& renderer = go.AddComponent<Engine::MeshRenderer>();
        scene.CreateObject("A", &go.transform()).transform().SetLocalPosition({0, 2, 0});
        scene.CreateObject("B", &go.transform()).transform().SetLocalPosition({2, 0, 0});
        slice = &go.AddComponent<PizzaSlice>();
        slice->_trigger = trigger;
        slice->_collider = collider;
        slice->_renderer = &renderer;
        // SetAB() takes no arguments, so the corner objects A and B must already be children of
        // the sector here.
        slice->SetAB();
        scene.EndBuild();
        // Initialize(), Go() and one step bring the sector to IDLE, where it accepts cuts.
        slice->Initialize();
        slice->Go();
        Step();
    }
    // A cut made between two steps shows in the sector's state only after the next one.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host.Frame();
            slice->ManualUpdate();
        }
    }
    // The far points lie 2 units behind the near ones; the tests read back the near ones, as
    // NearEnd.
    void Cut(Vector3 from, Vector3 to) { trigger->Slice(from, to, from + Vector3(0, 0, 2), to + Vector3(0, 0, 2)); }
};

// The time scale is global; the destructor restores it even when a failed ASSERT leaves the test
// early.
struct ScaleReset {
    ~ScaleReset() { Engine::Time::SetScale(1); }
};

}  // namespace

// The cool-down is 0.4 s of real time whatever the time scale: 24 frames of 1/60 s.
TEST(PizzaSlice, CoolDownLastsFourTenthsOfASecondOfRealTime) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        ScaleReset restore;
        SectorRig rig;
        ASSERT_EQ(rig.slice->state(), PizzaSlice::STATE::IDLE);
        Engine::Time::SetScale(scale);
        rig.Step();

        rig.Cut({5, 4, -1}, {8, 4, -1});
        rig.Step();
        EXPECT_TRUE(rig.slice->Sliced);
        EXPECT_EQ(rig.slice->SliceForce, Vector3(3, 0, 0)) << "the run in x and y, z always 0";
        EXPECT_FALSE(rig.collider->enabled());
        EXPECT_EQ(rig.slice->state(), PizzaSlice::STATE::COOLDOWN);
        // The deadline is kept in level time, which runs at the time scale: at 0.5 the 0.4 real
        // seconds are 0.2 of level time.
        EXPECT_NEAR(rig.slice->timeToActivate() - Engine::Time::LevelTime(), 0.4f * scale, 1e-4f);

        // a second cut 0.2 s later is not taken
        rig.Step(12);
        rig.Cut({5, 7, -1}, {5, 9, -1});
        rig.Step(11);
        EXPECT_EQ(rig.slice->state(), PizzaSlice::STATE::COOLDOWN) << "23 frames: still cooling";
        // Had the second cut been taken, this would be (5, 9, -1).
        EXPECT_EQ(rig.slice->NearEnd, Vector3(8, 4, -1));
        // 25 frames in all since the cut was taken up, one more than the 24 that make 0.4 s, so
        // rounding at the limit does not matter.
        rig.Step(2);
        EXPECT_EQ(rig.slice->state(), PizzaSlice::STATE::IDLE);
        EXPECT_TRUE(rig.collider->enabled());
        EXPECT_FALSE(rig.slice->Sliced);
        rig.Step();
        EXPECT_FALSE(rig.slice->Sliced) << "the cut that came during the cool-down was dropped";
        EXPECT_EQ(rig.slice->NearEnd, Vector3(8, 4, -1));
    }
}

TEST(PizzaSlice, ToldToCoolDownItShutsWithoutReportingACut) {
    SectorRig rig;
    rig.slice->CoolDown();
    rig.Step();
    EXPECT_EQ(rig.slice->state(), PizzaSlice::STATE::COOLDOWN);
    EXPECT_FALSE(rig.collider->enabled());
    // Sliced stays false so that a sector shut this way is not mistaken for the one that was cut.
    EXPECT_FALSE(rig.slice->Sliced);
}

TEST(PizzaSlice, ResetBringsItBackOnItsParentReadyAndOn) {
    SectorRig rig;
    // The cut, the move and the switching off each spoil something the reset must restore. No step
    // follows ResetSlice(), so it has to do all of it at once.
    rig.Cut({5, 4, -1}, {8, 4, -1});
    rig.Step();
    rig.slice->transform().SetLocalPosition({1, 2, 3});
    rig.slice->gameObject().SetActive(false);
    rig.slice->ResetSlice();
    EXPECT_EQ(rig.slice->state(), PizzaSlice::STATE::READY);
    EXPECT_TRUE(rig.slice->gameObject().activeSelf());
    EXPECT_TRUE(rig.collider->enabled());
    EXPECT_FALSE(rig.slice->Sliced);
    EXPECT_EQ(rig.slice->transform().localPosition(), Vector3(0, 0, 0));
}

// corner A at (5, 7), corner B at (7, 5), the sector's origin at (5, 5)
TEST(PizzaSlice, SliceIsNearAUsesTheCutsFartherEnd) {
    struct Row {
        const char* name;
        Vector3 nearStart, nearEnd;
        bool nearA;
    };
    // The end farther from the sector's origin is compared with both corners. In the first row the
    // start is 3 away and the end about 1.4, so the start decides: 1 from A, about 3.6 from B. In
    // the last row the end (7, 7) is 2 from each corner, and a tie goes to B.
    const Row rows[] = {
        {"start farther, by A", {5, 8, 0}, {6, 6, 0}, true},
        {"start farther, by B", {8, 5, 0}, {5, 6, 0}, false},
        {"end farther, by A", {6, 5, 0}, {5.5f, 8, 0}, true},
        {"equal distances from the centre: the end decides", {8, 5, 0}, {5, 8, 0}, true},
        {"equal distances from the corners: B", {6, 6, 0}, {7, 7, 0}, false},
    };
    SectorRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Setting the ends directly starts no cool-down, so one rig serves all rows.
        rig.slice->NearStart = row.nearStart;
        rig.slice->NearEnd = row.nearEnd;
        EXPECT_EQ(rig.slice->SliceIsNearA(), row.nearA);
    }
}
