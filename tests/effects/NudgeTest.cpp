/*
 * Checks how a Nudge pushes its target transforms away from rest and brings them back. Push is
 * static and leaves one pending request for all instances; the first to step takes it, works out a
 * displaced position, moves its targets out and then returns them to the stored origin. Because
 * that request is shared, the tests also cover when it is consumed, dropped or outlives its scene.
 * The fixture gives one nudge two transforms that must stay together.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "effects/Nudge.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// Rest is away from the origin, so a target not built from the rest position would show up in z.
const Engine::Vector3 REST{0, 0, -30};

// two layers that move as one, e.g. two cameras
struct NudgeScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Nudge* nudge = nullptr;
    Engine::Transform* a = nullptr;
    Engine::Transform* b = nullptr;

    NudgeScene() {
        scene.BeginBuild();
        a = &scene.CreateObject("CameraA").transform();
        b = &scene.CreateObject("CameraB").transform();
        a->SetPosition(REST);
        b->SetPosition(REST);
        auto& go = scene.CreateObject("Nudge");
        nudge = &go.AddComponent<Nudge>();
        nudge->_targets = {a, b};
        nudge->Speed = 12;
        nudge->ReturnSpeed = 6;
        scene.EndBuild();
        // A push is not taken on a nudge's first frame, so that frame is spent here and the tests
        // see theirs taken on the next one.
        host.Frame();
    }
    // frames until the nudge rests again, at most n
    bool RunToRest(int n) {
        // False means that n frames were not enough.
        return host.RunUntil([&] { return nudge->state() == Nudge::IDLE; }, n);
    }
};

}  // namespace

TEST(Nudge, APushMovesTheTargetsAlongItThenBackToRestExactly) {
    NudgeScene s;
    ASSERT_EQ(s.nudge->state(), Nudge::IDLE);
    // a cut to the right and up: the caller pushes the other way
    Nudge::Push(-3, -4, 0);
    s.host.Frame();
    EXPECT_EQ(s.nudge->state(), Nudge::MOVING_OUT);
    EXPECT_EQ(s.nudge->origin(), REST);
    // The direction (-3, -4, 0) has length 5, so it normalises to (-0.6, -0.8, 0) before it is
    // added to the rest position.
    EXPECT_NEAR(s.nudge->target().x, -0.6f, 1e-5);
    EXPECT_NEAR(s.nudge->target().y, -0.8f, 1e-5);
    EXPECT_EQ(s.nudge->target().z, REST.z);

    float furthest = 0;
    bool wentBack = false;
    // The frame limit ends the loop even if the nudge never comes to rest; the state is then
    // checked below.
    for (int i = 0; i < 600 && s.nudge->state() != Nudge::IDLE; ++i) {
        s.host.Frame();
        const Engine::Vector3 p = s.a->position();
        EXPECT_EQ(p, s.b->position()) << "the targets move as one";
        // Both axes were pushed to the negative side, so a positive value would mean that the
        // return overshot rest.
        EXPECT_LE(p.x, 0);
        EXPECT_LE(p.y, 0);
        furthest = std::max(furthest, glm::distance(p, REST));
        wentBack = wentBack || s.nudge->state() == Nudge::MOVING_BACK;
    }
    EXPECT_TRUE(wentBack);
    EXPECT_GT(furthest, 0.9f) << "out to within 0.1 of the displaced position";
    EXPECT_EQ(s.nudge->state(), Nudge::IDLE);
    EXPECT_EQ(s.a->position(), REST);
    EXPECT_EQ(s.b->position(), REST);
}

TEST(Nudge, DistancesScaleEachAxisOfTheNormalisedDirection) {
    NudgeScene s;
    s.nudge->DistanceX = 2;
    s.nudge->DistanceY = 0.5f;
    Nudge::Push(5, 5, 3);
    s.host.Frame();
    // The length is the root of 25 + 25 + 9, so z takes its share of the direction although it
    // moves nothing. With n about 0.130, x is displaced by 1.30 and y by 0.33.
    const float n = 1 / std::sqrt(59.0f);
    EXPECT_NEAR(s.nudge->target().x, 5 * n * 2, 1e-5);
    EXPECT_NEAR(s.nudge->target().y, 5 * n * 0.5f, 1e-5);
    EXPECT_EQ(s.nudge->target().z, REST.z) << "z is never displaced";
}

TEST(Nudge, APushWhileReturningAimsFromTheStoredRestPosition) {
    NudgeScene s;
    Nudge::Push(1, 0, 0);
    ASSERT_TRUE(s.host.RunUntil([&] { return s.nudge->state() == Nudge::MOVING_BACK; }, 300));
    s.host.Frame();
    // The target must be off its rest position here, or aiming from the current position would
    // give the same result as aiming from the stored one.
    ASSERT_GT(s.a->position().x, REST.x) << "still on its way back";

    Nudge::Push(0, 1, 0);
    s.host.Frame();
    EXPECT_EQ(s.nudge->state(), Nudge::MOVING_OUT);
    EXPECT_EQ(s.nudge->origin(), REST);
    // The first push was along x only, so x goes back to rest while the new push raises y; the
    // displacements do not add up.
    EXPECT_NEAR(s.nudge->target().x, REST.x, 1e-6);
    EXPECT_NEAR(s.nudge->target().y, REST.y + 1, 1e-6);
    ASSERT_TRUE(s.RunToRest(600));
    EXPECT_EQ(s.a->position(), REST);
}

TEST(Nudge, AZeroPushPassesThroughBothMovesAndStays) {
    NudgeScene s;
    // A zero vector has no direction to normalise, so the displaced position must come out as
    // exactly the rest position. Each move then has nothing to cover and ends in a single frame.
    Nudge::Push(0, 0, 0);
    s.host.Frame();
    EXPECT_EQ(s.nudge->target(), REST);
    s.host.Frame();
    EXPECT_EQ(s.nudge->state(), Nudge::MOVING_BACK);
    s.host.Frame();
    EXPECT_EQ(s.nudge->state(), Nudge::IDLE);
    EXPECT_EQ(s.a->position(), REST);
}

TEST(Nudge, APushBeforeTheFirstFrameWaitsAndOneWithoutTargetsIsDropped) {
    // The scene is built by hand because the fixture would already have run the first frame, which
    // is the one under test.
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.BeginBuild();
    auto& target = scene.CreateObject("Camera").transform();
    target.SetPosition(REST);
    auto& nudge = scene.CreateObject("Nudge").AddComponent<Nudge>();
    nudge._targets = {&target};
    // This nudge has no targets and is created second, so the other one steps first and takes the
    // push.
    auto& empty = scene.CreateObject("Empty").AddComponent<Nudge>();
    scene.EndBuild();

    Nudge::Push(1, 0, 0);
    host.Frame();
    EXPECT_EQ(nudge.state(), Nudge::IDLE);
    EXPECT_EQ(target.position(), REST) << "the first frame reads nothing and moves nothing";
    host.Frame();
    EXPECT_EQ(nudge.state(), Nudge::MOVING_OUT);
    EXPECT_EQ(empty.state(), Nudge::IDLE) << "the first instance consumed the push";

    // With the first nudge gone, the one without targets is the only taker left.
    scene.Destroy(nudge.gameObject());
    Nudge::Push(1, 0, 0);
    host.Frame();
    EXPECT_FALSE(Nudge::pending()) << "no targets: the push is consumed and dropped";
    EXPECT_EQ(empty.state(), Nudge::IDLE);
}

// A request left behind dies with its scene, whether no nudge was there to
// take it or the scene went before its nudge's next step: the next scene's
// camera stays where it was built, whatever test ran before.
TEST(Nudge, APushLeftInAnEndedSceneDoesNotMoveTheNextScenesTargets) {
    // The first pass leaves the push with no nudge to take it; in the second a nudge exists, but
    // its scene ends before it steps again.
    for (const bool withNudge : {false, true}) {
        {
            Engine::Scene scene;
            Engine::HeadlessHost host(scene);
            scene.BeginBuild();
            auto& camera = scene.CreateObject("Camera").transform();
            camera.SetPosition(REST);
            if (withNudge) scene.CreateObject("Nudge").AddComponent<Nudge>()._targets = {&camera};
            scene.EndBuild();
            host.Frame();
            // No frame follows, so the request is still pending when the block ends and destroys
            // the scene.
            Nudge::Push(1, 0, 0);
        }
        NudgeScene s;
        // A leftover push would be taken on one of the first frames and move the camera, so each
        // frame is checked, not just the last.
        for (int i = 0; i < 60; ++i) {
            s.host.Frame();
            ASSERT_EQ(s.nudge->state(), Nudge::IDLE) << "with a nudge: " << withNudge << ", frame " << i;
            ASSERT_EQ(s.a->position(), REST) << "with a nudge: " << withNudge << ", frame " << i;
        }
    }
}
