/*
 * Drives a phaser, and a transform phaser that listens to it, through a headless host frame by
 * frame, and compares states, angles and published values with sines worked out by hand.
 * PhaserScene builds the phaser and records channel 0 of its publications; TransformPhaserScene
 * adds a follower on a second object and records the vectors it hands on. Requests such as Go(),
 * Stop() and Restart() are made between frames and answered by a later step. The frame counts are
 * therefore part of what is tested: adding or dropping a Frame() shifts the expected values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/Phaser.h"
#include "effects/TransformPhaser.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

using Kestravel::Tools::Motion::TransformPhaser;
using Kestravel::Tools::Phaser::Channel;
using Kestravel::Tools::Phaser::Phaser;

namespace {

constexpr float Pi = Engine::Math::Pi;

Channel MakeChannel(float amplitude, float offset, float frequency, float shift) {
    Channel c;
    c.Amplitude = amplitude;
    c.Offset = offset;
    c.Frequency = frequency;
    c.Shift = shift;
    return c;
}

// a phaser on "Phaser", recording every publication of channel 0
struct PhaserScene {
    Engine::Scene scene;
    // Built from scene, so it has to be declared after it.
    Engine::HeadlessHost host;
    Phaser* phaser = nullptr;
    std::vector<float> published;

    explicit PhaserScene(std::vector<Channel> channels, float frameTime = 1.0f / 60.0f) : host(scene, frameTime) {
        scene.BeginBuild();
        phaser = &scene.CreateObject("Phaser").AddComponent<Phaser>();
        phaser->_channels = std::move(channels);
        // The listener holds this, so a PhaserScene must stay where it was constructed; copying or
        // moving it would leave the callback writing to the old object.
        phaser->OnPhase.Add([this](std::span<const float> p) { published.push_back(p[0]); });
        scene.EndBuild();
        published.reserve(1024);
    }
};

}  // namespace

TEST(Phaser, AChannelFollowsItsSineFromAngleZeroAfterARestart) {
    // 1 + 2 sin(pi t + 90 deg): 3 at once, 1 half a second later, -1 after a second
    PhaserScene s({MakeChannel(2, 1, Pi, 90)});
    // With no request made, a step leaves the phaser OFF, so the restart below is known to begin
    // from there.
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::OFF);
    s.phaser->Restart();
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::ON) << "a restart from OFF also starts";
    EXPECT_TRUE(s.published.empty()) << "the starting step publishes nothing";
    // Publication n has the angle pi * n / 60, so 61 frames give publications 0 to 60. At n = 15
    // the sine is taken at 45 + 90 = 135 degrees: 1 + 2 * 0.7071 = 2.414.
    s.host.Run(61);

    struct Case {
        int publication;
        float value;
    };
    const Case cases[] = {{0, 3}, {15, 1 + 2 * 0.70710678f}, {30, 1}, {45, 1 - 2 * 0.70710678f}, {60, -1}};
    // Has to be an ASSERT, since the loop below indexes up to publication 60.
    ASSERT_EQ(s.published.size(), 61u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.publication);
        EXPECT_NEAR(s.published[static_cast<std::size_t>(c.publication)], c.value, 1e-4);
    }
    EXPECT_NEAR(s.phaser->GetAngle(0), Pi * 61 / 60, 1e-4) << "the angle is one step past the published value";
}

TEST(Phaser, ASceneStartStartsInTheSecondStepAndPublishesFromTheThird) {
    PhaserScene s({MakeChannel(1, 0, 1, 90)});
    // Set as a scene would have it, before the first frame. The first step still ends OFF, the
    // second switches to ON, and the third publishes sin(0 + 90 deg) = 1.
    s.phaser->_go = true;
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::OFF);
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::ON);
    EXPECT_TRUE(s.published.empty());
    s.host.Frame();
    ASSERT_EQ(s.published.size(), 1u);
    EXPECT_NEAR(s.published[0], 1, 1e-6);
}

TEST(Phaser, AStallAdvancesTheAnglesByATenthOfASecond) {
    for (const bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        PhaserScene s({MakeChannel(1, 0, 2, 0), MakeChannel(1, 0, 5, 0)}, 0.5f);
        // Raises the engine's limit on a step above the half-second frame, so that the cut to 0.1
        // s seen below is the phaser's own.
        Engine::Time::SetMaximumStep(5);
        s.phaser->UnscaledTime = unscaled;
        s.phaser->_go = true;
        // Two starting steps and one that advances: 2 * 0.1 = 0.2 and 5 * 0.1 = 0.5. A full half
        // second would have given 1 and 2.5.
        s.host.Run(3);
        EXPECT_NEAR(s.phaser->GetAngle(0), 0.2f, 1e-6);
        EXPECT_NEAR(s.phaser->GetAngle(1), 0.5f, 1e-6);
        EXPECT_EQ(s.phaser->GetAngle(2), 0) << "a channel it does not have";
        EXPECT_EQ(s.phaser->GetAngle(-1), 0);
    }
}

TEST(Phaser, RequestsRewindFreezeAndResume) {
    PhaserScene s({MakeChannel(1, 0, Pi, 0)});
    s.phaser->_go = true;
    s.host.Run(12);  // ten publications
    ASSERT_EQ(s.published.size(), 10u);

    // a restart while ON: nothing this step, angle 0 the next
    s.phaser->Restart();
    s.host.Frame();
    EXPECT_EQ(s.published.size(), 10u);
    EXPECT_EQ(s.phaser->GetAngle(0), 0);
    s.host.Frame();
    EXPECT_NEAR(s.published.back(), 0, 1e-6);

    // a Go() while ON waits, and the stop drops it
    s.phaser->Go();
    s.host.Run(4);
    s.phaser->Stop();
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::OFF);
    // The angle is already one step past the last published value, so this is the angle the next
    // publication will use.
    const float frozen = s.phaser->GetAngle(0);
    const std::size_t count = s.published.size();
    s.host.Run(5);
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::OFF) << "the pending Go() went with the stop";
    EXPECT_EQ(s.phaser->GetAngle(0), frozen);
    EXPECT_EQ(s.published.size(), count);

    // Go() resumes where it stopped
    s.phaser->Go();
    // One step takes the request and the next publishes. With amplitude 1, offset 0 and no shift
    // the value is just the sine of the frozen angle, which shows that Go() does not rewind as
    // Restart() does.
    s.host.Run(2);
    EXPECT_NEAR(s.published.back(), std::sin(frozen), 1e-6);
}

namespace {

// a phaser with the given channels and a transform phaser on "Wobbler"
struct TransformPhaserScene : PhaserScene {
    TransformPhaser* follower = nullptr;
    Engine::Transform* t = nullptr;
    std::vector<Engine::Vector3> applied;

    TransformPhaserScene(std::vector<Channel> channels, TransformPhaser::MODE mode, bool linked = true)
        : PhaserScene(std::move(channels)) {
        // The base constructor has already closed its build, so the follower's object goes into a
        // second one.
        scene.BeginBuild();
        auto& go = scene.CreateObject("Wobbler");
        // Sevens match none of the values the tests expect to be written, so an untouched part can
        // be told from a written one.
        go.transform().SetLocalPosition({7, 7, 7});
        go.transform().SetLocalScale({7, 7, 7});
        follower = &go.AddComponent<TransformPhaser>();
        follower->_phaser = linked ? phaser : nullptr;
        follower->_mode = mode;
        follower->OnPhase.Add([this](Engine::Vector3 v) { applied.push_back(v); });
        t = &go.transform();
        scene.EndBuild();
        // Starts the phaser without a request: frames 1 and 2 bring it to ON, and frame 3 is the
        // first to reach the follower.
        phaser->_go = true;
    }
};

std::vector<Channel> ThreeChannels() {
    // At angle 0 the first two sines are 0 and the third, shifted by 90 degrees, is 1, so the
    // first publication is 10, 20, 31. Three different numbers would reveal swapped axes.
    return {MakeChannel(1, 10, 1, 0), MakeChannel(1, 20, 1, 0), MakeChannel(1, 30, 1, 90)};
}

}  // namespace

TEST(TransformPhaser, PutsTheFirstThreeValuesOnTheChosenPart) {
    using MODE = TransformPhaser::MODE;
    struct Case {
        const char* name;
        MODE mode;
        Engine::Vector3 (*read)(const Engine::Transform&);
    };
    const Case cases[] = {
        {"rotation", MODE::ROTATION, [](const Engine::Transform& t) { return t.localEulerAngles(); }},
        {"move", MODE::MOVE, [](const Engine::Transform& t) { return t.localPosition(); }},
        {"scale", MODE::SCALE, [](const Engine::Transform& t) { return t.localScale(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformPhaserScene s(ThreeChannels(), c.mode);
        s.host.Run(3);
        const Engine::Vector3 first(10, 20, 31);
        ASSERT_EQ(s.applied.size(), 1u);
        EXPECT_NEAR(glm::distance(s.applied[0], first), 0, 1e-5);
        EXPECT_NEAR(glm::distance(c.read(*s.t), first), 0, 1e-3);
    }
}

TEST(TransformPhaser, PulsesAUniformScaleBetweenPointNineAndOnePointOne) {
    // A frequency of 2 pi is one full turn a second. After two starting frames the remaining 60
    // cover the whole turn, with the peak 1.1 a quarter of the way through and the low 0.9 at
    // three quarters.
    const Channel c = MakeChannel(0.1f, 1, 2 * Pi, 0);
    TransformPhaserScene s({c, c, c}, TransformPhaser::MODE::SCALE);
    float lo = 10, hi = 0;
    for (int i = 0; i < 62; ++i) {
        s.host.Frame();
        const Engine::Vector3 scale = s.t->localScale();
        // The first two frames publish nothing and leave the scale at 7, which would spoil the
        // maximum.
        if (i < 2) continue;
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        lo = std::min(lo, scale.x);
        hi = std::max(hi, scale.x);
    }
    EXPECT_NEAR(lo, 0.9f, 1e-5);
    EXPECT_NEAR(hi, 1.1f, 1e-5);
}

TEST(TransformPhaser, WithoutAPhaserOrThreeChannelsLeavesItsObjectAlone) {
    struct Case {
        const char* name;
        std::vector<Channel> channels;
        bool linked;
    };
    const Case cases[] = {
        {"no phaser", ThreeChannels(), false},
        {"two channels", {MakeChannel(1, 1, 1, 0), MakeChannel(1, 1, 1, 0)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformPhaserScene s(c.channels, TransformPhaser::MODE::SCALE, c.linked);
        // With no phaser linked there is nobody to pass these requests to; they must do nothing
        // rather than crash.
        s.follower->Stop();
        s.follower->Restart();
        s.host.Run(5);
        EXPECT_EQ(s.t->localScale(), Engine::Vector3(7, 7, 7));
        EXPECT_TRUE(s.applied.empty());
    }
    TransformPhaserScene s(ThreeChannels(), TransformPhaser::MODE::MOVE, false);
    EXPECT_EQ(s.follower->AngleX(), 0);
}

TEST(TransformPhaser, PassesItsRequestsOnAndStopsListeningWhenDestroyed) {
    TransformPhaserScene s(ThreeChannels(), TransformPhaser::MODE::MOVE);
    s.host.Run(4);
    // Two of the four frames advance the angle, and the third channel's frequency is 1, hence 2 /
    // 60.
    EXPECT_NEAR(s.follower->AngleZ(), 2.0f / 60, 1e-6);
    s.follower->Stop();
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::OFF);
    s.follower->Restart();
    s.host.Frame();
    EXPECT_EQ(s.phaser->state(), Phaser::STATE::ON);
    EXPECT_EQ(s.follower->AngleX(), 0);

    // The two listeners are the recorder in PhaserScene and the follower. Once the follower is
    // destroyed its own must be gone, or the phaser would call into a dead component.
    ASSERT_EQ(s.phaser->OnPhase.Count(), 2u);
    s.scene.Destroy(s.follower->gameObject());
    s.host.Frame();
    EXPECT_EQ(s.phaser->OnPhase.Count(), 1u);
    s.host.Run(2);
    EXPECT_FALSE(s.published.empty()) << "the phaser runs on for its other listener";
}
