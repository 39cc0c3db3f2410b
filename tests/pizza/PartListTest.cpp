/*
 * Checks how a PartList turns a configuration into counts of halves, quarters and slices, and when
 * a partly cut pizza can no longer reach a configuration. SetConfig is compared with the Demands
 * table, both for named configurations and for the one it draws itself when given RANDOM.
 * Impossible is called without a list and compared with hand-written sets, one for each count that
 * cutting can lead to. Behind those sets is the rule that a cut only divides pieces and never
 * joins them.
 */
#include <gtest/gtest.h>

#include <set>

#include "pizza/PartList.h"
#include "platform/Random.h"

using Brascotto::PartList;

namespace {

// every value a caller can pass, the table's own and two outside it
constexpr int AllConfigs[] = {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// A configuration and the counts SetConfig must give for it.
struct Demand {
    PartList::CONFIGURATION config;
    int halves, quarters, slices;
};

// Rows stay in the order of the enum values, starting at NONE, because the random test uses the
// value plus one as its index. Apart from NONE, each row adds up to a whole pizza of eight slices,
// a half being four and a quarter two: one half, one quarter and two slices make 4 + 2 + 2.
constexpr Demand Demands[] = {
    {PartList::NONE, 0, 0, 0},
    {PartList::TWO_HALVES, 2, 0, 0},
    {PartList::ONE_HALF_TWO_QUARTS, 1, 2, 0},
    {PartList::ONE_HALF_ONE_QUART_TWO_SLICES, 1, 1, 2},
    {PartList::ONE_HALF_FOUR_SLICES, 1, 0, 4},
    {PartList::FOUR_QUARTS, 0, 4, 0},
    {PartList::THREE_QUARTS_TWO_SLICES, 0, 3, 2},
    {PartList::TWO_QUARTS_FOUR_SLICES, 0, 2, 4},
    {PartList::ONE_QUART_SIX_SLICES, 0, 1, 6},
    {PartList::EIGHT_SLICES, 0, 0, 8},
};

}  // namespace

TEST(PartList, SetConfigGivesEachDemandItsCounts) {
    for (const Demand& d : Demands) {
        SCOPED_TRACE(d.config);
        PartList list;
        // start from other counts, so a value that is not written shows
        list.SetConfig(PartList::EIGHT_SLICES);
        list.SetConfig(d.config);
        EXPECT_EQ(list.Config, d.config);
        EXPECT_EQ(list.Halves, d.halves);
        EXPECT_EQ(list.Quarters, d.quarters);
        EXPECT_EQ(list.Slices, d.slices);
    }
}

TEST(PartList, RandomDrawsARealConfigurationWithItsCounts) {
    // A fixed seed repeats the same draws on each run, so the check that all nine turn up cannot
    // fail by chance.
    Engine::Random::Seed(1234);
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        PartList list;
        list.SetConfig(PartList::RANDOM);
        // Config must now hold the drawn configuration, not RANDOM. These two are assertions
        // because they end the test before a value out of range could index past the table.
        ASSERT_GE(list.Config, PartList::TWO_HALVES);
        ASSERT_LE(list.Config, PartList::EIGHT_SLICES);
        // For example, ONE_HALF_FOUR_SLICES has the value 3 and reads row 4, which is one half and
        // four slices.
        const Demand& d = Demands[list.Config + 1];
        EXPECT_EQ(list.Halves, d.halves);
        EXPECT_EQ(list.Quarters, d.quarters);
        EXPECT_EQ(list.Slices, d.slices);
        drawn.insert(list.Config);
    }
    EXPECT_EQ(drawn.size(), 9u) << "all nine configurations can be drawn";
}

TEST(PartList, ValuesOutsideTheTableKeepTheCounts) {
    for (int value : {static_cast<int>(PartList::TOTAL), 42, -7}) {
        SCOPED_TRACE(value);
        PartList list;
        // Four quarters leave a count that is not zero, so clearing the counts would show as well
        // as changing them.
        list.SetConfig(PartList::FOUR_QUARTS);
        list.SetConfig(static_cast<PartList::CONFIGURATION>(value));
        EXPECT_EQ(list.Config, value);
        EXPECT_EQ(list.Halves, 0);
        EXPECT_EQ(list.Quarters, 4);
        EXPECT_EQ(list.Slices, 0);
    }
}

// One row per reachable count: the configurations it can no longer make.
TEST(PartList, ImpossibleOverEveryReachableCount) {
    struct Row {
        int halves, quarters, slices;
        std::set<int> impossible;
    };
    // With one half, one quarter and two slices, FOUR_QUARTS is lost because slices cannot be
    // joined again, but THREE_QUARTS_TWO_SLICES is still open by cutting the half. EIGHT_SLICES is
    // in none of the sets, since further cuts can still lead there.
    const Row rows[] = {
        {0, 0, 0, {}},
        {2, 0, 0, {}},
        {1, 2, 0, {PartList::TWO_HALVES}},
        {1, 1, 2, {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::FOUR_QUARTS}},
        {1,
         0,
         4,
         {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::ONE_HALF_ONE_QUART_TWO_SLICES,
          PartList::FOUR_QUARTS, PartList::THREE_QUARTS_TWO_SLICES}},
        {0,
         4,
         0,
         {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::ONE_HALF_ONE_QUART_TWO_SLICES,
          PartList::ONE_HALF_FOUR_SLICES}},
        {0,
         3,
         2,
         {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::ONE_HALF_ONE_QUART_TWO_SLICES,
          PartList::ONE_HALF_FOUR_SLICES, PartList::FOUR_QUARTS}},
        {0,
         2,
         4,
         {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::ONE_HALF_ONE_QUART_TWO_SLICES,
          PartList::ONE_HALF_FOUR_SLICES, PartList::FOUR_QUARTS, PartList::THREE_QUARTS_TWO_SLICES}},
        {0,
         1,
         6,
         {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::ONE_HALF_ONE_QUART_TWO_SLICES,
          PartList::ONE_HALF_FOUR_SLICES, PartList::FOUR_QUARTS, PartList::THREE_QUARTS_TWO_SLICES,
          PartList::TWO_QUARTS_FOUR_SLICES}},
        {0,
         0,
         8,
         {PartList::TWO_HALVES, PartList::ONE_HALF_TWO_QUARTS, PartList::ONE_HALF_ONE_QUART_TWO_SLICES,
          PartList::ONE_HALF_FOUR_SLICES, PartList::FOUR_QUARTS, PartList::THREE_QUARTS_TWO_SLICES,
          PartList::TWO_QUARTS_FOUR_SLICES, PartList::ONE_QUART_SIX_SLICES}},
    };
    for (const Row& row : rows) {
        for (int config : AllConfigs) {
            SCOPED_TRACE(testing::Message()
                         << "(" << row.halves << ", " << row.quarters << ", " << row.slices << ") against " << config);
            // Halves are not passed, as quarters and slices are enough: the uncut pizza and two
            // halves both give 0 and 0, and neither rules anything out. A value missing from the
            // row's set, such as NONE or one outside the table, is expected to be possible.
            EXPECT_EQ(PartList::Impossible(row.quarters, row.slices, static_cast<PartList::CONFIGURATION>(config)),
                      row.impossible.count(config) == 1);
        }
    }
}

TEST(PartList, ANullPizzaIsNeverImpossible) {
    // The cast gives the null a type, which selects the overload that takes a pizza.
    EXPECT_FALSE(PartList::Impossible(static_cast<const Brascotto::Pizza*>(nullptr), PartList::TWO_HALVES));
}
