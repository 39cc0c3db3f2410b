/*
 * Checks that the difficulty table always yields usable pizza counts, whatever index or data it is
 * given. Make fills the table before the manager wakes, since waking is when an empty table is
 * reported and bad counts are mended. LogLines collects the reports, so it is constructed before
 * the scene in each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "rules/DifficultyManager.h"

using Brascotto::DifficultyManager;

namespace {

// The sink holds this object's address, so it must be neither copied nor moved while installed.
// The destructor removes the sink before lines is destroyed; declared ahead of the scene, it also
// outlives anything the scene logs while closing.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        Engine::Log::SetQuiet(true);
        Engine::Log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogLines() {
        Engine::Log::SetSink(nullptr);
        Engine::Log::SetQuiet(false);
    }
};

DifficultyManager::Difficulty Entry(int least, int most) {
    DifficultyManager::Difficulty d;
    d.MinPizzas.fill(least);
    d.MaxPizzas.fill(most);
    return d;
}

// The returned reference belongs to the scene and is valid only as long as the scene lives.
DifficultyManager& Make(Engine::Scene& scene, std::vector<DifficultyManager::Difficulty> set) {
    scene.BeginBuild();
    auto& m = scene.CreateObject("Difficulty").AddComponent<DifficultyManager>();
    m.DifficultySet = std::move(set);
    scene.EndBuild();
    return m;
}

}  // namespace

// past the end or negative: the last entry, the hardest
TEST(DifficultyManager, AnIndexOutsideTheTableReadsTheLastEntry) {
    LogLines log;
    Engine::Scene scene;
    auto& m = Make(scene, {Entry(1, 1), Entry(2, 3), Entry(4, 6)});
    struct Case {
        int index;
        int most;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 3}, Case{2, 6}, Case{3, 6}, Case{100, 6}, Case{-1, 6}, Case{-100, 6}}) {
        SCOPED_TRACE(c.index);
        // GetDifficulty gives the upper counts: index 1 has the range 2 to 3 and must read 3.
        EXPECT_EQ(m.GetDifficulty(c.index)[0], c.most);
        EXPECT_EQ(m.Entry(c.index).MaxPizzas[8], c.most);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(DifficultyManager, AnEmptyTableIsReportedAndReadsOnePizzaForEveryCut) {
    LogLines log;
    Engine::Scene scene;
    auto& m = Make(scene, {});
    // The fallback of one pizza is not added to the table, which still counts as empty.
    EXPECT_FALSE(m.HasEntries());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no difficulty entries"), std::string::npos);
    for (int index : {-1, 0, 5}) {
        const DifficultyManager::Difficulty& d = m.Entry(index);
        for (int c = 0; c < DifficultyManager::Configurations; ++c) {
            EXPECT_EQ(d.MinPizzas[static_cast<std::size_t>(c)], 1);
            EXPECT_EQ(d.MaxPizzas[static_cast<std::size_t>(c)], 1);
        }
    }
}

TEST(DifficultyManager, NegativeAndReversedCountsAreReportedAndMendedOnWaking) {
    LogLines log;
    Engine::Scene scene;
    DifficultyManager::Difficulty bad = Entry(2, 4);
    bad.MinPizzas[3] = -2;
    bad.MaxPizzas[3] = -5;
    bad.MaxPizzas[5] = 1;
    auto& m = Make(scene, {bad});
    // One report per mended cut, not per value: cut 3 has two negative counts but gives one line,
    // and cut 5 gives the other.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(m.Entry(0).MinPizzas[3], 0);
    EXPECT_EQ(m.Entry(0).MaxPizzas[3], 0);
    EXPECT_EQ(m.Entry(0).MinPizzas[5], 2);
    // A maximum below its minimum is raised to it: 2 to 1 becomes 2 to 2.
    EXPECT_EQ(m.Entry(0).MaxPizzas[5], 2);
    EXPECT_EQ(m.Entry(0).MaxPizzas[4], 4) << "good counts are kept";
}
