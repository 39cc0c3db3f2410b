/*
 * Checks the seeded random source: integer ranges leave out their upper end, float ranges and
 * Value may touch both ends, and one seed gives one sequence. The generator is reached through
 * static calls that share its state, so the tests seed it before they draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/Random.h"

using Engine::Random;

namespace {
constexpr int Draws = 20000;
}

TEST(Random, IntRangeStaysInHalfOpenBoundsAndReachesEveryValue) {
    Random::Seed(1);
    struct Case {
        int min, max;
    };
    // The width of INT_MIN to INT_MAX does not fit in an int, so Range has to compute it in a
    // wider or unsigned type. {3, 4} can only give 3.
    for (const Case c : {Case{0, 10}, Case{-5, 5}, Case{3, 4}, Case{INT_MIN, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
        std::set<int> seen;
        for (int i = 0; i < Draws; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Widened before subtracting, as INT_MAX - INT_MIN is 4294967295. Only spans up to 10 are
        // checked for full coverage; 20000 draws would hardly miss one of ten values.
        const long long span = static_cast<long long>(c.max) - c.min;
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span);
        }
    }
    // An empty or reversed range gives its lower argument back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeAndValueStayInClosedBounds) {
    Random::Seed(2);
    float low = 1, high = 0;
    for (int i = 0; i < Draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        const float r = Random::Range(-2.5f, 0.1f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.1f);
        // Floats near 1e7 lie 1 apart, so the two ends are the only values in this range and
        // rounding often lands on one.
        const float tiny = Random::Range(1e7f, 1e7f + 1.0f);
        ASSERT_GE(tiny, 1e7f);
        ASSERT_LE(tiny, 1e7f + 1.0f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    auto sequence = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::Value());
        }
        return out;
    };
    Random::Seed(1234);
    const auto a = sequence();
    Random::Seed(1234);
    EXPECT_EQ(sequence(), a);
    Random::Seed(1235);
    EXPECT_NE(sequence(), a);

    // SeedFromClock returns the seed it has set, which is what lets the run be replayed.
    const auto seed = Random::SeedFromClock();
    const auto fromClock = sequence();
    Random::Seed(seed);
    EXPECT_EQ(sequence(), fromClock);
}
