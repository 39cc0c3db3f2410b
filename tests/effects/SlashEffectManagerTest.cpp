/*
 * Puts a slash manager on a streak sprite and checks where the streak is placed, how it is turned
 * and how long it stays visible. The static Slash() only leaves a request, which the manager takes
 * up in a later step, so tests call it and then run a frame. Most tests run one frame first to
 * bring the manager to IDLE.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/SlashEffectManager.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "support/VectorNear.h"

namespace {

using TestSupport::ExpectNear;

// a streak sprite with its manager; 0.5 s visible is 30 headless frames
struct SlashScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    SlashEffectManager* manager = nullptr;
    Engine::SpriteRenderer* streak = nullptr;

    SlashScene() {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Slash");
        streak = &go.AddComponent<Engine::SpriteRenderer>();
        manager = &go.AddComponent<SlashEffectManager>();
        scene.EndBuild();
    }
    // The time scale is global and outlives the scene, so it is put back here for the tests that
    // follow a paused one.
    ~SlashScene() { Engine::Time::SetScale(1); }
    const Engine::Transform& t() const { return manager->transform(); }
};

}  // namespace

TEST(SlashEffectManager, TheStreakSitsBeforeTheCutTurnedToItsDirectionLess45Degrees) {
    struct Case {
        Engine::Vector3 start, end;
        // the streak's rotation about z, degrees
        float degrees;
    };
    // The angle is that of end minus start, less 45 degrees: (1, -1) points to -45 and gives -90,
    // while (-1, 0) points to 180 and gives 135.
    const Case cases[] = {
        {{0, 0, 0}, {1, -1, 0}, -90},  // down and to the right
        {{0, 0, 0}, {1, 1, 0}, 0},
        {{2, 2, 5}, {2, 3, 9}, 45},  // only x and y count
        {{0, 0, 0}, {-1, 0, 0}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        SlashScene s;
        s.host.Frame();
        EXPECT_EQ(s.manager->state(), SlashEffectManager::IDLE);
        EXPECT_FALSE(s.streak->enabled());

        SlashEffectManager::Slash({4, 5, 0}, c.start, c.end);
        s.host.Frame();
        EXPECT_EQ(s.manager->state(), SlashEffectManager::VISIBLE);
        EXPECT_TRUE(s.streak->enabled());
        ExpectNear(s.t().position(), {4, 5, -1});
        const float r = c.degrees * Engine::Math::Deg2Rad;
        ExpectNear(s.t().right(), {std::cos(r), std::sin(r), 0});
        // Forward still lies along z, so the turn is about z alone.
        ExpectNear(s.t().forward(), {0, 0, 1});
    }
}

TEST(SlashEffectManager, TheLaterOfTwoSlashesInOneFrameIsShown) {
    SlashScene s;
    s.host.Frame();
    SlashEffectManager::Slash({1, 1, 0}, {0, 0, 0}, {1, 0, 0});
    SlashEffectManager::Slash({7, 8, 0}, {0, 0, 0}, {0, 1, 0});
    s.host.Frame();
    ExpectNear(s.t().position(), {7, 8, -1});
    // The second cut points up, 90 - 45 = 45 degrees; the first would have given -45.
    ExpectNear(s.t().right(), {std::sqrt(0.5f), std::sqrt(0.5f), 0});
    EXPECT_FALSE(SlashEffectManager::pending());
}

TEST(SlashEffectManager, ASlashWhileVisibleMovesTheStreakAndRestartsItsTime) {
    SlashScene s;
    s.host.Frame();
    SlashEffectManager::Slash({1, 0, 0}, {0, 0, 0}, {1, 0, 0});
    s.host.Run(20);
    SlashEffectManager::Slash({3, 0, 0}, {0, 0, 0}, {1, 0, 0});
    s.host.Frame();
    ExpectNear(s.t().position(), {3, 0, -1});
    // By now 46 frames have passed since the first slash but only 26 since the second, which is
    // under the 30 of its visible time. Ten more make 36.
    s.host.Run(25);
    EXPECT_TRUE(s.streak->enabled()) << "the first slash alone would have hidden by now";
    s.host.Run(10);
    EXPECT_FALSE(s.streak->enabled());
    EXPECT_EQ(s.manager->state(), SlashEffectManager::IDLE);
}

TEST(SlashEffectManager, ASlashBeforeTheFirstFrameShowsOneFrameLater) {
    SlashScene s;
    SlashEffectManager::Slash({1, 0, 0}, {0, 0, 0}, {1, 0, 0});
    // The manager's first step only settles it into IDLE with the sprite hidden; the request
    // survives that step and is taken by the next.
    s.host.Frame();
    EXPECT_FALSE(s.streak->enabled());
    s.host.Frame();
    EXPECT_TRUE(s.streak->enabled());
}

TEST(SlashEffectManager, TheStreakHidesOnUnscaledTimeWhilePaused) {
    SlashScene s;
    s.host.Frame();
    // At scale 0 the scaled clock stands still, so a hide timed by it would never come.
    Engine::Time::SetScale(0);
    SlashEffectManager::Slash({1, 0, 0}, {0, 0, 0}, {1, 0, 0});
    s.host.Run(2);
    EXPECT_TRUE(s.streak->enabled());
    s.host.Run(31);
    EXPECT_FALSE(s.streak->enabled());
}
