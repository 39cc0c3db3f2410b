/*
 * Runs a Mover that carries a box between waypoints and checks its speeds, arrivals and handling
 * of requests at known frame times. SetTarget chooses a waypoint and GoToTarget asks for the trip,
 * which the next frame starts from IDLE; the frames after that move and turn the box until it
 * snaps onto the waypoint and OnArrived fires. The fixture brings the mover to IDLE, counts
 * arrivals and offers helpers to start a trip and to count its steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/Mover.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

using Kestravel::Tools::Motion::Mover;

namespace {

// the signed angle in (-180, 180]
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// a mover carrying "Box" between waypoints placed by the test
struct MoverScene {
    Engine::Scene scene;
    Engine::HeadlessHost host;
    Mover* mover = nullptr;
    Engine::Transform* box = nullptr;
    std::vector<Engine::Transform*> waypoints;
    int arrivals = 0;

    // Without times, each waypoint gets a traversal time of one second, so a trip's speed per
    // second equals its distance. The box is never placed here and starts at the origin.
    explicit MoverScene(std::vector<Engine::Vector3> places, std::vector<float> times = {},
                        float frameTime = 1.0f / 60.0f)
        : host(scene, frameTime) {
        scene.BeginBuild();
        mover = &scene.CreateObject("Mover").AddComponent<Mover>();
        box = &scene.CreateObject("Box").transform();
        for (const auto& p : places) {
            auto& w = scene.CreateObject("Waypoint");
            w.transform().SetPosition(p);
            waypoints.push_back(&w.transform());
        }
        mover->Target = waypoints;
        mover->TraversalTime = times.empty() ? std::vector<float>(places.size(), 1.0f) : times;
        mover->_objectToMove = box;
        mover->OnArrived.Add([this] { ++arrivals; });
        scene.EndBuild();
        host.Frame();  // LIMBO -> IDLE
    }

    // asks for a trip and runs the step that starts it
    void Start(int target) {
        // The frame run here only starts the trip and does not move the box, so the steps counted
        // afterwards are all moving ones.
        mover->SetTarget(target);
        mover->GoToTarget();
        host.Frame();
    }

    // moving steps until arrival (at most max); -1 when it never arrived
    int StepsToArrive(int max = 1000) {
        // Arrivals are counted from the building of the scene, so this finds only the first one; a
        // later call would return 1 at once.
        for (int i = 1; i <= max; ++i) {
            host.Frame();
            if (arrivals > 0) return i;
        }
        return -1;
    }
};

}  // namespace

TEST(Mover, ATripCoversEachAxisAtItsOwnSpeedAndArrivesOnceOnTheWaypoint) {
    MoverScene s({{3, 0, 0}});
    s.Start(0);
    ASSERT_EQ(s.mover->state(), Mover::STATE::MOVING_TO_TARGET);
    // Speed is distance over traversal time: 3 units in 1 s on x.
    EXPECT_NEAR(s.mover->moveSpeed().x, 3, 1e-5);
    EXPECT_FLOAT_EQ(s.mover->moveSpeed().y, 0.01f) << "an axis with nothing to cover keeps a tiny speed";
    EXPECT_FLOAT_EQ(s.mover->turnSpeed().z, 0.01f);

    // Thirty frames are half a second, so at 3 units per second the box is at 1.5.
    s.host.Run(30);
    EXPECT_NEAR(s.box->position().x, 1.5f, 1e-4);
    EXPECT_EQ(s.box->position().y, 0) << "within a step already, so it waits";
    EXPECT_EQ(s.arrivals, 0);

    const int steps = s.StepsToArrive();
    EXPECT_NEAR(30 + steps, 60, 1) << "about the traversal time";
    EXPECT_EQ(s.box->position(), Engine::Vector3(3, 0, 0)) << "snapped exactly";
    EXPECT_EQ(s.mover->state(), Mover::STATE::IDLE);
    EXPECT_EQ(s.mover->currentTarget(), 0);

    // Further frames in IDLE must not report the same arrival again.
    s.host.Run(10);
    EXPECT_EQ(s.arrivals, 1);
}

TEST(Mover, TurnsTheShortWayAndSnapsToTheWaypointsRotation) {
    MoverScene s({{0, 0, 0}});
    // 350 degrees is the same as -10, so the short way to 10 is +20, which takes one second at 20
    // degrees per second.
    s.box->SetEulerAngles({0, 0, 350});
    s.waypoints[0]->SetEulerAngles({0, 0, 10});
    s.Start(0);
    EXPECT_NEAR(s.mover->turnSpeed().z, 20, 1e-3) << "+20 degrees, not -340";
    s.host.Frame();
    EXPECT_NEAR(Signed(s.box->eulerAngles().z), -10 + 20.0f / 60, 1e-3);
    s.host.Run(30);
    // One frame was checked above and 30 more ran, so 31 steps of 20/60 degrees have been turned.
    EXPECT_NEAR(Signed(s.box->eulerAngles().z), -10 + 20.0f * 31 / 60, 1e-2);
    ASSERT_GT(s.StepsToArrive(), 0);
    EXPECT_NEAR(Signed(s.box->eulerAngles().z), 10, 1e-4);
}

TEST(Mover, AStallAdvancesOnlyATenthOfASecond) {
    struct Case {
        const char* name;
        bool unscaled;
    };
    for (const Case c : {Case{"scaled", false}, Case{"unscaled", true}}) {
        SCOPED_TRACE(c.name);
        MoverScene s({{3, 0, 0}}, {}, 2.0f);
        // The engine's own limit is raised above the 2 s frame, so only the mover's limit can
        // shorten the step: 3 units per second for 0.1 s gives 0.3.
        Engine::Time::SetMaximumStep(5);
        s.mover->UnscaledTime = c.unscaled;
        s.Start(0);
        s.host.Frame();
        EXPECT_NEAR(s.box->position().x, 0.3f, 1e-5);
    }
}

TEST(Mover, ToursItsWaypointsFromItsArrivalHandler) {
    // back and forth over three waypoints: 1, 2, 1, 0, 1, 2, ...
    MoverScene s({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0.25f, 0.25f, 0.25f});
    std::vector<int> visited;
    int direction = 1;
    // The next trip is requested from inside the arrival callback, so a request made there must
    // survive the end of the current trip. currentTarget() still names the waypoint just reached.
    s.mover->OnArrived.Add([&] {
        const int at = s.mover->currentTarget();
        visited.push_back(at);
        // The direction turns at either end: at waypoint 2 going up, 3 is out of range, so the
        // next target is 1.
        if (at + direction < 0 || at + direction > 2) direction = -direction;
        s.mover->SetTarget(at + direction);
        s.mover->GoToTarget();
    });
    s.Start(1);
    ASSERT_TRUE(s.host.RunUntil([&] { return visited.size() >= 6; }, 600));
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(s.arrivals, 6);
}

TEST(Mover, AGoToTargetDuringATripStartsTheNextTripTheStepAfterArrival) {
    MoverScene s({{1, 0, 0}, {1, 2, 0}}, {0.25f, 0.25f});
    s.Start(0);
    // Choosing another waypoint in mid-trip must not bend the running trip; the choice is used
    // once the mover is back in IDLE.
    s.mover->SetTarget(1);
    s.mover->GoToTarget();
    ASSERT_GT(s.StepsToArrive(), 0);
    EXPECT_EQ(s.mover->currentTarget(), 0) << "the first trip ran to its end";
    EXPECT_EQ(s.mover->state(), Mover::STATE::IDLE);
    s.host.Frame();
    EXPECT_EQ(s.mover->state(), Mover::STATE::MOVING_TO_TARGET);
    EXPECT_EQ(s.mover->currentTarget(), 1);
}

TEST(Mover, SnapToTargetPlacesAtOnceAndLeavesTheTripRunning) {
    MoverScene s({{4, 0, 0}, {2, 0, 0}, {2, 5, 0}});
    s.waypoints[2]->SetEulerAngles({0, 0, 90});

    struct Case {
        const char* name;
        int index;
    };
    // With three waypoints the valid indices are 0 to 2, and a snap outside them leaves the box
    // where it is.
    for (const Case c : {Case{"one past the last", 3}, Case{"negative", -1}}) {
        SCOPED_TRACE(c.name);
        s.mover->SnapToTarget(c.index);
        EXPECT_EQ(s.box->position(), Engine::Vector3(0, 0, 0));
    }
    s.mover->SnapToTarget(2);
    EXPECT_EQ(s.box->position(), Engine::Vector3(2, 5, 0));
    EXPECT_NEAR(s.box->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(s.mover->currentTarget(), -1) << "no trip was made";

    s.mover->SnapToTarget(0);
    // The snaps left the box turned and moved, so both are reset before a trip of 4 units in one
    // second from the origin.
    s.box->SetRotation(Engine::Quaternion(1, 0, 0, 0));
    s.box->SetPosition({0, 0, 0});
    s.Start(0);
    s.host.Run(5);
    s.mover->SnapToTarget(1);
    EXPECT_EQ(s.box->position(), Engine::Vector3(2, 0, 0));
    EXPECT_EQ(s.mover->state(), Mover::STATE::MOVING_TO_TARGET);
    EXPECT_EQ(s.mover->currentTarget(), 0);
    // The speed was fixed at 4 units per second when the trip began. From x = 2 there are 2 units
    // left, which take half a second, or 30 frames.
    EXPECT_NEAR(s.StepsToArrive(), 30, 1) << "the rest of the way at the trip's speed";
    EXPECT_EQ(s.box->position(), Engine::Vector3(4, 0, 0));
}

TEST(Mover, TripsWithoutAnObjectOrAWaypointAreDropped) {
    struct Case {
        const char* name;
        int target;
        void (*spoil)(MoverScene&);
    };
    const Case cases[] = {
        {"no object to move", 0, [](MoverScene& s) { s.mover->_objectToMove = nullptr; }},
        {"index past the waypoints", 1, [](MoverScene&) {}},
        {"negative index", -1, [](MoverScene&) {}},
        {"no traversal time for it", 0, [](MoverScene& s) { s.mover->TraversalTime.clear(); }},
        {"a missing waypoint", 0, [](MoverScene& s) { s.mover->Target[0] = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverScene s({{3, 0, 0}});
        // Each case breaks one thing after the fixture has reached IDLE, so the start of the trip
        // is where the mover meets it.
        c.spoil(s);
        s.Start(c.target);
        s.host.Run(5);
        EXPECT_EQ(s.mover->state(), Mover::STATE::IDLE);
        EXPECT_EQ(s.arrivals, 0);
        EXPECT_EQ(s.box->position(), Engine::Vector3(0, 0, 0));
    }
}

TEST(Mover, NoTraversalTimeArrivesInTheFirstStepWithTimeInIt) {
    // A time of zero or less gives no usable speed, so the box is placed on the waypoint in one
    // step, but only when that step has time in it.
    for (const float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        MoverScene s({{3, 4, 0}}, {time});
        s.Start(0);
        Engine::Time::SetScale(0);
        s.host.Frame();
        EXPECT_EQ(s.arrivals, 0) << "a paused clock holds it";
        EXPECT_EQ(s.box->position(), Engine::Vector3(0, 0, 0));
        Engine::Time::SetScale(1);
        EXPECT_EQ(s.StepsToArrive(5), 1);
        EXPECT_EQ(s.box->position(), Engine::Vector3(3, 4, 0));
    }
}
