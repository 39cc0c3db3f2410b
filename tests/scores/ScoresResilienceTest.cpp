// The scores service when things go wrong around it: a replay over its
// budget or failing, a crash in the middle of submissions, two services on one
// database, and the board read from a replica.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include "ScoresApiFixture.h"

using nlohmann::json;
using namespace ScoresTest;

// Replays that take too long, die or print nonsense: the game stands in for a
// program that does each; the client hears a reason and nothing of the inside.
TEST_F(ScoresApi, ReplaysOverBudgetOrFailingAreAnsweredWithoutInternals) {
    TempFolder folder("brascotto-fake-games");
    const auto fake = [&](const std::string& name, const std::string& body) {
        const std::string path = folder.path() + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path;
    };
    const struct {
        std::string game;
        std::vector<std::string> options;
        Refusal want;
        std::string reason;
    } cases[] = {
        {fake("slow", "sleep 30"), {"--replay-wall-seconds", "1"}, {422, "over_budget"}, ""},
        {fake("spin", "while :; do :; done"), {"--replay-cpu-seconds", "1"}, {422, "over_budget"}, ""},
        {fake("refuses", "echo 'brascotto: --replay: the recording is truncated' >&2; exit 3"),
         {},
         {422, "bad_recording"},
         "the recording is truncated"},
        {fake("crashes", "kill -SEGV $$"), {}, {500, "internal"}, ""},
        {fake("babbles", "echo 'secret internals /var/lib/x'"), {}, {500, "internal"}, ""},
    };
    for (const auto& c : cases) {
        Database own;
        std::vector<std::string> options{"--game", c.game};
        options.insert(options.end(), c.options.begin(), c.options.end());
        ServiceProcess s(own.address(), options);
        ASSERT_TRUE(s.ok()) << s.Log();
        auto http = s.Client();
        const auto p = SignIn(*http, "Ann");
        ASSERT_TRUE(p);
        const auto r = Submit(*http, *p, Submission(Game(0), Game(0).score()));
        ExpectRefused(r, c.want, c.game);
        if (!c.reason.empty()) {
            EXPECT_NE(r->body.find(c.reason), std::string::npos) << r->body;
        }
        EXPECT_EQ(r->body.find(folder.path()), std::string::npos) << "a path of the service's machine: " << r->body;
        EXPECT_EQ(r->body.find("internals"), std::string::npos) << r->body;
    }
}

// The service is killed while players submit; what it accepted is all there
// after the restart, and what it never answered goes again and is taken once.
TEST_F(ScoresApi, AKilledServiceLosesNoAcceptedScore) {
    service = std::make_unique<ServiceProcess>(db.address(), std::vector<std::string>{"--keep-every-recording"});
    ASSERT_TRUE(service->ok()) << service->Log();
    client = service->Client();
    std::vector<const RecordedGame*> games;
    for (const RecordedGame& g : IdleGames()) games.push_back(&g);
    ASSERT_EQ(games.size(), IDLE_GAMES);
    std::vector<Player> players{NewPlayer("Ann"), NewPlayer("Bob"), NewPlayer("Cid")};

    std::set<std::string> accepted;
    std::vector<std::size_t> unanswered;
    std::atomic<int> answers{0};
    std::mutex mutex;
    std::vector<std::thread> submitters;
    for (std::size_t t = 0; t < players.size(); ++t) {
        submitters.emplace_back([&, t] {
            auto c = service->Client();
            c->set_read_timeout(30, 0);
            for (std::size_t i = t; i < games.size(); i += players.size()) {
                const auto r = Submit(*c, players[t], Submission(*games[i], 0));
                std::lock_guard lock(mutex);
                if (r && r->status == 201)
                    accepted.insert(BodyOf(r)["recording_id"].get<std::string>());
                else
                    unanswered.push_back(i);
                ++answers;
            }
        });
    }
    while (answers < 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    service->Kill();
    // (every recording kept, so that each accepted one can be fetched after the restart)
    for (std::thread& t : submitters) t.join();
    ASSERT_GE(accepted.size(), 3u);

    service = std::make_unique<ServiceProcess>(db.address(), std::vector<std::string>{"--keep-every-recording"});
    ASSERT_TRUE(service->ok()) << service->Log();
    client = service->Client();
    for (const std::string& id : accepted) EXPECT_EQ(client->Get("/v1/recordings/" + id)->status, 200) << id;
    // the rest again, as the game's queue sends them: taken now, or already taken before the kill
    for (std::size_t i : unanswered) {
        const auto r = Submit(*client, players[i % players.size()], Submission(*games[i], 0));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->status == 201 || r->status == 409) << r->body;
    }
    EXPECT_EQ(BodyOf(client->Get("/v1/leaderboard"))["entries"].size(), players.size());
    for (const RecordedGame* g : games) {
        const auto again = Submit(*client, players[0], Submission(*g, 0));
        EXPECT_EQ(again->status, 409) << "every game was kept exactly once";
    }
}

// Two services on one database answer with one board: neither keeps state of its own.
TEST_F(ScoresApi, TwoServicesOnOneDatabaseServeOneBoard) {
    ServiceProcess second(db.address());
    ASSERT_TRUE(second.ok()) << second.Log();
    auto other = second.Client();
    std::vector<Player> players;
    for (std::size_t i = 0; i < RECORDED_GAMES; ++i) {
        httplib::Client& via = i % 2 == 0 ? *client : *other;
        players.push_back(SignIn(via, "Player " + std::to_string(i)).value());
        // signed in on one, submitting on the other
        httplib::Client& to = i % 2 == 0 ? *other : *client;
        const auto r = Submit(to, players[i], Submission(Game(i), Game(i).score()));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 201) << r->body;
    }
    ExpectRefused(Submit(*other, players[0], Submission(Game(0), Game(0).score())), {409, "duplicate"},
                  "a game taken by the other service");
    const json a = BodyOf(client->Get("/v1/leaderboard"));
    const json b = BodyOf(other->Get("/v1/leaderboard"));
    EXPECT_EQ(a["entries"].size(), RECORDED_GAMES);
    EXPECT_EQ(a, b);
    EXPECT_EQ(BodyOf(client->Get("/v1/players/me", players[1].headers())),
              BodyOf(other->Get("/v1/players/me", players[1].headers())));
}

// On PostgreSQL with a streaming replica: the public board is read from the
// replica, and reaches it; what a player sees of their own at once comes from
// the primary.
TEST_F(ScoresApi, TheBoardCanBeReadFromAReplica) {
    if (!OnPostgres()) GTEST_SKIP() << "a replica is PostgreSQL's";
    const std::string replica = db.replica();
    ASSERT_FALSE(replica.empty()) << "the cluster's replica did not start";
    ServiceProcess split(db.address(), {"--db-read", replica});
    ASSERT_TRUE(split.ok()) << split.Log();
    auto c = split.Client();
    const auto p = SignIn(*c, "Ann");
    ASSERT_TRUE(p);
    const auto r = Submit(*c, *p, Submission(Game(0), Game(0).score()));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201) << r->body;
    EXPECT_EQ(BodyOf(r)["best"]["score"], Game(0).score()) << "the answer reads the primary";
    EXPECT_EQ(BodyOf(c->Get("/v1/players/me", p->headers()))["best"]["score"], Game(0).score());
    // the replica catches up within its replication delay
    json board;
    for (int i = 0; i < 300 && (board = BodyOf(c->Get("/v1/leaderboard")))["entries"].empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(board["entries"].size(), 1u);
    EXPECT_EQ(board["entries"][0]["score"], Game(0).score());
    EXPECT_EQ(c->Get("/v1/recordings/" + board["entries"][0]["recording_id"].get<std::string>())->body, Game(0).bytes);
}
