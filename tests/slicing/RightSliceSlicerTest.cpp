/*
 * Plays scripted finger and mouse strokes into a slicer and checks which targets it cuts, when, in
 * what order and with which corner points. A stroke's samples become a short trail of points at a
 * near and a far depth; each frame the segments between them are swept through the scene, and the
 * sliceables hit are cut. The world records every cut with its frame, while a slicer subclass
 * counts the sound hooks. Tests usually run a few idle frames first, because a stroke that is
 * already under way at the slicer's first frame counts differently. Input samples are consumed one
 * per frame, so frame counts and sample counts go together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SliceScene.h"
#include "platform/Input.h"
#include "slicing/RightSliceSlicer.h"
#include "support/VectorNear.h"

using namespace SliceTest;

namespace {

using TestSupport::ExpectNear;

// the framework slicer, started at Start, counting its hooks
struct HookSlicer : Kestravel::RightSlice::Slicer {
    int plays = 0, hits = 0, stops = 0;
    // hit sounds in the frame of the last loop
    int hitsThisFrame = 0;
    // No real frame has this number, so the first hit starts a fresh count.
    int hitFrame = -1;
    void Start() override { Initialize(); }
    void PlaySliceSound() override { ++plays; }
    void PlayHitSound() override {
        ++hits;
        // The reset happens at a frame's first hit, so in a frame without hits the count keeps its
        // old value instead of falling to 0.
        if (hitFrame != Engine::Time::FrameCount()) hitsThisFrame = 0;
        hitFrame = Engine::Time::FrameCount();
        ++hitsThisFrame;
    }
    void StopSliceSound() override { ++stops; }
};

// near and far point seen through the same pixel from the camera
void ExpectSameLineOfSight(const Vector3& nearPoint, const Vector3& farPoint) {
    const Vector3 eye{0, 0, CameraZ};
    // The length of the cross product of two unit vectors is the sine of the angle between them,
    // so close to zero means both points lie on one ray from the eye.
    const Vector3 c = glm::cross(glm::normalize(nearPoint - eye), glm::normalize(farPoint - eye));
    EXPECT_LT(glm::length(c), 1e-4f);
    EXPECT_NEAR(nearPoint.z, CameraZ + NearDepth, 1e-3f);
    EXPECT_NEAR(farPoint.z, CameraZ + FarDepth, 1e-3f);
}

class RightSliceSlicer : public ::testing::Test {
protected:
    // Declaration order matters: the platform is set before the world exists, and the slicer's
    // initialiser needs a finished world.
    TouchPlatform platform;
    World world;
    HookSlicer& slicer = world.AddSlicer<HookSlicer>(0);

    // start the slicer and let it see a frame without input, as the game does before any stroke
    void SetUp() override { world.host.Run(3); }
};

}  // namespace

TEST_F(RightSliceSlicer, StrokeAcrossTwoTargetsCutsEachOncePerFrameWithTheSegmentsCorners) {
    world.AddTarget("A", {-4, 0, 0});
    world.AddTarget("B", {4, 0, 0});
    // 0.5 units per frame, left to right
    world.host.Stroke(0, Line(-8, 0, 8, 0, 33));
    world.host.Run(40);

    const auto a = world.CutsOf("A");
    const auto b = world.CutsOf("B");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_LT(a.front().frame, b.front().frame);
    // Several segments of the trail can lie over a target in the same frame; together they still
    // make a single cut.
    EXPECT_EQ(world.MostCutsInOneFrame(), 1);

    for (const Cut& c : world.cuts) {
        ExpectSameLineOfSight(c.nearStart, c.farStart);
        ExpectSameLineOfSight(c.nearEnd, c.farEnd);
        // the corners of one trail segment between two consecutive samples, older end first
        EXPECT_NEAR(c.farEnd.x - c.farStart.x, 0.5f, 1e-3f) << c.target << " frame " << c.frame;
        EXPECT_NEAR(c.farEnd.y, c.farStart.y, 1e-4f);
        // and that segment lies over the target it cut
        const float centre = c.target == "A" ? -4.0f : 4.0f;
        EXPECT_LT(c.farStart.x, centre + 1.2f);
        EXPECT_GT(c.farEnd.x, centre - 1.2f);
    }
}

TEST_F(RightSliceSlicer, OneSegmentLongerThanTheTargetStillCutsIt) {
    struct Case {
        float fromX, toX;
    };
    const Case cases[] = {{-8, 8}, {8, -8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fromX);
        world.cuts.clear();
        auto& target = world.AddTarget("T", {0, 0.3f, 0}, {1, 1, 1});
        // Two samples make one segment 16 units long, with neither end near the 1-unit target.
        // Only a sweep along the segment can find it; testing the sampled points would miss.
        world.host.Stroke(0, {Px(k.fromX, 0.3f), Px(k.toX, 0.3f)});
        world.host.Run(4);

        ASSERT_FALSE(world.cuts.empty());
        const Cut& c = world.cuts.front();
        // start -> end follows the finger
        ExpectNear(c.farStart, AtDepth(k.fromX, 0.3f, FarDepth), 1e-3f, "far start");
        ExpectNear(c.farEnd, AtDepth(k.toX, 0.3f, FarDepth), 1e-3f, "far end");
        ExpectNear(c.nearStart, AtDepth(k.fromX, 0.3f, NearDepth), 1e-3f, "near start");
        ExpectNear(c.nearEnd, AtDepth(k.toX, 0.3f, NearDepth), 1e-3f, "near end");
        world.scene.Destroy(target);
        // The idle frames let the rest of the trail decay and the finger lift, so the next case
        // starts with a new stroke.
        world.host.Run(10);
    }
}

TEST_F(RightSliceSlicer, HitsAreDeliveredNearestFirstByTheObjectsPositionEachOnce) {
    // The wide box's face is nearer the stroke's start than the small box's,
    // but its centre is further: the order goes by centres. The plain box has
    // no sliceable and is skipped.
    world.AddTarget("wide", {3, 0, 0}, {8, 1, 1});
    world.AddTarget("small", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    world.AddTarget("left", {-4, 0, 0}, {0.5f, 0.5f, 0.5f});
    world.AddTarget("plain", {-6, 0, 0}, {0.5f, 0.5f, 0.5f}, false);

    struct Case {
        float fromX, toX;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {-8, 8, {"left", "small", "wide"}},
        {8, -8, {"wide", "small", "left"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fromX);
        world.cuts.clear();
        world.host.Stroke(0, {Px(k.fromX, 0), Px(k.toX, 0)});
        world.host.Run(3);
        world.host.Run(10);

        ASSERT_FALSE(world.cuts.empty());
        // Targets are cut again in later frames while the trail still covers them, so only the
        // first frame gives a single clean order.
        const int firstFrame = world.cuts.front().frame;
        std::vector<std::string> order;
        for (const Cut& c : world.cuts)
            if (c.frame == firstFrame) order.push_back(c.target);
        EXPECT_EQ(order, k.order);
        EXPECT_EQ(world.MostCutsInOneFrame(), 1);
    }
}

TEST_F(RightSliceSlicer, HitsAtEqualDistanceKeepTheCastsOrder) {
    // two targets around the same centre, made in either order
    for (bool bigFirst : {true, false}) {
        SCOPED_TRACE(bigFirst);
        world.cuts.clear();
        // A shared centre makes the distances tie, so the slicer's ordering must not swap hits
        // that compare equal.
        auto& a = world.AddTarget(bigFirst ? "big" : "small", {0, 0, 0}, bigFirst ? Vector3(1, 1, 1) : Vector3(0.6f));
        auto& b = world.AddTarget(bigFirst ? "small" : "big", {0, 0, 0}, bigFirst ? Vector3(0.6f) : Vector3(1, 1, 1));

        // the order the far edge's sweep reports them in
        const Vector3 from = AtDepth(-8, 0, FarDepth), to = AtDepth(8, 0, FarDepth);
        std::vector<Engine::RaycastHit> raw(8);
        // The physics scene is asked directly, with the slicer's radius and the segment's length,
        // instead of assuming which target is reported first. The buffer of 8 leaves room for more
        // hits than the two expected.
        const int n = world.scene.physics().SphereCastAll({from, glm::normalize(to - from)}, slicer.Radius, raw,
                                                          glm::distance(from, to));
        ASSERT_EQ(n, 2);
        std::vector<std::string> castOrder;
        for (int i = 0; i < n; ++i) castOrder.push_back(raw[static_cast<std::size_t>(i)].collider->gameObject().name());

        world.host.Stroke(0, {Px(-8, 0), Px(8, 0)});
        world.host.Run(3);
        ASSERT_GE(world.cuts.size(), 2u);
        EXPECT_EQ((std::vector<std::string>{world.cuts[0].target, world.cuts[1].target}), castOrder);
        world.scene.Destroy(a);
        world.scene.Destroy(b);
        world.host.Run(10);
    }
}

TEST_F(RightSliceSlicer, TwoFingersCutIndependently) {
    HookSlicer& second = world.AddSlicer<HookSlicer>(1);
    world.host.Run(2);
    // At 4 units high the target spans y = -2 to 2, so the strokes at 1 and -1 both cross it.
    world.AddTarget("T", {0, 0, 0}, {2, 4, 1});
    std::vector<int> firstFrames, secondFrames;
    slicer.OnSliced.Add([&](Kestravel::RightSlice::ISliceable*, const Vector3&, const Vector3&) {
        firstFrames.push_back(Engine::Time::FrameCount());
    });
    second.OnSliced.Add([&](Kestravel::RightSlice::ISliceable*, const Vector3&, const Vector3&) {
        secondFrames.push_back(Engine::Time::FrameCount());
    });

    world.host.Stroke(0, Line(-4, 1, 4, 1, 17));
    world.host.Stroke(1, Line(-4, -1, 4, -1, 17));
    world.host.Run(25);

    ASSERT_FALSE(firstFrames.empty());
    EXPECT_EQ(firstFrames, secondFrames) << "both fingers cross the target in the same frames";
    // Frames are appended in rising order, so a second cut by the same slicer in one frame would
    // show up as two equal neighbours.
    EXPECT_TRUE(std::adjacent_find(firstFrames.begin(), firstFrames.end()) == firstFrames.end())
        << "each slicer cuts a target once per frame";
    EXPECT_EQ(world.MostCutsInOneFrame(), 2) << "one call from each slicer";
    EXPECT_EQ(world.cuts.size(), firstFrames.size() + secondFrames.size());
}

TEST_F(RightSliceSlicer, WhilePausedTheDecayingTrailIsStillScannedButNoInputIsRead) {
    world.AddTarget("ahead", {4, 0, 0});
    // Waits at y = 6, off the stroke's path, until the trail has been laid down.
    auto& late = world.AddTarget("late", {0, 6, 0}, {0.5f, 0.5f, 0.5f});
    // moving right 0.5 units a frame, to x = -2, then on towards "ahead" while paused
    std::vector<Vector2> path = Line(-8, 0, -2, 0, 13);
    const auto rest = Line(-1.5f, 0, 8, 0, 20);
    path.insert(path.end(), rest.begin(), rest.end());
    // The first 13 samples end at x = -2. The 12 paused frames then pass over the samples from
    // -1.5 to 4, enough to reach "ahead" if they were read, and 8 samples are left for the resume.
    world.host.Stroke(0, path);
    world.host.Run(13);
    const int playsBefore = slicer.plays;

    slicer.Paused = true;
    // under the newest segment (-2.5 .. -2) of the trail left behind
    late.transform().SetPosition({-2.25f, 0, 0});
    // The count is read between frames, so the first paused frame is the next one.
    const int pausedAt = Engine::Time::FrameCount() + 1;
    world.host.Run(12);

    const auto cuts = world.CutsOf("late");
    ASSERT_FALSE(cuts.empty()) << "the trail left from before still cuts";
    EXPECT_EQ(cuts.front().frame, pausedAt);
    // the newest point never decays; the one before it lives LifeTime (6 frames of 1/60 s)
    EXPECT_LE(cuts.back().frame, pausedAt + 6);
    EXPECT_EQ(slicer.trailLength(), 1);
    EXPECT_TRUE(world.CutsOf("ahead").empty()) << "no samples while paused";

    // resuming with the finger still down starts a new stroke
    slicer.Paused = false;
    world.host.Run(2);
    EXPECT_EQ(slicer.plays, playsBefore + 1);
}

TEST_F(RightSliceSlicer, TrailHoldsAtMostTenPointsAndTheLineDrawsThemNewestFirst) {
    // With a lifetime this long no point decays during the test, and only the limit of ten can
    // shorten the trail.
    slicer.LifeTime = 100;
    // one small target in the middle of every segment of a 15-point stroke
    for (int i = 0; i < 14; ++i)
        world.AddTarget("t" + std::to_string(i), {-7 + 0.5f * static_cast<float>(i) + 0.25f, 0, 0}, {0.1f, 0.4f, 0.1f});
    const auto points = Line(-7, 0, 0, 0, 15);
    world.host.Stroke(0, points);

    auto* line = slicer.gameObject().GetComponent<Engine::LineRenderer>();
    // Turns a sample's pixel back into units from the centre of the 1280 x 720 screen and places
    // it at the far depth, where the line is expected.
    auto farOf = [&](int sample) {
        const Vector2 p = points[static_cast<std::size_t>(sample)];
        return AtDepth((p.x - 640) / PixelsPerUnit, (p.y - 360) / PixelsPerUnit, FarDepth);
    };

    // three samples: positions 0..2 are the samples newest first, the rest collapse onto the oldest
    world.host.Run(3);
    ASSERT_EQ(slicer.trailLength(), 3);
    EXPECT_EQ(slicer.hitsThisFrame, 2) << "two segments";
    // The line keeps ten positions however short the trail is, so the unused ones must be filled;
    // here indices 2 to 9 all hold sample 0.
    ASSERT_EQ(line->positionCount(), 10);
    for (int k = 0; k < 10; ++k) ExpectNear(line->GetPosition(k), farOf(std::max(0, 2 - k)), 1e-3f, "short trail");
    // The line starts as wide as the swept sphere, whose diameter is twice the radius.
    EXPECT_FLOAT_EQ(line->startWidth, 2 * slicer.Radius);
    EXPECT_FLOAT_EQ(line->endWidth, 0.005f);

    // After 15 samples the trail holds numbers 14 down to 5, and the five oldest have been
    // dropped.
    world.host.Run(12);
    EXPECT_EQ(slicer.trailLength(), 10);
    EXPECT_EQ(slicer.hitsThisFrame, 9) << "nine segments";
    for (int k = 0; k < 10; ++k) ExpectNear(line->GetPosition(k), farOf(14 - k), 1e-3f, "full trail");
    Vector3 head;
    slicer.GetHeadPos(head);
    ExpectNear(head, farOf(14), 1e-3f, "head");
}

TEST_F(RightSliceSlicer, StillFingerKeepsOnePointAndStrokesStartWithTheSliceSound) {
    const int playsBefore = slicer.plays;
    // Five moving samples and 20 copies of the last one make 25 frames of input. The runs of 5, 10
    // and 15 frames below therefore end with 5 frames without a finger.
    std::vector<Vector2> path = Line(-4, 0, -2, 0, 5);
    path.insert(path.end(), 20, path.back());
    world.host.Stroke(0, path);
    world.host.Run(5);
    EXPECT_EQ(slicer.plays, playsBefore + 1);
    EXPECT_EQ(slicer.trailLength(), 5);
    // Idle frames during set-up have already called the stop hook, so changes are compared with
    // this count, not with zero.
    const int stops = slicer.stops;

    world.host.Run(10);
    EXPECT_EQ(slicer.trailLength(), 1) << "older points decay, the still finger's point stays";
    EXPECT_EQ(slicer.stops, stops) << "a finger held down is input";
    world.host.Run(15);
    EXPECT_GT(slicer.stops, stops) << "without input the stop hook runs every frame";
    EXPECT_EQ(slicer.plays, playsBefore + 1);
}

// Uses no fixture, whose idle frames would let the slicer see the finger come down. Here the first
// frame already has input, so points are collected but no new stroke is announced.
TEST(RightSliceSlicerStart, FingerAlreadyDownAtTheFirstFrameStartsNoSliceSound) {
    TouchPlatform platform;
    World world;
    auto& slicer = world.AddSlicer<HookSlicer>(0);
    world.host.Stroke(0, Line(-4, 0, 4, 0, 10));
    world.host.Run(12);
    EXPECT_GT(slicer.trailLength(), 0);
    EXPECT_EQ(slicer.plays, 0);
}

// which device is read on which platform
TEST(RightSliceSlicerInput, MouseOnlyOnTheDesktopHostAndOnlyWhenAsked) {
    using Engine::RuntimePlatform;
    struct Case {
        RuntimePlatform platform;
        bool mouseInput;
        bool useMouse;
        bool cuts;
    };
    // MouseInput counts only on the desktop host: on Android the same setting still reads the
    // finger and ignores the mouse.
    const Case cases[] = {
        {RuntimePlatform::DesktopHost, true, true, true},
        {RuntimePlatform::DesktopHost, true, false, false},
        {RuntimePlatform::Android, true, true, false},
        {RuntimePlatform::Android, true, false, true},
        {RuntimePlatform::IPhone, false, false, true},
        // the finger gives the input, the resting mouse the position: nothing under the finger is cut
        {RuntimePlatform::DesktopHost, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.platform) << " mouseInput " << k.mouseInput
                                        << " useMouse " << k.useMouse);
        TouchPlatform platform(k.platform);
        World world;
        auto& slicer = world.AddSlicer<HookSlicer>(0);
        slicer.MouseInput = k.mouseInput;
        world.AddTarget("T", {0, 0, 0});
        // The mouse rests far from the target with its button up, so a position read from it by
        // mistake cuts nothing.
        world.host.feed().SetMouse(Px(-12, -6), false);
        world.host.Run(3);
        const auto path = Line(-4, 0, 4, 0, 17);
        if (k.useMouse)
            world.host.Drag(path);
        else
            world.host.Stroke(0, path);
        world.host.Run(20);
        EXPECT_EQ(!world.cuts.empty(), k.cuts);
    }
}

TEST(RightSliceSlicerClock, ScaledClockStandsStillAtTimeScaleZero) {
    for (bool ignoreTimeScale : {true, false}) {
        SCOPED_TRACE(ignoreTimeScale);
        TouchPlatform platform;
        World world;
        auto& slicer = world.AddSlicer<HookSlicer>(0);
        slicer.IgnoreTimeScale = ignoreTimeScale;
        world.AddTarget("T", {0, 0, 0});
        world.host.Run(3);
        // Time is stopped only after the idle frames, so the slicer has started normally in both
        // passes and differs only in the clock it follows.
        Engine::Time::SetScale(0);
        world.host.Stroke(0, Line(-4, 0, 4, 0, 17));
        world.host.Run(20);
        EXPECT_EQ(!world.cuts.empty(), ignoreTimeScale);
        // The time scale is global. The check above is an EXPECT, which doesn't leave the
        // function, so this line is reached even when it fails.
        Engine::Time::SetScale(1);
    }
}

TEST(RightSliceSlicerScene, MissingCameraOrLineOnlyDoLess) {
    TouchPlatform platform;
    World world;
    auto& slicer = world.AddSlicer<HookSlicer>(0);
    // Both are cleared before the first frame, so the slicer has to start without them as well as
    // run without them. With no camera a pixel can't be turned into a point in the world, and the
    // trail stays empty.
    slicer._camera = nullptr;
    slicer._lineRenderer = nullptr;
    world.AddTarget("T", {0, 0, 0});
    world.host.Run(3);
    world.host.Stroke(0, Line(-4, 0, 4, 0, 17));
    world.host.Run(20);
    EXPECT_TRUE(world.cuts.empty());
    EXPECT_EQ(slicer.trailLength(), 0);
}
