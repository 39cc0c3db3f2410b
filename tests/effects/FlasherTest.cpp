/*
 * Checks how a Flasher drives the alpha of a sprite: a request is taken on a frame, alpha jumps to
 * 1, then falls to 0 over half a second of scaled time. The fixture joins one flasher to one
 * sprite, and the tests read the flasher's state and the sprite's colour after each batch of
 * frames.
 */
#include <gtest/gtest.h>

#include "effects/Flasher.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// Alpha starts at 0, so the resting sprite is invisible while its red stays comparable through the
// whole flash.
const Engine::Color Red{0.9f, 0.1f, 0.1f, 0};

struct FlashScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Flasher* flasher = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;

    FlashScene() {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Flash");
        sprite = &go.AddComponent<Engine::SpriteRenderer>();
        sprite->color = Red;
        flasher = &go.AddComponent<Flasher>();
        flasher->_renderer = sprite;
        scene.EndBuild();
        host.Frame();
    }
    // Returns how many frames the fade still took; the cap n keeps a fade that never ends from
    // hanging the test.
    int FramesToIdle(int n) {
        int frames = 0;
        while (flasher->state() == Flasher::STATE::FADING && frames < n) {
            host.Frame();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(Flasher, AFlashIsOpaqueThenFadesInHalfASecondOfScaledTime) {
    struct Case {
        float timeScale;
        int frames;
    };
    // At scale 0.5 a frame brings only 1/120 s, so the same half second takes 60 frames instead of
    // 30.
    for (const Case& c : {Case{1, 30}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.timeScale);
        FlashScene s;
        Engine::Time::SetScale(c.timeScale);
        s.flasher->Flash();
        s.host.Frame();
        EXPECT_EQ(s.flasher->state(), Flasher::STATE::FADING);
        EXPECT_EQ(s.sprite->color, (Engine::Color{Red.r, Red.g, Red.b, 1})) << "opaque, same colour";

        const int frames = s.FramesToIdle(1000);
        EXPECT_GE(frames, c.frames);
        EXPECT_LE(frames, c.frames + 1);
        EXPECT_EQ(s.sprite->color, Red) << "alpha back at exactly 0";
    }
}

TEST(Flasher, AFlashStandsStillWhilePausedAndAFlashDuringAFadeFollowsIt) {
    FlashScene s;
    s.flasher->Flash();
    s.host.Run(10);
    const float alpha = s.sprite->color.a;
    ASSERT_LT(alpha, 1);
    ASSERT_GT(alpha, 0);

    Engine::Time::SetScale(0);
    // Asked for in mid-fade with the clock stopped, this flash must neither restart the fade nor
    // get lost.
    s.flasher->Flash();
    s.host.Run(120);
    EXPECT_EQ(s.sprite->color.a, alpha) << "paused";
    EXPECT_EQ(s.flasher->state(), Flasher::STATE::FADING);

    Engine::Time::SetScale(1);
    s.FramesToIdle(1000);
    EXPECT_TRUE(s.flasher->flashPending()) << "kept through the fade";
    s.host.Frame();
    EXPECT_EQ(s.sprite->color.a, 1);
}
