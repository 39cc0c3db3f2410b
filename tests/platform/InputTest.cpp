/*
 * Events given to the feed gather until Commit, which turns them into one frame's snapshot. The
 * tests therefore depend on call order: each Commit moves time on by a frame, even when nothing
 * new arrived.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"

using Engine::TouchPhase;

TEST(InputFeed, FingersGetPhasesFromFrameToFrame) {
    Engine::InputFeed feed;
    feed.FingerDown(1, {10, 10});
    auto s = feed.Commit();
    ASSERT_EQ(s.touchCount, 1);
    EXPECT_EQ(s.touches[0].fingerId, 1);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);

    feed.FingerMove(1, {20, 10});
    s = feed.Commit();
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches[0].deltaPosition, Engine::Vector2(10, 0));
    // No event since the last Commit: the finger stays listed, but as Stationary.
    s = feed.Commit();
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);

    feed.FingerUp(1);
    // A lifted finger is still reported for one frame, so its Ended phase can be seen, and is gone
    // in the next.
    s = feed.Commit();
    ASSERT_EQ(s.touchCount, 1);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(feed.Commit().touchCount, 0);

    // a tap inside one frame is seen as began, then ended
    feed.FingerDown(2, {5, 5});
    feed.FingerUp(2);
    EXPECT_EQ(feed.Commit().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(feed.Commit().touches[0].phase, TouchPhase::Ended);
}

TEST(InputFeed, MouseEdgesAndBackKeyLastOneFrame) {
    Engine::InputFeed feed;
    feed.SetMouse({3, 4}, true);
    auto s = feed.Commit();
    EXPECT_TRUE(s.mouseHeld && s.mouseDown && !s.mouseUp);
    // The button stays held without another SetMouse; only the down edge expires.
    s = feed.Commit();
    EXPECT_TRUE(s.mouseHeld && !s.mouseDown);
    feed.SetMouse({3, 4}, false);
    feed.PressBack();
    s = feed.Commit();
    EXPECT_TRUE(!s.mouseHeld && s.mouseUp && s.backDown);
    s = feed.Commit();
    EXPECT_FALSE(s.mouseUp || s.backDown);
    // press and release between two frames: one frame with down, held and up
    feed.SetMouse({1, 1}, true);
    feed.SetMouse({1, 1}, false);
    s = feed.Commit();
    // Unlike a tap, whose end waits for the next frame, both mouse edges share this one, and held
    // is true though the button is already up.
    EXPECT_TRUE(s.mouseDown && s.mouseUp && s.mouseHeld);
}
