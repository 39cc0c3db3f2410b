/*
 * Runs a Bumper on a scene object frame by frame and checks its state, progress, value and the
 * object's scale. BumpScene builds the object and plays one frame before a test begins. Go only
 * leaves a request; the next frame that finds the bumper idle starts the bump at progress 0, and
 * later frames advance it. The time scale is global, so the tests that depend on it set it
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Bumper.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr float Base = 1;
constexpr float Factor = 0.5f;
// the curve rises from 0 to 0.6 at its end, so the end scale differs from the base
const Engine::AnimationCurve Rise = Engine::AnimationCurve::Linear(0, 0, 1, 0.6f);
// Unlike any scale the bump gives at its ends, 1 at the start and 1 + 0.6 * 0.5 = 1.3 at the
// finish, so an untouched transform can be told from a written one.
const Engine::Vector3 Before{2, 2, 2};

// host is built from scene, so scene must be declared first. The two pointers refer to things the
// scene's object holds.
struct BumpScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Bumper* bumper = nullptr;
    Engine::Transform* t = nullptr;

    explicit BumpScene(float duration) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Message");
        go.transform().SetLocalScale(Before);
        bumper = &go.AddComponent<Bumper>();
        bumper->_curve = Rise;
        bumper->_baseValue = Base;
        bumper->_factor = Factor;
        bumper->_duration = duration;
        t = &go.transform();
        scene.EndBuild();
        host.Frame();
    }
    // frames until the bump is over, at most n
    int FramesToIdle(int n) {
        int frames = 0;
        // A bump that never ends returns n, and a bumper that is not animating returns 0 without
        // playing a frame.
        while (bumper->state() == Bumper::STATE::ANIMATING && frames < n) {
            host.Frame();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(Bumper, ABumpLastsItsDurationOnTheChosenClockAndEndsAtTheCurvesEnd) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        // frames of 1/60 s the 0.5 s bump takes on its clock
        int frames;
    };
    // At 60 frames a second 0.5 s is 30 frames. Half speed doubles that to 60, unless the bumper
    // ignores the time scale.
    const Case cases[] = {
        {false, 1, 30},
        {false, 0.5f, 60},
        {true, 0.5f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.ignoreTimeScale << ", scale " << c.timeScale);
        BumpScene s(0.5f);
        s.bumper->IgnoreTimeScale = c.ignoreTimeScale;
        Engine::Time::SetScale(c.timeScale);
        s.bumper->Go();
        s.host.Frame();
        EXPECT_EQ(s.bumper->state(), Bumper::STATE::ANIMATING);
        EXPECT_EQ(s.t->localScale(), Before) << "the starting step leaves the scale alone";

        // The starting frame has already been played and is not part of the count.
        const int frames = s.FramesToIdle(1000);
        // progress reaching exactly 1 has not passed it yet: one more step may be needed
        EXPECT_GE(frames, c.frames);
        EXPECT_LE(frames, c.frames + 1);
        const float end = Base + Rise.Evaluate(1) * Factor;
        EXPECT_EQ(s.bumper->Value, end);
        EXPECT_EQ(s.t->localScale(), Engine::Vector3(end, end, 0.5f)) << "z is always 0.5";
    }
}

TEST(Bumper, AGoDuringABumpStartsTheNextBumpRightAfterIt) {
    BumpScene s(0.5f);
    s.bumper->Go();
    // The first of these frames starts the bump and nine advance it, well short of the 30 it
    // needs, so the second Go falls in the middle.
    s.host.Run(10);
    s.bumper->Go();
    EXPECT_TRUE(s.bumper->goPending());

    s.FramesToIdle(1000);
    EXPECT_EQ(s.bumper->state(), Bumper::STATE::IDLE);
    EXPECT_TRUE(s.bumper->goPending()) << "kept through the bump";
    // The kept request is used up here: this frame only starts the second bump, so its progress is
    // still 0.
    s.host.Frame();
    EXPECT_EQ(s.bumper->state(), Bumper::STATE::ANIMATING);
    EXPECT_FALSE(s.bumper->goPending());
    EXPECT_EQ(s.bumper->progress(), 0);
}

TEST(Bumper, AZeroDurationHoldsWhilePausedAndEndsInTheFirstStepWithTime) {
    BumpScene s(0);
    s.bumper->Go();
    // Time runs in this frame, yet the bump must outlive it, because starting does not advance the
    // progress.
    s.host.Frame();
    Engine::Time::SetScale(0);
    s.host.Run(3);
    EXPECT_EQ(s.bumper->state(), Bumper::STATE::ANIMATING);
    EXPECT_EQ(s.bumper->progress(), 0) << "no NaN from 0 * infinity";
    EXPECT_TRUE(std::isfinite(s.bumper->Value));

    Engine::Time::SetScale(1);
    s.host.Frame();
    EXPECT_EQ(s.bumper->state(), Bumper::STATE::IDLE);
    // However far a zero duration throws the progress past 1, the value must be the one at the
    // curve's end, 1.3.
    EXPECT_EQ(s.bumper->Value, Base + Rise.Evaluate(1) * Factor);
}
