// Two copies of the game on one data folder: each one's save adds its own
// play to what the other saved, and a refresh takes the other's totals.
#include <gtest/gtest.h>

#include <cstdint>

#include "pizza/PartType.h"
#include "rules/PersistentStats.h"
#include "rules/StatsFiles.h"
#include "rules/StatsFixture.h"

using Brascotto::PersistentStats;
using Brascotto::PizzaPartTypes;
using namespace RulesTest::StatsFiles;

class SharedStatsTest : public RulesTest::StatsFixture {};

TEST_F(SharedStatsTest, ASaveAddsThisCopysPlayToWhatAnotherCopySavedMeanwhile) {
    WriteFile(statsFile(), Bytes(32, 0));
    PersistentStats::Load();
    // this copy plays a game: one pizza cut into halves, 300 points
    PersistentStats::PizzasSpawned += 1;
    PersistentStats::PizzasSlicedGood += 1;
    PersistentStats::UpdateStats(PizzaPartTypes::WHOLE);
    PersistentStats::SessionScore = 300;
    // meanwhile another copy saved two games of its own, with a better score
    Bytes other;
    for (const std::int32_t v : {5, 4, 1, 0, 8, 16, 32, 900})
        for (int i = 0; i < 4; ++i) other.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    WriteFile(statsFile(), other);

    PersistentStats::Save();
    const Bytes bytes = ReadFile(statsFile());
    ASSERT_EQ(bytes.size(), 32u);
    const std::int32_t expected[] = {6, 5, 1, 0, 10, 16, 32, 900};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Int32At(bytes, 4 * i), expected[i]) << "offset " << 4 * i;
    EXPECT_EQ(PersistentStats::PizzasSpawned, 6) << "the counters hold what every copy saved";
    EXPECT_EQ(PersistentStats::HighScore, 900);
    EXPECT_EQ(PersistentStats::OwnSaved()[0], 1) << "this copy's own share";
    EXPECT_EQ(PersistentStats::OwnSaved()[7], 300);

    // saved again with nothing new: nothing is counted twice
    PersistentStats::Save();
    EXPECT_EQ(ReadFile(statsFile()), bytes);
    EXPECT_TRUE(Strays(dir).empty());
}

TEST_F(SharedStatsTest, RefreshTakesAnotherCopysTotalsWithoutWritingAndWithoutCountingTwice) {
    WriteFile(statsFile(), Bytes(32, 0));
    PersistentStats::Load();
    PersistentStats::PizzasSpawned += 2;
    Bytes other;
    for (const std::int32_t v : {3, 3, 0, 0, 6, 0, 0, 40})
        for (int i = 0; i < 4; ++i) other.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    WriteFile(statsFile(), other);

    PersistentStats::Refresh();
    EXPECT_EQ(PersistentStats::PizzasSpawned, 5) << "theirs and this copy's unsaved two";
    EXPECT_EQ(PersistentStats::Halves, 6);
    EXPECT_EQ(PersistentStats::HighScore, 40);
    EXPECT_EQ(ReadFile(statsFile()), other) << "nothing written";
    PersistentStats::Refresh();
    EXPECT_EQ(PersistentStats::PizzasSpawned, 5) << "a second refresh adds nothing";
    PersistentStats::Save();
    EXPECT_EQ(Int32At(ReadFile(statsFile()), 0), 5) << "the unsaved two reach the file once";
}
