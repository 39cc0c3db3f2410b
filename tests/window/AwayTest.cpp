// The window leaving the player's sight and coming back (SDL's offscreen video
// driver): the window minimised or losing its focus tells the next frame that
// the program went to the background (which pauses a game in play, see the
// menu flow's test), lets the fingers go and silences the sound; back, the
// sound plays on and the first frame steps by one frame's time, however long
// the program was away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "platform/window/WindowHost.h"

namespace {

// what each frame saw
class Recorder : public Engine::Component {
public:
    std::vector<bool> focusLost;
    std::vector<float> steps;

protected:
    void Update() override {
        focusLost.push_back(Engine::Input::FocusLost());
        steps.push_back(Engine::Time::UnscaledDelta());
    }
};

void Send(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

Engine::WindowHost::Config Offscreen(const PlatformTest::TempFolder& folder) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Engine::WindowHost::Config config;
    config.width = 320;
    config.height = 180;
    config.vsync = false;
    config.language = "en";
    config.dataFolder = folder / "data";
    return config;
}

}  // namespace

TEST(WindowAway, LeavingIsOneFrameOfFocusLostAndTheWayBackStepsOneFrame) {
    const PlatformTest::TempFolder folder{"window-away"};
    Engine::Scene scene;
    Engine::WindowHost host{scene, Offscreen(folder)};
    ASSERT_TRUE(host.ok()) << "no offscreen GL window";
    scene.BeginBuild();
    auto& seen = scene.CreateObject("Recorder").AddComponent<Recorder>();
    scene.EndBuild();
    for (int i = 0; i < 3; ++i) host.Frame();

    // each way away, and each way back
    const std::pair<Uint8, Uint8> trips[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                             {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                             {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& [away, back] : trips) {
        SCOPED_TRACE(static_cast<int>(away));
        seen.focusLost.clear();
        seen.steps.clear();
        Send(away);
        host.Frame();
        host.Frame();
        EXPECT_TRUE(host.away());
        EXPECT_EQ(host.audio().silenced(), host.audio().open());
        ASSERT_EQ(seen.focusLost.size(), 2u);
        EXPECT_TRUE(seen.focusLost[0]) << "the frame after leaving knows";
        EXPECT_FALSE(seen.focusLost[1]) << "once";

        // a while away, then back: the first frame is one frame's step, not the time away
        SDL_Delay(150);
        Send(back);
        host.Frame();
        EXPECT_FALSE(host.away());
        EXPECT_FALSE(host.audio().silenced());
        EXPECT_LE(seen.steps.back(), 1.0f / 60 + 1e-4f);
    }
}
