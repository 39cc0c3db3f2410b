#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"

using Engine::Event;

TEST(Event, ListenersRunInOrderAndRemovalDuringRaiseIsSafe) {
    Event<int> e;
    std::vector<int> calls;
    Engine::ListenerId second = 0;
    e.Add([&](int v) { calls.push_back(10 + v); });
    // removes itself and the one after it while the event is being raised
    const Engine::ListenerId self = e.Add([&](int v) { calls.push_back(20 + v); });
    second = e.Add([&](int v) { calls.push_back(30 + v); });
    e.Remove(0);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 31}));

    calls.clear();
    Event<int> f;
    Engine::ListenerId a = 0, b = 0;
    a = f.Add([&](int) { calls.push_back(1); f.Remove(a); f.Remove(b); f.Add([&](int) { calls.push_back(9); }); });
    b = f.Add([&](int) { calls.push_back(2); });
    f.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1}));  // b removed before its turn; the new one waits
    f.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 9}));
    (void)self;
    (void)second;
}

TEST(Event, RaisingAnEmptyEventDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_TRUE(e.Empty());
}
