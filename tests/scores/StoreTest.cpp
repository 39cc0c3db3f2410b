// The stores themselves, on the suite's backend, with games made up (no
// replay): the board's order with equal scores, the board around a player at
// its ends, achievements stopping at their maxima, a game kept once under its
// key, and the schema's migrations.
#include <gtest/gtest.h>

#include <memory>

#include "Backend.h"
#include "scores/Migrations.h"
#include "scores/PgStore.h"
#include "scores/SqliteStore.h"

using namespace Scores;
using ScoresTest::Database;

namespace {

std::unique_ptr<Store> Open(const Database& db) {
    if (ScoresTest::OnPostgres()) return std::make_unique<PgStore>(db.address(), 2);
    return std::make_unique<SqliteStore>(db.address(), 2);
}

GameRecord MadeUp(const std::string& player, const std::string& key, std::int64_t score, std::int64_t good,
                  std::int64_t at) {
    GameRecord g;
    g.recordingId = key + "-recording";
    g.gameKey = key;
    g.playerId = player;
    g.figures.score = score;
    g.figures.good = good;
    g.recording = "bytes of " + key;
    g.submittedAt = at;
    return g;
}

const std::vector<AchievementProgress> MAXIMA{{"a", 0, 10}, {"b", 0, 25}};

}  // namespace

TEST(Store, TheBoardRanksEqualScoresByWhoMadeThemFirst) {
    Database db;
    auto store = Open(db);
    // p0..p6 with scores 50, 70, 70, 70, 30, 90, 10: the three 70s in the order they came
    const std::int64_t scores[] = {50, 70, 70, 70, 30, 90, 10};
    const std::int64_t at[] = {1, 5, 3, 4, 2, 6, 7};
    for (int i = 0; i < 7; ++i) {
        const std::string p = "p" + std::to_string(i);
        store->CreatePlayer({p, "Player " + std::to_string(i), "hash"});
        ASSERT_EQ(store->AddGame(MadeUp(p, "g" + std::to_string(i), scores[i], 0, at[i]), MAXIMA), AddResult::ACCEPTED);
    }
    const std::vector<std::string> order{"p5", "p2", "p3", "p1", "p0", "p4", "p6"};
    const auto top = store->Top(100);
    ASSERT_EQ(top.size(), order.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
        EXPECT_EQ(top[r].playerId, order[r]) << "rank " << r + 1;
        EXPECT_EQ(top[r].rank, static_cast<std::int64_t>(r) + 1);
        EXPECT_EQ(store->Best(order[r])->rank, static_cast<std::int64_t>(r) + 1);
    }
    EXPECT_EQ(store->Top(2).size(), 2u);

    // around: the middle, the top end and the bottom end, always a run of the board itself
    const struct {
        const char* player;
        int span;
        std::vector<std::string> want;
    } cases[] = {
        {"p3", 1, {"p2", "p3", "p1"}},
        {"p3", 2, {"p5", "p2", "p3", "p1", "p0"}},
        {"p5", 2, {"p5", "p2", "p3"}},
        {"p6", 2, {"p0", "p4", "p6"}},
        {"p1", 0, {"p1"}},
    };
    for (const auto& c : cases) {
        const auto around = store->Around(c.player, c.span);
        ASSERT_EQ(around.size(), c.want.size()) << c.player << " " << c.span;
        for (std::size_t i = 0; i < around.size(); ++i) {
            EXPECT_EQ(around[i].playerId, c.want[i]) << c.player << " " << c.span;
            EXPECT_EQ(around[i].rank, top[static_cast<std::size_t>(around[i].rank) - 1].rank);
            EXPECT_EQ(around[i].playerId, top[static_cast<std::size_t>(around[i].rank) - 1].playerId);
        }
    }
    store->CreatePlayer({"nobody", "No Games", "hash"});
    EXPECT_FALSE(store->Best("nobody"));
    EXPECT_TRUE(store->Around("nobody", 3).empty());
}

TEST(Store, GamesAddUpToTheAchievementsAndCountOnce) {
    Database db;
    auto store = Open(db);
    store->CreatePlayer({"ann", "Ann", "hash"});
    ASSERT_EQ(store->AddGame(MadeUp("ann", "k1", 100, 8, 1), MAXIMA), AddResult::ACCEPTED);
    ASSERT_EQ(store->AddGame(MadeUp("ann", "k2", 40, 7, 2), MAXIMA), AddResult::ACCEPTED);
    // the same game again, under its recording id or under its key
    EXPECT_EQ(store->AddGame(MadeUp("ann", "k1", 100, 8, 3), MAXIMA), AddResult::DUPLICATE);
    GameRecord dressed = MadeUp("ann", "k2", 40, 7, 4);
    dressed.recordingId = "other-bytes";
    EXPECT_EQ(store->AddGame(dressed, MAXIMA), AddResult::DUPLICATE);
    EXPECT_FALSE(store->HasRecording("other-bytes"));
    EXPECT_EQ(store->GameCount(), 2);

    const auto steps = store->Achievements("ann");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].id, "a");
    EXPECT_EQ(steps[0].steps, 10) << "8 + 7 stops at its maximum";
    EXPECT_EQ(steps[1].steps, 15);
    // the best keeps its recording; the worse game's bytes went, its row stays
    EXPECT_EQ(store->Best("ann")->score, 100);
    EXPECT_EQ(store->Recording("k1-recording"), "bytes of k1");
    EXPECT_FALSE(store->Recording("k2-recording"));
    EXPECT_TRUE(store->HasRecording("k2-recording"));
    // a better game takes the board, and the old best's bytes go
    ASSERT_EQ(store->AddGame(MadeUp("ann", "k3", 120, 0, 5), MAXIMA), AddResult::ACCEPTED);
    EXPECT_EQ(store->Best("ann")->recordingId, "k3-recording");
    EXPECT_FALSE(store->Recording("k1-recording"));
    EXPECT_EQ(store->Achievements("ann")[1].steps, 15) << "a game without right pizzas adds nothing";

    EXPECT_TRUE(store->Rename("ann", "Annabel"));
    EXPECT_FALSE(store->Rename("bob", "Bob"));
    EXPECT_EQ(store->FindPlayer("ann")->name, "Annabel");
    EXPECT_FALSE(store->FindPlayer("bob"));
}

TEST(Store, MigrationsRunOnceAndANewerSchemaIsRefused) {
    Database db;
    {
        auto store = Open(db);
        store->CreatePlayer({"ann", "Ann", "hash"});
        EXPECT_EQ(store->SchemaVersion(), LatestSchemaVersion());
    }
    // opened again: nothing applied twice, nothing lost
    {
        auto store = Open(db);
        EXPECT_EQ(store->SchemaVersion(), LatestSchemaVersion());
        EXPECT_TRUE(store->FindPlayer("ann"));
    }
    // a database that a newer service migrated further
    const std::string insert = "INSERT INTO schema_migrations (version, applied_at) VALUES (" +
                               std::to_string(LatestSchemaVersion() + 1) + ", 0)";
    if (ScoresTest::OnPostgres()) {
        ASSERT_EQ(ScoresTest::Run({"/usr/bin/psql", "-q", db.address(), "-c", insert}), 0);
    } else {
        ASSERT_EQ(ScoresTest::Run({"/usr/bin/python3", "-c",
                                   "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute(sys.argv[2]); "
                                   "c.commit()",
                                   db.address(), insert}),
                  0);
    }
    EXPECT_THROW(Open(db), StoreError);
}
