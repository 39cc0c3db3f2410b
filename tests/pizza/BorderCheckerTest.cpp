/*
 * Feeds positions to a BorderChecker one after another and checks which ones it reports as off.
 * The answer depends on earlier calls too: a checker starts out rising, and being below the bottom
 * line counts only once the height has been above it or has dropped since the last check, while a
 * side counts at once. The lines are either numbers given to Reset or markers published by a
 * WorldBounds, which PublishedLines sets up in a small scene. That scene has to live as long as
 * the checks that read its markers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pizza/BorderChecker.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screen/WorldBounds.h"

using Brascotto::BorderChecker;

namespace {

struct Point {
    float x, y;
    bool off;
};

constexpr float Bottom = -10, Left = -20, Right = 20;

// a scene whose WorldBounds publishes three markers at these places
struct PublishedLines {
    // Declared first because the references below are initialized from it, and members are built
    // in declaration order.
    Engine::Scene scene;
    Engine::GameObject& bottom = scene.CreateObject("Bottom");
    Engine::GameObject& left = scene.CreateObject("Left");
    Engine::GameObject& right = scene.CreateObject("Right");

    PublishedLines(float bottomY, float leftX, float rightX) {
        scene.BeginBuild();
        bottom.transform().SetPosition({0, bottomY, 0});
        left.transform().SetPosition({leftX, 0, 0});
        right.transform().SetPosition({rightX, 0, 0});
        auto& bounds = scene.CreateObject("Bounds").AddComponent<WorldBounds>();
        bounds._bottom = &bottom.transform();
        bounds._left = &left.transform();
        bounds._right = &right.transform();
        scene.EndBuild();
        // One step lets WorldBounds run and publish the markers before a checker asks for them.
        scene.Step(1.0f / 60);
    }
};

}  // namespace

// Each row is one path; every point is checked in turn on one checker.
TEST(BorderChecker, OffOnlyAfterComingBackDownOrBeyondASide) {
    struct Path {
        const char* name;
        std::vector<Point> points;
    };
    // An off answer does not latch: in the sixth path x = 21 is off, and x = 0 right after it is
    // not. The third path never gets above -10, yet the drop from -10 to -10.5 is enough.
    const Path paths[] = {
        {"launched below the line: not off on the way up",
         {{0, -14, false}, {0, -11, false}, {0, -10, false}, {0, -9.9f, false}, {0, 3, false}}},
        {"off once it has been above and falls below",
         {{0, -12, false}, {0, -9, false}, {0, -10, false}, {0, -10.01f, true}, {0, -30, true}}},
        {"never above the line: off once it comes down below it",
         {{0, -12, false}, {0, -10, false}, {0, -10, false}, {0, -10.5f, true}}},
        {"below the line and still rising, or standing: not off", {{0, -30, false}, {0, -20, false}, {0, -20, false}}},
        {"beyond a side at once, going up", {{-20.5f, -12, true}, {20.5f, -11, true}, {-20, -11, false}}},
        {"beyond a side at once, coming down", {{0, -5, false}, {21, 0, true}, {0, 0, false}}},
        {"the lines themselves do not count", {{0, -9, false}, {-20, -10, false}, {20, -10, false}}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // A new checker for each path, since the direction and last height of one path would
        // change the answers of the next.
        BorderChecker checker;
        checker.Reset(Bottom, Left, Right);
        for (const Point& p : path.points) EXPECT_EQ(checker.CheckBorder(p.x, p.y), p.off) << p.x << ", " << p.y;
    }
}

TEST(BorderChecker, ResetStartsOverAndReadsThePublishedLines) {
    // The sides differ in size, so a swapped side or a lost sign would show.
    PublishedLines lines(-11, -21, 22);

    BorderChecker checker;
    checker.Reset();
    EXPECT_EQ(checker.borderY(), -11);
    EXPECT_EQ(checker.borderLeft(), -21);
    EXPECT_EQ(checker.borderRight(), 22);
    // Height 0 is above -11, so this check turns the checker to moving down although the point
    // itself is not off.
    EXPECT_FALSE(checker.CheckBorder(0, 0));
    EXPECT_EQ(checker.state(), BorderChecker::STATE::MOVING_DOWN);
    checker.Reset();
    EXPECT_EQ(checker.state(), BorderChecker::STATE::MOVING_UP);
    // -12 is below the line and lower than the 0 checked before, so it would be off if the reset
    // kept either the crossing or the last height.
    EXPECT_FALSE(checker.CheckBorder(0, -12)) << "a reset forgets that the line was crossed";
}

TEST(BorderChecker, WithoutPublishedLinesNothingIsEverOff) {
    // The markers are static, so one left over from another scene would spoil this test; the
    // assertion ends it in that case.
    ASSERT_EQ(WorldBounds::Bottom, nullptr);
    BorderChecker checker;
    checker.Reset();
    for (const Point& p : {Point{0, 5, false}, Point{0, -1000, false}, Point{-1e6f, 0, false}, Point{1e6f, 0, false}})
        EXPECT_EQ(checker.CheckBorder(p.x, p.y), p.off);
}

// The bottom line follows the visible bottom of the screen, which moves when the
// screen changes shape: every check reads the published lines where they are then,
// and whatever is below the line on its way down is off, crossed or not.
TEST(BorderChecker, TheLinesAreReadWhereTheyAreAtEveryCheck) {
    PublishedLines lines(-11.25f, -21, 21);
    // Moves the marker without stepping the scene, so a checker sees the new place only by reading
    // the transform itself.
    const auto lineAt = [&](float y) { lines.bottom.transform().SetPosition({0, y, 0}); };
    Engine::GameObject& right = lines.right;

    {
        SCOPED_TRACE("reset in a portrait screen, thrown in a landscape one");
        lineAt(-36.9f);
        BorderChecker checker;
        checker.Reset();
        lineAt(-11.25f);
        EXPECT_FALSE(checker.CheckBorder(0, -11.5f));
        EXPECT_FALSE(checker.CheckBorder(0, -11.0f)) << "crossing the line of now";
        EXPECT_EQ(checker.state(), BorderChecker::STATE::MOVING_DOWN);
        EXPECT_FALSE(checker.CheckBorder(0, -11.2f));
        // -11.2 was falling too but still above -11.25; -11.3 is the first point below it.
        EXPECT_TRUE(checker.CheckBorder(0, -11.3f)) << "dropped at the line of now, not the portrait one";
    }
    {
        SCOPED_TRACE("thrown in a portrait screen, which turns landscape on the way up");
        lineAt(-36.9f);
        BorderChecker checker;
        checker.Reset();
        EXPECT_FALSE(checker.CheckBorder(0, -37.1f));
        EXPECT_FALSE(checker.CheckBorder(0, -36.5f));
        lineAt(-11.25f);
        // -30 is higher than -36.5, so the throw is still rising; it is off because it had already
        // crossed the line at -36.9. The next block checks the same -30 without a crossing and
        // expects the opposite.
        EXPECT_TRUE(checker.CheckBorder(0, -30)) << "risen above the old line, below the new one";
    }
    {
        SCOPED_TRACE("the line moves up past a throw still below it");
        lineAt(-36.9f);
        BorderChecker checker;
        checker.Reset();
        EXPECT_FALSE(checker.CheckBorder(0, -37.1f));
        lineAt(-11.25f);
        EXPECT_FALSE(checker.CheckBorder(0, -30)) << "still rising";
        EXPECT_FALSE(checker.CheckBorder(0, -21));
        EXPECT_TRUE(checker.CheckBorder(0, -21.1f)) << "on its way down below the line it never reached";
    }
    {
        SCOPED_TRACE("the sides move too");
        BorderChecker checker;
        checker.Reset();
        // The same point is checked twice and only the marker moves: 24 is inside 26, then beyond
        // 21.
        right.transform().SetPosition({26, 0, 0});
        EXPECT_FALSE(checker.CheckBorder(24, 0));
        right.transform().SetPosition({21, 0, 0});
        EXPECT_TRUE(checker.CheckBorder(24, 0));
    }
    {
        SCOPED_TRACE("fixed lines stay where they were set");
        BorderChecker checker;
        checker.Reset(-10, -20, 20);
        // Puts the published line above both points checked next; borderY must still give the -10
        // passed to Reset.
        lineAt(0);
        EXPECT_FALSE(checker.CheckBorder(0, -9));
        EXPECT_FALSE(checker.CheckBorder(0, -5));
        EXPECT_EQ(checker.borderY(), -10);
    }
}
