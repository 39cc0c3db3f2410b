/*
 * Exercises an event whose listeners change its list while it is being raised. Add hands back the
 * id that Remove takes. A removal counts at once, even for a listener whose turn has not come,
 * while one added during a raise first runs in the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"

using Engine::Event;

TEST(Event, ListenersRunInOrderAndRemovalDuringRaiseIsSafe) {
    Event<int> e;
    std::vector<int> calls;
    // The listeners capture these by reference, since each id is known only after its Add has
    // returned.
    Engine::ListenerId self = 0, second = 0;
    e.Add([&](int v) { calls.push_back(10 + v); });
    // removes itself and the one after it while the event is being raised
    self = e.Add([&](int v) {
        calls.push_back(20 + v);
        e.Remove(self);
        e.Remove(second);
    });
    second = e.Add([&](int v) { calls.push_back(30 + v); });
    e.Add([&](int v) { calls.push_back(40 + v); });
    e.Remove(0);  // "no listener": nothing goes
    EXPECT_EQ(e.Count(), 4u);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 41})) << "the one after it is not called later in the same raise";
    EXPECT_EQ(e.Count(), 2u);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 41, 12, 42})) << "both stay removed";

    calls.clear();
    Event<int> f;
    Engine::ListenerId a = 0, b = 0;
    a = f.Add([&](int) {
        calls.push_back(1);
        f.Remove(a);
        f.Remove(b);
        f.Add([&](int) { calls.push_back(9); });
    });
    b = f.Add([&](int) { calls.push_back(2); });
    f.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1}));  // b removed before its turn; the new one waits
    // The first listener removed itself, so only the one it added runs, and no second copy is
    // added.
    f.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}

TEST(Event, RaisingAnEmptyEventDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_TRUE(e.Empty());
}
