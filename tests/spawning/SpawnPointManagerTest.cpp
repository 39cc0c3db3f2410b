/*
 * Tests a manager that picks spawn points so that none comes up twice in a row. Initialize builds
 * a table of orders, each naming every point once, and for each order a list of the orders that
 * may follow it. GetPos walks through one order and then moves to a permitted follower, returning
 * the transform and writing its index. The tests check the tables directly, then the stream of
 * picks with fixed random seeds, and last the lists that are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "spawning/SpawnPointManager.h"

namespace {

// a manager over n points standing at x = 0, 10, 20, ...
struct SpawnPoints : ::testing::Test {
    Engine::Scene scene;
    std::vector<std::string> logLines;
    SpawnPointManager* manager = nullptr;

    SpawnPoints() {
        Engine::Log::SetQuiet(true);
        Engine::Log::SetSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    ~SpawnPoints() override {
        Engine::Log::SetSink(nullptr);
        Engine::Log::SetQuiet(false);
    }

    // Each call adds a new manager with its own points to the same scene, and manager then means
    // the newest.
    SpawnPointManager& Make(int n) {
        manager = &scene.CreateObject("spawnPoints").AddComponent<SpawnPointManager>();
        for (int i = 0; i < n; ++i) {
            auto& p = scene.CreateObject("point" + std::to_string(i));
            p.transform().SetPosition({10.0f * i, -12, 0});
            manager->_spawnPos.push_back(&p.transform());
        }
        manager->Initialize();
        return *manager;
    }
};

// True when the row holds each of 0 to n-1 once. For {0, 2, 2} the sorted row has 2 at place 1, so
// it fails.
bool IsPermutation(const std::vector<int>& row) {
    std::vector<int> sorted = row;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i)
        if (sorted[static_cast<std::size_t>(i)] != i) return false;
    return true;
}

}  // namespace

TEST_F(SpawnPoints, FourPointsGiveTwentyFourRowsWithSeventeenSuccessorsEach) {
    const SpawnPointManager& m = Make(4);
    ASSERT_TRUE(m.ready());
    EXPECT_EQ(m.totalOrders(), 24);
    // Of the 24 rows, 6 begin with the point a given row ends on and are ruled out, and so is the
    // row itself: 24 - 6 - 1 = 17.
    EXPECT_EQ(m.totalNextOrders(), 17);
    const auto& rows = m.orders();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rows[1], (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(rows[2], (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(rows[3], (std::vector<int>{3, 0, 1, 2}));
    // The table holds 12 different orders, each stored twice. Code that looks a row up by content
    // can therefore find two places.
    for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(rows[k], rows[k + 12]) << "row " << k << " has a twin 12 on";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(IsPermutation(rows[i])) << "row " << i;
        const auto& next = m.successors()[i];
        ASSERT_EQ(next.size(), 17u) << "row " << i;
        EXPECT_TRUE(std::is_sorted(next.begin(), next.end()));
        for (int k : next) {
            EXPECT_NE(static_cast<std::size_t>(k), i);
            // The rule that prevents a repeat where two orders meet: a follower may not begin with
            // the point just used.
            EXPECT_NE(rows[static_cast<std::size_t>(k)].front(), rows[i].back());
        }
    }
}

TEST_F(SpawnPoints, ThreePointsGiveEveryOrderOnce) {
    const SpawnPointManager& m = Make(3);
    EXPECT_EQ(m.totalOrders(), 6);
    // Two of the six rows begin with the last point of a given row, and the row itself is left out
    // as well: 6 - 2 - 1 = 3.
    EXPECT_EQ(m.totalNextOrders(), 3);
    const auto& rows = m.orders();
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t k = i + 1; k < rows.size(); ++k) EXPECT_NE(rows[i], rows[k]);
    EXPECT_EQ(rows[0], (std::vector<int>{0, 1, 2}));
    // Row 0 ends on 2, so rows 1 and 2, the two that begin with 2, are missing here.
    EXPECT_EQ(m.successors()[0], (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(rows[3], (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(rows[4], (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(rows[5], (std::vector<int>{0, 2, 1}));
}

// 10,000 requests per list size with a fixed seed: never the same point twice
// in a row, every run of n from the first request uses each point once, and
// the index names the transform returned.
TEST_F(SpawnPoints, NoPointComesTwiceInARow) {
    for (int n = SpawnPointManager::MinPoints; n <= SpawnPointManager::MaxPoints; ++n) {
        // Seeded for each list size before the manager is built, so a failure can be repeated for
        // one size alone.
        Engine::Random::Seed(20240u + static_cast<unsigned>(n));
        SpawnPointManager& m = Make(n);
        ASSERT_TRUE(m.ready()) << n;
        // Matches no index, so the first request passes the repeat check.
        int last = -1;
        std::vector<int> run;
        std::vector<int> uses(static_cast<std::size_t>(n), 0);
        for (int r = 0; r < 10000; ++r) {
            // Neither a valid index nor the -1 that means none, so a call that leaves it unwritten
            // is caught.
            int index = -2;
            Engine::Transform* t = m.GetPos(index);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, n);
            ASSERT_EQ(t, m._spawnPos[static_cast<std::size_t>(index)]);
            ASSERT_NE(index, last) << n << " points, request " << r;
            last = index;
            ++uses[static_cast<std::size_t>(index)];
            run.push_back(index);
            // Blocks are counted from the first request, so this also fails if the manager began
            // in the middle of an order.
            if (static_cast<int>(run.size()) == n) {
                ASSERT_TRUE(IsPermutation(run)) << n << " points, request " << r;
                run.clear();
            }
        }
        // Each complete block uses a point once. For three points, 10000 requests hold 3333
        // blocks, comfortably above the limit of 3331.
        for (int u : uses) EXPECT_GT(u, 10000 / n - 2) << n << " points: each point is used its share";
    }
}

TEST_F(SpawnPoints, FirstRequestStartsAnOrderAndTheNextOrderFollowsAfterN) {
    Engine::Random::Seed(7);
    SpawnPointManager& m = Make(4);
    std::vector<int> got;
    for (int r = 0; r < 8; ++r) {
        int index = -1;
        m.GetPos(index);
        got.push_back(index);
    }
    // Requests 1 to 4 and 5 to 8 must each be a row of the table, which shows where one order ends
    // and the next begins.
    const std::vector<int> first(got.begin(), got.begin() + 4), second(got.begin() + 4, got.end());
    EXPECT_NE(std::find(m.orders().begin(), m.orders().end(), first), m.orders().end());
    EXPECT_NE(std::find(m.orders().begin(), m.orders().end(), second), m.orders().end());
    EXPECT_NE(first.back(), second.front());
}

// lists the tables cannot serve are refused with a log line; GetPos then gives none
TEST_F(SpawnPoints, UnusableListsAreRefusedCleanly) {
    struct Case {
        int points;
        bool withHole;
        std::string_view logged;
    };
    // Two and seven points lie just outside the sizes the tables are built for. The last list has
    // a usable length but a null at index 2, and it must stay last because the code after the loop
    // repairs it.
    for (const Case& k : std::vector<Case>{{0, false, "no spawn points"},
                                           {1, false, "1 spawn points"},
                                           {2, false, "2 spawn points"},
                                           {7, false, "7 spawn points"},
                                           {4, true, "spawn point 2 is not set"}}) {
        logLines.clear();
        manager = &scene.CreateObject("spawnPoints").AddComponent<SpawnPointManager>();
        for (int i = 0; i < k.points; ++i)
            manager->_spawnPos.push_back(k.withHole && i == 2 ? nullptr : &scene.CreateObject("p").transform());
        manager->Initialize();
        EXPECT_FALSE(manager->ready()) << k.points;
        EXPECT_TRUE(manager->orders().empty());
        ASSERT_EQ(logLines.size(), 1u) << k.points;
        EXPECT_NE(logLines[0].find(k.logged), std::string::npos) << logLines[0];
        for (int r = 0; r < 3; ++r) {
            // Starts at a value other than -1, so the reset to -1 has to come from the call.
            int index = 5;
            EXPECT_EQ(manager->GetPos(index), nullptr);
            EXPECT_EQ(index, -1);
        }
    }
    // a refused manager builds once its list is fixed
    manager->_spawnPos[2] = &scene.CreateObject("p2").transform();
    // The manager is still the one from the last case, with its gap at index 2 now filled. The
    // earlier refusal must not block this second Initialize.
    manager->Initialize();
    EXPECT_TRUE(manager->ready());
    int index = -1;
    EXPECT_NE(manager->GetPos(index), nullptr);
}

TEST_F(SpawnPoints, AListCutDownAfterTheBuildGivesNoneInsteadOfReadingPastIt) {
    Engine::Random::Seed(3);
    SpawnPointManager& m = Make(4);
    // The tables still name points 0 to 3, but only index 0 is left in the list. A pick of 1, 2 or
    // 3 has to be checked against the current length and give null and -1.
    m._spawnPos.resize(1);
    for (int r = 0; r < 8; ++r) {
        int index = 0;
        Engine::Transform* t = m.GetPos(index);
        if (t) {
            EXPECT_EQ(index, 0);
        } else {
            EXPECT_EQ(index, -1);
        }
    }
}
