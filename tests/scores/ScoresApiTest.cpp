// The scores service through its HTTP API, as the game and its players meet
// it: sign-in and names, verified games on the board, every kind of forged or
// repeated submission refused, the limits, a replay over its budget, a crash in
// the middle of submissions, and two services on one database.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include "Backend.h"
#include "Harness.h"

using nlohmann::json;
using namespace ScoresTest;

namespace {

const RecordedGame& Game(std::size_t i) { return RecordedGames().at(i); }

httplib::Result Submit(httplib::Client& c, const Player& p, const json& body) {
    return c.Post("/v1/scores", p.headers(), body.dump(), "application/json");
}

struct Refusal {
    int status;
    std::string error;
};

void ExpectRefused(const httplib::Result& r, const Refusal& want, const std::string& what) {
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, want.status) << what << ": " << r->body;
    const json body = BodyOf(r);
    EXPECT_EQ(body.value("error", ""), want.error) << what << ": " << r->body;
    EXPECT_FALSE(body.value("message", "").empty()) << what << ": an error says why";
}

}  // namespace

class ScoresApi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RecordedGames().size(), RECORDED_GAMES) << "the built-in player lost no game in time";
        ASSERT_FALSE(db.address().empty());
        // the suite submits many games in a row; the limit on them has a test of its own
        service = std::make_unique<ServiceProcess>(db.address(), std::vector<std::string>{"--submit-rate", "0"});
        ASSERT_TRUE(service->ok()) << service->Log();
        client = service->Client();
    }

    Player NewPlayer(const std::string& name) {
        auto p = SignIn(*client, name);
        EXPECT_TRUE(p) << name;
        return p.value_or(Player{});
    }

    Database db;
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ScoresApi, PlayersSignInAnonymouslyUnderACheckedName) {
    // each name as it is written in the request's JSON: by hand, since one is not UTF-8
    const struct {
        std::string name;
        int status;
    } names[] = {
        {"Ann", 201},    {"Giulietta_1990", 201},      {"Пицца", 201}, {"比萨饼大师", 201},
        {"Al", 400},     {"A name far too long", 400}, {" Ann", 400},  {"Ann ", 400},
        {"An\\nn", 400}, {"\xff\xfe\xfd", 400},        {"", 400},
    };
    for (const auto& n : names) {
        const auto r = client->Post("/v1/players", "{\"name\": \"" + n.name + "\"}", "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, n.status) << n.name << ": " << r->body;
    }
    for (const char* body : {"{}", "not json", "[1]", R"({"name": 7})"}) {
        const auto r = client->Post("/v1/players", body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
    }

    const Player ann = NewPlayer("Ann");
    EXPECT_EQ(ann.id.size(), 32u);
    EXPECT_EQ(ann.secret.size(), 64u) << "a 256-bit secret, in hex";
    const auto me = client->Get("/v1/players/me", ann.headers());
    ASSERT_TRUE(me);
    ASSERT_EQ(me->status, 200) << me->body;
    EXPECT_EQ(BodyOf(me)["name"], "Ann");
    EXPECT_TRUE(BodyOf(me)["best"].is_null());
    EXPECT_EQ(BodyOf(me)["achievements"].size(), 5u);

    // a wrong or missing secret, another's id, a malformed header: not signed in
    Player wrong = ann;
    wrong.secret[0] = wrong.secret[0] == '0' ? '1' : '0';
    Player unknown = ann;
    unknown.id[0] = unknown.id[0] == '0' ? '1' : '0';
    for (const httplib::Headers& h : {wrong.headers(), unknown.headers(), httplib::Headers{},
                                      httplib::Headers{{"Authorization", "Bearer " + ann.id}},
                                      httplib::Headers{{"Authorization", ann.id + "." + ann.secret}}}) {
        const auto r = client->Get("/v1/players/me", h);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401);
        EXPECT_EQ(BodyOf(r)["error"], "unauthorized");
    }

    const auto renamed =
        client->Put("/v1/players/me/name", ann.headers(), json{{"name", "Annabel"}}.dump(), "application/json");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->status, 200);
    const auto refused =
        client->Put("/v1/players/me/name", ann.headers(), json{{"name", "A"}}.dump(), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(BodyOf(client->Get("/v1/players/me", ann.headers()))["name"], "Annabel");
    // the secret was never written in the log
    EXPECT_EQ(service->Log().find(ann.secret), std::string::npos);
}

TEST_F(ScoresApi, VerifiedGamesMakeTheBoardWithTheirRecordings) {
    std::vector<Player> players;
    for (std::size_t i = 0; i < RECORDED_GAMES; ++i) {
        players.push_back(NewPlayer("Player " + std::to_string(i)));
        const auto r = Submit(*client, players[i], Submission(Game(i), Game(i).score()));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 201) << r->body;
        EXPECT_EQ(BodyOf(r)["score"], Game(i).score());
    }

    const json board = BodyOf(client->Get("/v1/leaderboard"));
    ASSERT_EQ(board["entries"].size(), RECORDED_GAMES);
    std::vector<std::int64_t> scores;
    for (std::size_t i = 0; i < RECORDED_GAMES; ++i) scores.push_back(Game(i).score());
    std::sort(scores.rbegin(), scores.rend());
    for (std::size_t r = 0; r < RECORDED_GAMES; ++r) {
        const json& e = board["entries"][r];
        EXPECT_EQ(e["rank"], r + 1);
        EXPECT_EQ(e["score"], scores[r]);
        // each best game can be fetched and played back: the very bytes submitted
        const auto rec = client->Get("/v1/recordings/" + e["recording_id"].get<std::string>());
        ASSERT_TRUE(rec);
        ASSERT_EQ(rec->status, 200);
        bool found = false;
        for (std::size_t i = 0; i < RECORDED_GAMES; ++i) found = found || rec->body == Game(i).bytes;
        EXPECT_TRUE(found) << "rank " << r + 1;
    }
    EXPECT_EQ(BodyOf(client->Get("/v1/leaderboard?limit=1"))["entries"].size(), 1u);
    EXPECT_EQ(client->Get("/v1/recordings/" + std::string(64, '0'))->status, 404);

    // each player's best, rank and the board around them agree with the top
    for (std::size_t i = 0; i < RECORDED_GAMES; ++i) {
        const json me = BodyOf(client->Get("/v1/players/me", players[i].headers()));
        EXPECT_EQ(me["best"]["score"], Game(i).score());
        const std::int64_t rank = me["best"]["rank"];
        EXPECT_EQ(board["entries"][rank - 1]["player_id"], players[i].id);
        const json around = BodyOf(client->Get("/v1/leaderboard/around?span=1", players[i].headers()));
        EXPECT_EQ(around["rank"], rank);
        for (const json& e : around["entries"]) EXPECT_EQ(board["entries"][e["rank"].get<int>() - 1], e);
        EXPECT_EQ(around["entries"].size(), rank == 1 || rank == static_cast<std::int64_t>(RECORDED_GAMES) ? 2u : 3u);
        // the achievements count the verified game's right pizzas, each up to its maximum
        for (const json& a : me["achievements"])
            EXPECT_EQ(a["steps"], std::min<std::int64_t>(Game(i).good(), a["max"])) << a;
    }

    // a second, worse game keeps the best but adds to the achievements
    const Player& first = players[0];
    const RecordedGame& idle = IdleGames().at(0);
    const auto r = Submit(*client, first, Submission(idle, idle.score()));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201) << r->body;
    const json me = BodyOf(client->Get("/v1/players/me", first.headers()));
    EXPECT_EQ(me["best"]["score"], Game(0).score());
    EXPECT_EQ(me["achievements"][0]["steps"], std::min<std::int64_t>(Game(0).good() + idle.good(), 500));
    // only the best games' recordings are kept: the worse one's bytes went, its row stays
    EXPECT_EQ(client->Get("/v1/recordings/" + BodyOf(r)["recording_id"].get<std::string>())->status, 404);
    EXPECT_EQ(client->Get("/v1/recordings/" + me["best"]["recording_id"].get<std::string>())->status, 200);
    ExpectRefused(Submit(*client, first, Submission(idle, idle.score())), {409, "duplicate"}, "the worse game again");
}

TEST_F(ScoresApi, ForgedRepeatedAndOversizedSubmissionsAreRefused) {
    const Player ann = NewPlayer("Ann");
    const Player bob = NewPlayer("Bob");
    const RecordedGame& game = Game(0);

    std::string flipped = game.bytes;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    RecordedGame forged{flipped, game.summary};
    RecordedGame cut{game.bytes.substr(0, game.bytes.size() / 2), game.summary};
    RecordedGame garbage{std::string(3000, 'x'), game.summary};
    json notBase64 = Submission(game, game.score());
    notBase64["recording"] = "not base64!";
    json noScore = Submission(game, game.score());
    noScore.erase("score");
    json wrongGood = Submission(game, game.score());
    wrongGood["good"] = game.good() + 5;

    const struct {
        const char* what;
        json body;
        Refusal want;
    } cases[] = {
        {"a forged score", Submission(game, game.score() + 10), {422, "score_mismatch"}},
        {"a forged count of right pizzas", wrongGood, {422, "score_mismatch"}},
        {"a forged recording", Submission(forged, game.score()), {422, "bad_recording"}},
        {"a recording cut short", Submission(cut, game.score()), {422, "bad_recording"}},
        {"no recording at all", Submission(garbage, game.score()), {422, "bad_recording"}},
        {"a recording not in base64", notBase64, {400, "bad_recording"}},
        {"no claimed score", noScore, {400, "bad_request"}},
    };
    for (const auto& c : cases) {
        const auto r = Submit(*client, ann, c.body);
        ExpectRefused(r, c.want, c.what);
        // the game's reason, without the service's own paths
        if (r) {
            EXPECT_EQ(r->body.find("brascotto-replay"), std::string::npos) << c.what << ": " << r->body;
        }
    }
    EXPECT_EQ(BodyOf(client->Get("/v1/leaderboard"))["entries"].size(), 0u) << "nothing refused reached the board";

    // the real game is taken once; the same game again, by anyone, is a replay
    const auto accepted = Submit(*client, ann, Submission(game, game.score()));
    ASSERT_TRUE(accepted);
    ASSERT_EQ(accepted->status, 201) << accepted->body;
    ExpectRefused(Submit(*client, ann, Submission(game, game.score())), {409, "duplicate"}, "the same game again");
    ExpectRefused(Submit(*client, bob, Submission(game, game.score())), {409, "duplicate"},
                  "another player's downloaded game");
    EXPECT_EQ(BodyOf(client->Get("/v1/leaderboard"))["entries"].size(), 1u);

    // a game still in play when its recording ends proves no score
    TempFolder folder("brascotto-unfinished");
    const std::string file = folder.path() + "/session.brec";
    ASSERT_EQ(ScoresTest::Run({GameProgram(), "--headless", "--autoplay", "--seed", "9", "--seconds", "30",
                               "--data-dir", folder.path(), "--record", file}),
              0);
    std::ifstream in(file, std::ios::binary);
    RecordedGame unfinished{std::string(std::istreambuf_iterator<char>(in), {}), json::object()};
    ASSERT_FALSE(unfinished.bytes.empty());
    ExpectRefused(Submit(*client, ann, Submission(unfinished, 0)), {422, "unfinished_game"}, "an unfinished game");

    // a request larger than the service takes is refused before it is read whole
    const std::string huge(7 * 1024 * 1024, 'A');
    const auto big =
        client->Post("/v1/scores", ann.headers(), "{\"score\":1,\"recording\":\"" + huge + "\"}", "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_EQ(BodyOf(big).value("error", ""), "too_large");
    // unsigned submissions are not looked at
    ExpectRefused(client->Post("/v1/scores", Submission(game, game.score()).dump(), "application/json"),
                  {401, "unauthorized"}, "an unsigned submission");
}

TEST_F(ScoresApi, RatesPerAddressAndPerPlayerAreLimited) {
    Database own;
    ServiceProcess limited(own.address(), {"--address-rate", "0.5", "--address-burst", "4", "--player-rate", "0.5",
                                           "--player-burst", "2"});
    ASSERT_TRUE(limited.ok()) << limited.Log();
    auto c = limited.Client();
    const auto p = SignIn(*c, "Ann");
    ASSERT_TRUE(p);
    int ok = 0, limitedCount = 0;
    for (int i = 0; i < 3; ++i) {
        const auto r = c->Get("/v1/players/me", p->headers());
        ASSERT_TRUE(r);
        if (r->status == 200) ++ok;
        if (r->status == 429) {
            ++limitedCount;
            EXPECT_TRUE(r->has_header("Retry-After"));
            EXPECT_EQ(BodyOf(r)["error"], "rate_limited");
        }
    }
    EXPECT_EQ(ok, 2) << "the player's burst";
    EXPECT_EQ(limitedCount, 1);
    const auto r = c->Get("/v1/leaderboard");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429) << "the address's burst of 4 is spent";

    // games submitted are counted apart: each costs a replay
    Database other;
    ServiceProcess strict(other.address(), {"--submit-rate", "0.01", "--submit-burst", "1"});
    ASSERT_TRUE(strict.ok()) << strict.Log();
    auto s = strict.Client();
    const auto ann = SignIn(*s, "Ann");
    ASSERT_TRUE(ann);
    const auto first =
        s->Post("/v1/scores", ann->headers(), Submission(IdleGames().at(0), 0).dump(), "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201) << first->body;
    const auto second =
        s->Post("/v1/scores", ann->headers(), Submission(IdleGames().at(1), 0).dump(), "application/json");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 429) << second->body;
    EXPECT_EQ(BodyOf(second)["error"], "rate_limited");
    EXPECT_EQ(s->Get("/v1/players/me", ann->headers())->status, 200) << "reads are not held back";
}

// A web page of an allowed origin may call the API from a browser, and reads
// its errors too; other origins, and every origin by default, are not told
// they may. No answer lets a browser send credentials of its own.
TEST_F(ScoresApi, PagesOfAnAllowedOriginMayCallItAndNoOthers) {
    Database own;
    // as an operator may write them: the service takes them as a browser sends them
    ServiceProcess withPages(own.address(),
                             {"--allow-origin", "https://Play.Example/", "--allow-origin", "http://127.0.0.1:8080"});
    ASSERT_TRUE(withPages.ok()) << withPages.Log();
    Database anyOwn;
    ServiceProcess anyPage(anyOwn.address(), {"--allow-origin", "*"});
    ASSERT_TRUE(anyPage.ok()) << anyPage.Log();
    const struct {
        const char* what;
        const ServiceProcess* service;
        const char* origin;
        // the Access-Control-Allow-Origin its answers carry, empty for none
        const char* allowed;
    } cases[] = {
        {"an allowed origin", &withPages, "https://play.example", "https://play.example"},
        {"another allowed origin", &withPages, "http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"another site", &withPages, "https://elsewhere.example", ""},
        {"the allowed host over plain http", &withPages, "http://play.example", ""},
        {"the allowed host on another port", &withPages, "https://play.example:8443", ""},
        {"a host that ends like the allowed one", &withPages, "https://evilplay.example", ""},
        {"a sandboxed page", &withPages, "null", ""},
        {"a page, with no origin allowed", service.get(), "https://play.example", ""},
        {"any page, all allowed", &anyPage, "https://elsewhere.example", "*"},
    };
    for (const auto& c : cases) {
        auto http = c.service->Client();
        const httplib::Headers page{{"Origin", c.origin},
                                    {"Access-Control-Request-Method", "POST"},
                                    {"Access-Control-Request-Headers", "authorization, content-type"}};
        const auto preflight = http->Options("/v1/scores", page);
        ASSERT_TRUE(preflight) << c.what;
        const bool allowed = c.allowed[0] != '\0';
        EXPECT_EQ(preflight->status, allowed ? 204 : 403) << c.what;
        if (allowed) {
            EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
                      std::string::npos)
                << c.what;
            EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos)
                << c.what;
        }
        // a preflight, an answer, an error the page must read (who it is): all say the same
        const auto says = [&](const httplib::Result& r, const char* which) {
            ASSERT_TRUE(r) << c.what << ": " << which;
            EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.allowed) << c.what << ": " << which;
            EXPECT_FALSE(r->has_header("Access-Control-Allow-Credentials")) << c.what << ": " << which;
        };
        says(preflight, "the preflight");
        says(http->Get("/v1/leaderboard", page), "the board");
        says(http->Get("/v1/players/me", page), "an unsigned request's 401");
    }
    // what is not an origin stops the service at its start, with the reason
    for (const char* notAnOrigin : {"https://play.example/game", "play.example", "https://user@play.example",
                                    "https://play.example?x=1", "ftp://play.example", "https://"}) {
        std::string out;
        EXPECT_EQ(ScoresTest::Run(
                      {ServiceProgram(), "--db", own.address(), "--port", "0", "--allow-origin", notAnOrigin}, &out),
                  2)
            << notAnOrigin << ": " << out;
    }
}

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
