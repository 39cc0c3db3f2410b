/*
 * Reseeds the shared random generator with fixed values so that draws from a FloatRange can be
 * repeated and compared.
 */
#include <gtest/gtest.h>

#include "effects/FloatRange.h"
#include "platform/Random.h"

using Kestravel::Core::Random::FloatRange;

TEST(FloatRange, AReversedPairDrawsBetweenItsBoundsLikeAnOrderedOne) {
    Engine::Random::Seed(7);
    // Each extreme starts at the opposite bound, so the first draws replace both.
    float lowest = 3, highest = 1;
    for (int i = 0; i < 2000; ++i) {
        const float v = FloatRange{3, 1}.GetRandomValue();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 1.1f) << "the whole range is reached";
    EXPECT_GT(highest, 2.9f);

    Engine::Random::Seed(11);
    const float ordered = FloatRange{1, 3}.GetRandomValue();
    // With the same seed, a reversed pair must give the very same value, not its mirror image
    // within the range.
    Engine::Random::Seed(11);
    EXPECT_EQ((FloatRange{3, 1}.GetRandomValue()), ordered);
}

TEST(FloatRange, EqualBoundsGiveThatValueWithoutDrawing) {
    Engine::Random::Seed(5);
    const float expectedNext = Engine::Random::Value();
    Engine::Random::Seed(5);
    EXPECT_EQ((FloatRange{2, 2}.GetRandomValue()), 2);
    EXPECT_EQ(Engine::Random::Value(), expectedNext) << "the shared generator was not advanced";
}
