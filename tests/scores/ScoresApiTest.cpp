// The scores service through its HTTP API, as the game and its players meet
// it: sign-in and names, verified games on the board, every kind of forged or
// repeated submission refused, the limits, and pages of other sites.
#include <gtest/gtest.h>

#include <fstream>

#include "ScoresApiFixture.h"

using nlohmann::json;
using namespace ScoresTest;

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
