/*
 * Runs a display component for one frame per screen size and checks the size it leaves behind, and
 * that fullscreen comes on only where the size changes.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/ResolutionSetter.h"

// With the defaults 960 and 540; divisions drop the fraction.
TEST(ResolutionSetter, LimitsLargeScreensKeepingTheirAspect) {
    struct Case {
        int w, h;
        int expectedW, expectedH;
        bool changed;
    };
    // The longer side picks the limit, and a square counts as wide: 1080x1920 becomes 1080 * 540 /
    // 1920 = 303.75, cut to 303, by 540, while 1000x1000 gets 960 on both sides, above 540.
    for (const Case& c :
         {Case{1920, 1080, 960, 540, true}, Case{1080, 1920, 303, 540, true}, Case{1000, 1000, 960, 960, true},
          Case{2560, 1080, 960, 405, true}, Case{960, 540, 960, 540, false}, Case{800, 480, 800, 480, false},
          Case{300, 540, 300, 540, false}}) {
        Engine::Screen::SetResolution(c.w, c.h, false);
        Engine::Scene scene;
        Engine::HeadlessHost host(scene);
        scene.CreateObject("display").AddComponent<Kestravel::Core::Display::ResolutionSetter>();
        host.Frame();
        EXPECT_EQ(Engine::Screen::width(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(Engine::Screen::height(), c.expectedH) << c.w << "x" << c.h;
        EXPECT_EQ(Engine::Screen::fullscreen(), c.changed) << c.w << "x" << c.h;
    }
    Engine::Screen::SetResolution(1280, 720, false);
}
