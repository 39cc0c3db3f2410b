/*
 * Steps a CooldownTimer through its ready, active and cooling-down periods on a headless host,
 * without real waiting. The fixture subscribes to the timer's three events and logs each with its
 * level time, so the tests can compare both their order and their spacing. Go, Abort and
 * ReInitialize only leave a request, which a later frame acts on, so the tests run frames between
 * a request and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/CooldownTimer.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

using Kestravel::Core::Timers::CooldownTimer;

namespace {

constexpr float Frame = 1.0f / 60.0f;

struct TimerScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    CooldownTimer* timer = nullptr;
    // every event with the level time it came at
    std::vector<std::pair<std::string, float>> events;

    TimerScene() {
        scene.BeginBuild();
        timer = &scene.CreateObject("Timer").AddComponent<CooldownTimer>();
        scene.EndBuild();
        // The handlers are added before any frame has run, so even the first ready event is
        // logged.
        timer->OnReady.Add([this] { Note("ready"); });
        timer->OnStart.Add([this] { Note("start"); });
        timer->OnStop.Add([this] { Note("stop"); });
    }
    void Note(const char* what) {
        // exactly one phase flag is up whenever an event comes
        EXPECT_EQ(timer->Ready + timer->Active + timer->CoolingDown, 1);
        events.emplace_back(what, Engine::Time::LevelTime());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.first);
        return n;
    }
};

}  // namespace

TEST(CooldownTimer, ReadyStartStopReadyAtTheirTimes) {
    TimerScene s;
    s.timer->Go();
    s.host.Run(10);
    EXPECT_TRUE(s.events.empty()) << "nothing before it is initialised";
    EXPECT_EQ(s.timer->state(), CooldownTimer::STATE::LIMBO);

    s.timer->Init(4, 5);
    s.host.Frame();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"ready"}));
    EXPECT_FALSE(s.timer->Active) << "the Go made in LIMBO stays pending until IDLE takes it";
    s.host.Frame();
    ASSERT_EQ(s.Names(), (std::vector<std::string>{"ready", "start"}));
    EXPECT_TRUE(s.timer->Active);

    // Ten seconds cover the 4 s active and 5 s cooling periods with one to spare, and no second Go
    // is pending, so the cycle must rest at ready.
    s.host.Run(10 * 60);
    ASSERT_EQ(s.Names(), (std::vector<std::string>{"ready", "start", "stop", "ready"}));
    // A period can end only on a frame, so its measured length may be off by one frame; the 1e-3
    // allows for float rounding.
    EXPECT_NEAR(s.events[2].second - s.events[1].second, 4, Frame + 1e-3);
    EXPECT_NEAR(s.events[3].second - s.events[2].second, 5, Frame + 1e-3);
    EXPECT_TRUE(s.timer->Ready);
}

TEST(CooldownTimer, AbortEndsTheActivePeriodAtTheNextFrameAndAnEarlyAbortWaitsForOne) {
    TimerScene s;
    s.timer->Init(4, 0.5f);
    s.host.Frame();
    s.timer->Go();
    // Half a second is well inside the 4 s period, so the stop that follows can come only from the
    // abort.
    s.host.Run(30);
    s.timer->Abort();
    s.host.Frame();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"ready", "start", "stop"}));
    EXPECT_TRUE(s.timer->CoolingDown);

    // an abort made while cooling down, and a Go made then, which is dropped
    s.timer->Abort();
    s.timer->Go();
    // One second outlasts the 0.5 s cooldown, and a Go that had been kept would add a second start
    // here.
    s.host.Run(60);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"ready", "start", "stop", "ready"}));
    s.host.Run(30);
    EXPECT_TRUE(s.timer->Ready) << "the Go made while cooling down was dropped";

    s.timer->Go();
    s.host.Frame();
    s.host.Frame();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"ready", "start", "stop", "ready", "start", "stop"}))
        << "the pending abort ends the next period in its first frame";
}

TEST(CooldownTimer, ReInitializeReturnsToReadyFromAnyPhase) {
    TimerScene s;
    s.timer->Init(4, 5);
    s.host.Frame();
    s.timer->Go();
    s.host.Frame();
    ASSERT_TRUE(s.timer->Active);
    s.timer->ReInitialize();
    s.host.Frame();
    EXPECT_TRUE(s.timer->Ready);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"ready", "start", "ready"}));
    // The durations given to Init survive a ReInitialize.
    EXPECT_EQ(s.timer->activeTime(), 4);
}
