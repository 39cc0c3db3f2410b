/*
 * Turns an object about z at -90 degrees a second in a headless scene and checks the angle after
 * counted frames. TurnScene wires the rotator, and the tests set its fields or send requests and
 * then step the host. The step that starts the rotator does not turn it, so angles are measured
 * from after that step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Rotator.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

using Kestravel::Tools::Motion::Rotator;

namespace {

// the signed turn about z of the object, in (-180, 180]
float ZDegrees(const Engine::Transform& t) {
    // An angle read as 270 becomes -90, so a turn to the negative side compares directly with the
    // expected degrees.
    const float z = t.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

struct TurnScene {
    Engine::Scene scene;
    Engine::HeadlessHost host;
    Rotator* rotator = nullptr;
    Engine::Transform* t = nullptr;

    explicit TurnScene(float frameTime = 1.0f / 60.0f) : host(scene, frameTime) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Clock");
        rotator = &go.AddComponent<Rotator>();
        rotator->Speed = {0, 0, -90};
        t = &go.transform();
        scene.EndBuild();
    }
};

}  // namespace

TEST(Rotator, AQuarterTurnPerSecondAndAStallTurnsOnlyATenthOfASecond) {
    struct Case {
        const char* name;
        float frameTime;
        int frames;
        bool unscaled;
        float degrees;
    };
    const Case cases[] = {
        {"one second of frames", 1.0f / 60.0f, 60, false, -90},
        {"a 2 s stall on the unscaled clock", 2, 1, true, -9},
        // the scaled step is capped at the maximum frame step, so a stall needs a higher cap
        {"a 2 s stall on the scaled clock", 2, 1, false, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnScene s(c.frameTime);
        Engine::Time::SetMaximumStep(5);
        s.rotator->UnscaledTime = c.unscaled;
        s.rotator->_go = true;
        s.host.Frame();
        ASSERT_EQ(s.rotator->state(), Rotator::STATE::ON);
        const float before = ZDegrees(*s.t);
        // Sixty steps of 1/60 s turn the full 90 degrees. A 2 s stall counts as 0.1 s, so it turns
        // 9 degrees and not 180.
        s.host.Run(c.frames);
        EXPECT_NEAR(ZDegrees(*s.t) - before, c.degrees, 0.01f);
    }
}

TEST(Rotator, ResetThenGoFromRestStartsThenSnapsThenTurns) {
    TurnScene s;
    s.rotator->StartRotation = {0, 0, 30};
    s.t->SetLocalEulerAngles({0, 0, 100});
    s.host.Frame();

    // Both requests are pending at once and are served one per step: first the start, then the
    // reset.
    s.rotator->ResetAngle();
    s.rotator->Go();
    s.host.Frame();
    EXPECT_EQ(s.rotator->state(), Rotator::STATE::ON) << "the start wins";
    EXPECT_NEAR(ZDegrees(*s.t), 100, 1e-3) << "neither reset nor turned yet";

    s.host.Frame();
    EXPECT_NEAR(ZDegrees(*s.t), 30, 1e-3) << "snapped, without turning";

    // The first turning step goes 90 / 60 = 1.5 degrees, from 30 to 28.5.
    s.host.Frame();
    EXPECT_NEAR(ZDegrees(*s.t), 30 - 90.0f / 60, 1e-3);

    s.rotator->Stop();
    s.host.Frame();
    EXPECT_EQ(s.rotator->state(), Rotator::STATE::OFF);
    const float stopped = ZDegrees(*s.t);
    s.host.Run(5);
    EXPECT_EQ(ZDegrees(*s.t), stopped);
}
