/*
 * Checks how the static statistics counters score, stop at their maximum and reset, and how they
 * travel to and from stats.bin. Most tests fill the counters with known values, call one
 * operation, then compare a snapshot, the bytes on disk and the log lines the fixture collects.
 * The counters are static and shared, so tests that loop over cases reset or refill them, and
 * often rebuild the data folder, before the next round. File tests go from a good save through
 * short, long, implausible and unwritable files; a refused file must leave the counters alone, and
 * its bytes must survive the next save. One test limits file size through POSIX calls.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "pizza/PartType.h"
#include "platform/SharedFile.h"
#include "rules/PersistentStats.h"
#include "rules/StatsFiles.h"
#include "rules/StatsFixture.h"

using Brascotto::PersistentStats;
using Brascotto::PizzaPartTypes;

namespace {

using namespace RulesTest::StatsFiles;

// every counter, lifetime then session, then the multiplier
std::array<int, 17> Snapshot() {
    using S = PersistentStats;
    // Tests address this array by position: 0 to 7 are the lifetime totals in the order they have
    // in the file, 8 to 15 the session, 16 the multiplier. A counter added here shifts the loop
    // bounds of the reset and load tests.
    return {S::PizzasSpawned,
            S::PizzasSlicedGood,
            S::PizzasSlicedBad,
            S::PizzasDropped,
            S::Halves,
            S::Quarters,
            S::Slices,
            S::HighScore,
            S::SessionPizzasSpawned,
            S::SessionPizzasSlicedGood,
            S::SessionPizzasSlicedBad,
            S::SessionPizzasDropped,
            S::SessionHalves,
            S::SessionQuarters,
            S::SessionSlices,
            S::SessionScore,
            S::Multiplier};
}

// distinct values in every counter, so a field read into the wrong place shows
void FillCounters() {
    using S = PersistentStats;
    // Four different bytes, so the save test can see the byte order: 04 03 02 01 in the file.
    S::PizzasSpawned = 0x01020304;
    S::PizzasSlicedGood = 11;
    S::PizzasSlicedBad = 12;
    S::PizzasDropped = 13;
    // The three piece counts must be ones Load accepts: even, and no more than two for each piece
    // above. 18 quarters fit in 14 halves (28 at most), and 26 slices in 18 quarters (36 at most).
    S::Halves = 14;
    S::Quarters = 18;
    S::Slices = 26;
    // Higher than the session score of 300 set below, so a plain Save after this fill writes 700
    // at offset 28.
    S::HighScore = 700;
    S::SessionPizzasSpawned = 21;
    S::SessionPizzasSlicedGood = 22;
    S::SessionPizzasSlicedBad = 23;
    S::SessionPizzasDropped = 24;
    S::SessionHalves = 25;
    S::SessionQuarters = 26;
    S::SessionSlices = 27;
    S::SessionScore = 300;
    S::Multiplier = 4;
}

// A substring match on any one line; an empty log gives false.
bool Logged(const std::vector<std::string>& log, const std::string& part) {
    for (const auto& line : log)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

class PersistentStatsTest : public RulesTest::StatsFixture {};

// ---- points per split

TEST_F(PersistentStatsTest, UpdateStatsScoresByPartAndMultiplierAndCountsTheNewPieces) {
    struct Case {
        int part;
        int multiplier;
        int points;
        int halves, quarters, slices;
    };
    // Points are 5 times the multiplier less one, but at least 5: multipliers 1 and 2 both give 5,
    // 3 gives 10 and 6 gives 25. The part names what is cut, while the counters record what comes
    // out, so a whole adds two halves.
    const Case cases[] = {
        {PizzaPartTypes::WHOLE, 1, 5, 2, 0, 0},   {PizzaPartTypes::WHOLE, 2, 5, 2, 0, 0},
        {PizzaPartTypes::WHOLE, 3, 10, 2, 0, 0},  {PizzaPartTypes::WHOLE, 6, 25, 2, 0, 0},
        {PizzaPartTypes::HALF, 1, 5, 0, 2, 0},    {PizzaPartTypes::HALF, 5, 20, 0, 2, 0},
        {PizzaPartTypes::QUARTER, 1, 5, 0, 0, 2}, {PizzaPartTypes::QUARTER, 4, 15, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << ", multiplier " << c.multiplier);
        // Without the reset the rows would add up: the second whole would read 4 halves instead of
        // 2.
        PersistentStats::ResetAll();
        PersistentStats::Multiplier = c.multiplier;
        EXPECT_EQ(PersistentStats::UpdateStats(c.part), c.points);
        EXPECT_EQ(PersistentStats::Halves, c.halves);
        EXPECT_EQ(PersistentStats::SessionHalves, c.halves);
        EXPECT_EQ(PersistentStats::Quarters, c.quarters);
        EXPECT_EQ(PersistentStats::SessionQuarters, c.quarters);
        EXPECT_EQ(PersistentStats::Slices, c.slices);
        EXPECT_EQ(PersistentStats::SessionSlices, c.slices);
        EXPECT_EQ(PersistentStats::SessionScore, 0) << "the caller adds the points";
    }
}

TEST_F(PersistentStatsTest, ASliceOrUnknownPartScoresNothingAndChangesNothing) {
    for (const int part : {static_cast<int>(PizzaPartTypes::SLICE), 4, -1}) {
        SCOPED_TRACE(part);
        FillCounters();
        // Comparing the whole snapshot also catches a changed multiplier or a session counter
        // touched by mistake.
        const auto before = Snapshot();
        EXPECT_EQ(PersistentStats::UpdateStats(part), 0);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(PersistentStatsTest, AWholeCutDownToEightSlicesIsSevenSplitsAndThirtyFivePoints) {
    // Splits number 1 + 2 + 4 = 7, at 5 points each. The sum holds because UpdateStats leaves the
    // multiplier as it is; a rise to 3 on the way would make later splits worth 10.
    int points = PersistentStats::UpdateStats(PizzaPartTypes::WHOLE);
    for (int i = 0; i < 2; ++i) points += PersistentStats::UpdateStats(PizzaPartTypes::HALF);
    for (int i = 0; i < 4; ++i) points += PersistentStats::UpdateStats(PizzaPartTypes::QUARTER);
    EXPECT_EQ(points, 35);
    EXPECT_EQ(PersistentStats::SessionHalves, 2);
    EXPECT_EQ(PersistentStats::SessionQuarters, 4);
    EXPECT_EQ(PersistentStats::SessionSlices, 8);
}

// Counting stops at the top of the range rather than wrapping to a negative count.
TEST_F(PersistentStatsTest, CountsStopAtTheirMaximum) {
    struct Case {
        int start, amount, result;
    };
    // The second row lands exactly on the maximum, the third would pass it by one, and the last
    // shows that a negative start is added to normally rather than raised to zero.
    const Case cases[] = {{0, 1, 1},
                          {INT32_MAX - 2, 2, INT32_MAX},
                          {INT32_MAX - 1, 2, INT32_MAX},
                          {INT32_MAX, 1, INT32_MAX},
                          {-5, 2, -3}};
    for (const Case& c : cases) {
        int counter = c.start;
        PersistentStats::Count(counter, c.amount);
        EXPECT_EQ(counter, c.result) << c.start << " + " << c.amount;
    }
    for (const int part : {static_cast<int>(PizzaPartTypes::WHOLE), static_cast<int>(PizzaPartTypes::HALF),
                           static_cast<int>(PizzaPartTypes::QUARTER)}) {
        // One below the maximum, so adding two pieces would overflow on the first call, and the
        // second call starts from the maximum. Each part raises one of the three counters: the
        // smallest value must be an untouched one, and a wrapped count would show up as a negative
        // minimum.
        PersistentStats::Halves = PersistentStats::Quarters = PersistentStats::Slices = INT32_MAX - 1;
        PersistentStats::UpdateStats(part);
        PersistentStats::UpdateStats(part);
        EXPECT_EQ(std::min({PersistentStats::Halves, PersistentStats::Quarters, PersistentStats::Slices}),
                  INT32_MAX - 1);
        EXPECT_EQ(std::max({PersistentStats::Halves, PersistentStats::Quarters, PersistentStats::Slices}), INT32_MAX);
    }
}

TEST_F(PersistentStatsTest, ResetSessionStatsLeavesTheLifetimeTotals) {
    FillCounters();
    const auto before = Snapshot();
    PersistentStats::ResetSessionStats();
    const auto after = Snapshot();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(after[i], before[i]) << "lifetime field " << i;
    // The multiplier at index 16 is left out of this loop because it goes back to 1, not 0.
    for (std::size_t i = 8; i < 16; ++i) EXPECT_EQ(after[i], 0) << "session field " << i;
    EXPECT_EQ(PersistentStats::Multiplier, 1);
}

// ---- the statistics file

TEST_F(PersistentStatsTest, SaveWritesEightLittleEndianInt32WithTheBetterHighScoreAtOffset28) {
    struct Case {
        int stored, session, written;
    };
    // Session score above, below and equal to the stored one.
    const Case cases[] = {{700, 900, 900}, {700, 300, 700}, {700, 700, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "high " << c.stored << ", session " << c.session);
        // the stored high score is the one in memory: no file of an earlier case to merge with
        std::filesystem::remove(statsFile());
        FillCounters();
        // Set after FillCounters, which would put 700 and 300 back in every row.
        PersistentStats::HighScore = c.stored;
        PersistentStats::SessionScore = c.session;
        PersistentStats::Save();

        const Bytes bytes = ReadFile(statsFile());
        ASSERT_EQ(bytes.size(), 32u);
        EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 4}), (Bytes{0x04, 0x03, 0x02, 0x01}))
            << "PizzasSpawned, least significant byte first";
        const std::int32_t expected[] = {0x01020304, 11, 12, 13, 14, 18, 26, c.written};
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Int32At(bytes, 4 * i), expected[i]) << "offset " << 4 * i;
        // Save also puts the better score back into memory, not just into the file.
        EXPECT_EQ(PersistentStats::HighScore, c.written);
    }
}

TEST_F(PersistentStatsTest, LoadRestoresWhatSaveWroteAndLeavesTheSession) {
    FillCounters();
    PersistentStats::Save();
    const auto saved = Snapshot();

    // With the totals cleared, values that match afterwards can only have come from the file.
    PersistentStats::ResetAll();
    // 55 and 3 differ from both the filled values and the reset ones, so a Load that touched the
    // session would be noticed.
    PersistentStats::SessionScore = 55;
    PersistentStats::Multiplier = 3;
    PersistentStats::Load();
    const auto loaded = Snapshot();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(loaded[i], saved[i]) << "lifetime field " << i;
    EXPECT_EQ(PersistentStats::SessionScore, 55);
    EXPECT_EQ(PersistentStats::Multiplier, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(PersistentStatsTest, AMissingFileChangesNothingAndIsNotCreated) {
    FillCounters();
    const auto before = Snapshot();
    PersistentStats::Load();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists(statsFile()));
    EXPECT_TRUE(log.empty()) << "a first run is not a fault";
}

TEST_F(PersistentStatsTest, AShortFileChangesNoCounterIsReportedAndIsLeftAsItIs) {
    // One byte short of whole, exactly one complete field, and empty.
    for (const std::size_t size : {std::size_t{31}, std::size_t{4}, std::size_t{0}}) {
        SCOPED_TRACE(size);
        log.clear();
        Bytes content(size);
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<std::uint8_t>(0x40 + i);
        WriteFile(statsFile(), content);
        FillCounters();
        const auto before = Snapshot();

        PersistentStats::Load();
        EXPECT_EQ(Snapshot(), before) << "not even the fields read before the end";
        EXPECT_TRUE(Logged(log, "stats.bin")) << "the log names the file";
        EXPECT_EQ(ReadFile(statsFile()), content);
        // Strays leaves stats.bin itself out of its list, so empty means that loading made neither
        // a copy nor a temporary file.
        EXPECT_TRUE(Strays(dir).empty());
    }
}

// The totals a damaged file held may still be recovered by hand: the first
// save keeps the old bytes aside, under the name the settings store uses.
TEST_F(PersistentStatsTest, AShortFileIsKeptAsideBeforeTheFirstSaveOverIt) {
    for (const std::size_t size : {std::size_t{31}, std::size_t{5}, std::size_t{0}}) {
        SCOPED_TRACE(size);
        // The copy set aside in the previous round would otherwise still be in the folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Bytes content(size);
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<std::uint8_t>(0xA0 + i);
        WriteFile(statsFile(), content);
        PersistentStats::ResetAll();
        PersistentStats::Load();
        EXPECT_EQ(ReadFile(statsFile()), content) << "loading never writes";

        // Drops what Load reported, so the single line expected below is the one from Save.
        log.clear();
        FillCounters();
        PersistentStats::Save();
        const std::filesystem::path aside = dir / "stats.bin.corrupt";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(ReadFile(aside), content) << "the old bytes survive";
        const Bytes now = ReadFile(statsFile());
        ASSERT_EQ(now.size(), 32u) << "the new file is whole";
        EXPECT_EQ(Int32At(now, 0), 0x01020304);
        EXPECT_EQ(Int32At(now, 28), 700);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("stats.bin.corrupt"), std::string::npos) << log[0];

        // once aside, later saves simply write
        PersistentStats::Save();
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(Strays(dir), std::vector<std::string>{"stats.bin.corrupt"});
    }
}

// No statistics file is longer than 32 bytes: a longer one is damaged, and a
// huge one (sparse here) is refused before any of it is read.
TEST_F(PersistentStatsTest, ALongerFileIsRefusedUnreadAndKeptAsideByTheNextSave) {
    // One byte too many, then 1 GiB, then 3 GiB, a size that no longer fits a signed 32-bit
    // number.
    for (const std::uintmax_t size : {std::uintmax_t{33}, std::uintmax_t{1} << 30, std::uintmax_t{3} << 30}) {
        SCOPED_TRACE(size);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PersistentStats::ResetAll();
        FillCounters();
        PersistentStats::Save();
        // Growing the file keeps its valid 32 bytes and adds zeros behind them. The counters would
        // load if the length were ignored, so the zero expected below proves the refusal comes
        // from the size.
        std::filesystem::resize_file(statsFile(), size);
        PersistentStats::ResetAll();
        log.clear();
        PersistentStats::Load();
        EXPECT_EQ(PersistentStats::PizzasSpawned, 0);
        EXPECT_TRUE(Logged(log, "larger than 32 bytes")) << (log.empty() ? "" : log[0]);
        PersistentStats::Save();
        // Compares sizes only; reading the contents back would pull gigabytes into memory.
        EXPECT_EQ(std::filesystem::file_size(dir / "stats.bin.corrupt"), size);
        EXPECT_EQ(std::filesystem::file_size(statsFile()), 32u);
    }
}

// Counts no play can give (a negative one; pieces of a size that could not
// have been cut from the pieces above them) mark a damaged file: nothing is
// taken from it and the next save keeps it aside.
TEST_F(PersistentStatsTest, ImpossibleCountsAreRefusedAndTheFileKeptAside) {
    // spawned, good, bad, dropped, halves, quarters, slices, high score
    using Values = std::array<std::int32_t, 8>;
    struct Case {
        const char* what;
        Values values;
        bool accepted;
    };
    const std::int32_t max = INT32_MAX;
    // The first row sits exactly on the limits: 10 pizzas give at most 20 halves, 40 quarters and
    // 80 slices. The maximum is odd yet accepted, because a count that stopped there need not be
    // even. Among the refused, 1 pizza gives 2 halves, not 4, and 9 slices are well within the
    // limit of 40 but odd, as each cut makes two.
    const Case cases[] = {
        {"a real game", {10, 6, 2, 2, 20, 40, 80, 500}, true},
        {"all at the maximum", {max, max, max, max, max, max, max, max}, true},
        {"negative spawned", {-1, 0, 0, 0, 0, 0, 0, 0}, false},
        {"negative dropped", {10, 0, 0, -5, 0, 0, 0, 0}, false},
        {"negative high score", {10, 0, 0, 0, 0, 0, 0, -1}, false},
        {"more halves than pizzas give", {1, 0, 0, 0, 4, 0, 0, 0}, false},
        {"more quarters than halves give", {5, 0, 0, 0, 2, 6, 0, 0}, false},
        {"more slices than quarters give", {5, 0, 0, 0, 10, 4, 10, 0}, false},
        {"odd halves", {5, 0, 0, 0, 3, 0, 0, 0}, false},
        {"odd slices", {5, 0, 0, 0, 10, 20, 9, 0}, false},
        {"the old wrap", {-2147483600, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Bytes content;
        // Lowest byte first, as Save writes them. The cast to unsigned makes the shift plain for
        // negative values: -1 becomes four bytes of 0xFF.
        for (const std::int32_t v : c.values)
            for (int i = 0; i < 4; ++i)
                content.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        WriteFile(statsFile(), content);
        PersistentStats::ResetAll();
        const auto fresh = Snapshot();
        log.clear();
        PersistentStats::Load();
        if (c.accepted) {
            EXPECT_EQ(PersistentStats::Slices, c.values[6]);
            EXPECT_TRUE(log.empty()) << log[0];
            continue;
        }
        EXPECT_EQ(Snapshot(), fresh) << "no counter taken from the file";
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(Logged(log, "stats.bin")) << log[0];
        PersistentStats::Save();
        EXPECT_EQ(ReadFile(dir / "stats.bin.corrupt"), content) << "the old bytes survive";
    }
}

// Random bytes are almost never counts a play could give.
TEST_F(PersistentStatsTest, AFileOfRandomBytesIsNotTakenForCounts) {
    // The fixed seed gives the same 200 files on every run, so the result cannot change by chance.
    // Only about one random file in 256 has no negative field among its eight, and that one must
    // still pass the checks on pieces.
    std::mt19937 random(7);
    int taken = 0;
    for (int round = 0; round < 200; ++round) {
        // Exactly the right length, so the values themselves must cause the refusal.
        Bytes content(32);
        for (auto& b : content) b = static_cast<std::uint8_t>(random());
        WriteFile(statsFile(), content);
        PersistentStats::ResetAll();
        const auto fresh = Snapshot();
        PersistentStats::Load();
        taken += Snapshot() != fresh;
    }
    EXPECT_EQ(taken, 0);
}

TEST_F(PersistentStatsTest, AFolderInThePlaceOfTheFileIsReportedOnLoadAndOnSave) {
    std::filesystem::create_directory(statsFile());
    FillCounters();
    const auto before = Snapshot();

    PersistentStats::Load();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Logged(log, "stats.bin"));

    log.clear();
    // Beats the filled high score of 700, so the score must rise in memory even though the write
    // fails.
    PersistentStats::SessionScore = 900;
    PersistentStats::Save();
    EXPECT_TRUE(Logged(log, "stats.bin"));
    EXPECT_TRUE(std::filesystem::is_directory(statsFile()));
    EXPECT_TRUE(Strays(dir).empty()) << "no temporary file left behind";
    EXPECT_EQ(PersistentStats::HighScore, 900) << "kept in memory for the next save";
}

TEST_F(PersistentStatsTest, SaveMakesAMissingDataFolderAndLeavesNoTemporary) {
    // Two missing levels, so Save has to create the parent folder as well.
    const auto nested = dir / "new" / "folder";
    Engine::Application::SetDataPath(nested.string());
    FillCounters();
    PersistentStats::Save();
    EXPECT_EQ(ReadFile(nested / "stats.bin").size(), 32u);
    EXPECT_TRUE(Strays(nested).empty());
}

TEST_F(PersistentStatsTest, ADataFolderThatIsAFileFailsTheSaveWithALogLine) {
    // A regular file at the folder's path: no folder can be made there and nothing can be written
    // beneath it.
    WriteFile(dir / "plain", Bytes{1});
    Engine::Application::SetDataPath((dir / "plain").string());
    FillCounters();
    PersistentStats::Save();
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(ReadFile(dir / "plain"), Bytes{1});
}

TEST_F(PersistentStatsTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    FillCounters();
    PersistentStats::Save();
    const Bytes old = ReadFile(statsFile());

    // Both values differ from the saved ones, so a write that got through would change the bytes
    // compared below.
    PersistentStats::PizzasSpawned = 999;
    PersistentStats::SessionScore = 5000;
    // files may grow to 16 bytes only: the new file's write stops half-way
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that Save can handle.
    auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Lowers the soft limit alone; with the hard limit untouched, the process may raise it again
    // afterwards.
    limited.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    PersistentStats::Save();
    // Limit and handler apply to the whole process, so both are put back before the checks; an
    // ASSERT returning in between would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(Logged(log, "stats.bin"));
    EXPECT_EQ(ReadFile(statsFile()), old);
    EXPECT_TRUE(Strays(dir).empty()) << "no temporary file left behind";

    // the next save, with room again, stores what the failed one could not
    PersistentStats::Save();
    const Bytes now = ReadFile(statsFile());
    ASSERT_EQ(now.size(), 32u);
    EXPECT_EQ(Int32At(now, 0), 999);
    EXPECT_EQ(Int32At(now, 28), 5000);
}
