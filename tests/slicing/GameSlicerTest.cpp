#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SliceScene.h"
#include "slicing/GameSlicer.h"
#include "sound/SoundScene.h"

using namespace SliceTest;

namespace {

// the swipe sound is clip 4 of the manager's list
int Swipes() { return Engine::Audio::PlayCount("clip4"); }

struct Stroke {
    // frames after the scene has settled
    int start;
    int frames;
};

struct Checkpoint {
    // after this frame (counted like Stroke::start)
    int frame;
    int swipes;
};

struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    // the slicer is paused in frames [pauseFrom, pauseTo)
    int pauseFrom, pauseTo;
    std::vector<Checkpoint> checks;
};

}  // namespace

// At 60 frames a second: a stroke's first sample arms the swipe, which then
// plays at once and again every second while the finger stays down.
TEST(GameSlicer, SwipeSoundRepeatsEverySecondWhileAStrokeLasts) {
    const Case cases[] = {
        {"a 2.5 s stroke plays at 0, 1 and 2 s", {{0, 150}}, -1, -1, {{2, 1}, {149, 3}, {300, 3}}},
        {"two short strokes 0.3 s apart play once", {{0, 15}, {18, 15}}, -1, -1, {{2, 1}, {120, 1}}},
        {"pausing stops the repeats; the first sample after it restarts them",
         {{0, 170}},
         30,
         120,
         {{2, 1}, {119, 1}, {123, 2}, {250, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SoundTest::TempDataDir data;
        TouchPlatform platform;
        World world;
        SoundTest::AddSoundManager(world.scene, 12, 0.2f);
        auto& slicer = world.AddSlicer<Brascotto::Slicer>(0);
        world.host.Run(3);
        ASSERT_EQ(Swipes(), 0);

        const int base = world.host.frames();
        for (const Stroke& s : k.strokes) {
            for (int i = 0; i < s.frames; ++i) {
                // back and forth across the screen
                const Vector2 p = Px(-6 + 0.5f * static_cast<float>(i % 24), 0);
                world.host.At(base + s.start + i, [p, i](Engine::InputFeed& f) {
                    if (i == 0)
                        f.FingerDown(0, p);
                    else
                        f.FingerMove(0, p);
                });
            }
            world.host.At(base + s.start + s.frames, [](Engine::InputFeed& f) { f.FingerUp(0); });
        }

        std::size_t next = 0;
        for (int frame = 0; next < k.checks.size(); ++frame) {
            slicer.Paused = frame >= k.pauseFrom && frame < k.pauseTo;
            world.host.Frame();
            if (frame == k.checks[next].frame) {
                EXPECT_EQ(Swipes(), k.checks[next].swipes) << "after frame " << frame;
                ++next;
            }
        }
    }
}

TEST(GameSlicer, WithoutASoundManagerSlicingIsSilent) {
    TouchPlatform platform;
    World world;
    Engine::Audio::ResetCounts();
    world.AddSlicer<Brascotto::Slicer>(0);
    world.AddTarget("T", {0, 0, 0});
    world.host.Run(3);
    world.host.Stroke(0, Line(-4, 0, 4, 0, 17));
    world.host.Run(20);
    EXPECT_FALSE(world.cuts.empty()) << "the game slicer starts the framework slicer";
    EXPECT_EQ(Engine::Audio::TotalPlays(), 0);
}
