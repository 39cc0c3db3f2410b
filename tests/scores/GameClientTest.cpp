// The game itself as the scores service's client: the real program, headless,
// with the service's address, plays with the built-in player; its games reach
// the shared board, and what it could not send while the service was down
// waits on disk and is delivered once the service is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Backend.h"
#include "Harness.h"

using nlohmann::json;
using namespace ScoresTest;

namespace {

// the program's figures at the end of a run, or null
json Play(const std::string& data, const std::string& server, std::uint32_t seed, int seconds) {
    std::string out;
    if (Run({GameProgram(), "--headless", "--autoplay", "--seed", std::to_string(seed), "--seconds",
             std::to_string(seconds), "--summary", "--data-dir", data, "--games-server", server},
            &out) != 0)
        return nullptr;
    return json::parse(out, nullptr, false);
}

json Settings(const std::string& data) {
    std::ifstream in(data + "/settings.json");
    return json::parse(in, nullptr, false);
}

std::size_t Queued(const std::string& data) {
    std::size_t n = 0;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(data + "/scores-queue", error))
        if (e.path().extension() == ".brec") ++n;
    return n;
}

// the board's entry of the player the data folder signed in as, or null
json EntryOf(httplib::Client& c, const std::string& data) {
    const std::string id = Settings(data).value("MQ_GPG_PLAYER_ID", "");
    const json board = BodyOf(c.Get("/v1/leaderboard"));
    for (const json& e : board["entries"])
        if (e["player_id"] == id) return e;
    return nullptr;
}

// Starts the game briefly until its queue is empty (at most a few times): each
// start sends what waits, and each quit gives a submission in flight a moment.
// A submission whose answer the quit cut short was still taken by the service,
// and the next start hears that it is there. The queue's files left.
std::size_t DeliverQueue(const std::string& data, const std::string& server) {
    for (int start = 0; start < 6 && Queued(data) > 0; ++start) Play(data, server, 1, 5);
    return Queued(data);
}

// Plays until a game over has made a score (the first seeds whose run ends
// one); the figures of that run, or null. Signed in to a service, a run is not
// the same as without: the sign-in's answer comes when the network brings it.
json PlayUntilAGameIsOver(const std::string& data, const std::string& server) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        json figures = Play(data, server, seed, 900);
        if (figures.is_object() && figures.value("high_score", 0) > 0) return figures;
    }
    return nullptr;
}

}  // namespace

TEST(GameClient, HeadlessGamesWithTheServiceReachTheSharedBoard) {
    Database db;
    ServiceProcess service(db.address());
    ASSERT_TRUE(service.ok()) << service.Log();
    auto client = service.Client();

    TempFolder data("brascotto-client");
    const json figures = PlayUntilAGameIsOver(data.path(), service.url());
    ASSERT_TRUE(figures.is_object()) << "no game ended";
    const json settings = Settings(data.path());
    EXPECT_EQ(settings.value("MQ_GPG_SERVER", ""), service.url());
    EXPECT_EQ(settings.value("MQ_GPG_PLAYER_SECRET", "").size(), 64u) << "the account's secret is kept";
    EXPECT_EQ(DeliverQueue(data.path(), service.url()), 0u) << "nothing left to send";
    // the game over's score is on the board, proved by its replay; the game's high score is it
    const json entry = EntryOf(*client, data.path());
    ASSERT_TRUE(entry.is_object()) << service.Log();
    EXPECT_GT(entry["score"].get<std::int64_t>(), 0);
    EXPECT_EQ(entry["score"], figures["high_score"]) << "the statistics file's high score is the board's";
    // the local record shows what the service counted
    std::ifstream record(data.path() + "/games_services.json");
    const json kept = json::parse(record, nullptr, false);
    EXPECT_EQ(kept["leaderboards"].begin().value(), entry["score"]);
    // and the board it last fetched, for the screens offline
    std::ifstream cached(data.path() + "/scores_board.json");
    const json board = json::parse(cached, nullptr, false);
    ASSERT_TRUE(board.is_object());
    EXPECT_EQ(board["rank"], 1);
    EXPECT_EQ(board["board"]["entries"][0]["player_id"], entry["player_id"]);
}

TEST(GameClient, GamesPlayedWhileTheServiceIsDownAreDeliveredWhenItIsBack) {
    Database db;
    TempFolder data("brascotto-client");
    std::string firstUrl;
    {
        // a first start signs in and makes the account
        ServiceProcess service(db.address());
        ASSERT_TRUE(service.ok()) << service.Log();
        firstUrl = service.url();
        ASSERT_TRUE(Play(data.path(), firstUrl, 1, 5).is_object());
        ASSERT_FALSE(Settings(data.path()).value("MQ_GPG_PLAYER_ID", "").empty());
        service.Kill();
    }
    // the service is gone: the game plays on, signed in with its account, and keeps the game over
    const json offline = PlayUntilAGameIsOver(data.path(), firstUrl);
    ASSERT_TRUE(offline.is_object()) << "no game ended";
    const std::size_t waiting = Queued(data.path());
    EXPECT_GE(waiting, 1u) << "the game over waits on disk";
    // a start signs in and reports the best again, with the recording that waits: not queued twice
    ASSERT_TRUE(Play(data.path(), firstUrl, 1, 5).is_object());
    EXPECT_EQ(Queued(data.path()), waiting);

    // back, on another port: the next start sends what waited
    ServiceProcess back(db.address());
    ASSERT_TRUE(back.ok()) << back.Log();
    auto client = back.Client();
    EXPECT_EQ(DeliverQueue(data.path(), back.url()), 0u) << back.Log();
    const json entry = EntryOf(*client, data.path());
    ASSERT_TRUE(entry.is_object()) << back.Log();
    EXPECT_EQ(entry["score"], offline["high_score"]);
}

// A service named again, as a page names its own at every visit, leaves a
// player's sign-out as it is; a service newly named signs in to it again.
TEST(GameClient, TheSameServiceNamedAgainKeepsThePlayersSignOut) {
    TempFolder data("brascotto-client");
    const std::string nobody = "http://127.0.0.1:9";
    ASSERT_TRUE(Play(data.path(), nobody, 1, 1).is_object());
    EXPECT_EQ(Settings(data.path()).value("MQ_GPG_AUTO_LOGIN", 0), 1) << "named first: signed in automatically";
    // the player signs out, which the settings keep so
    json signedOut = Settings(data.path());
    signedOut["MQ_GPG_AUTO_LOGIN"] = 0;
    std::ofstream(data.path() + "/settings.json") << signedOut.dump();
    ASSERT_TRUE(Play(data.path(), nobody, 1, 1).is_object());
    EXPECT_EQ(Settings(data.path()).value("MQ_GPG_AUTO_LOGIN", -1), 0) << "the same service again";
    ASSERT_TRUE(Play(data.path(), "http://127.0.0.1:10", 1, 1).is_object());
    const json other = Settings(data.path());
    EXPECT_EQ(other.value("MQ_GPG_SERVER", ""), "http://127.0.0.1:10");
    EXPECT_EQ(other.value("MQ_GPG_AUTO_LOGIN", 0), 1) << "another service";
}

// An account is only ever sent to the service that made it: naming another
// puts it aside, naming the first again takes it back.
TEST(GameClient, AnAccountStaysWithTheServiceThatMadeIt) {
    TempFolder data("brascotto-client");
    const std::string first = "http://127.0.0.1:9", second = "http://127.0.0.1:10";
    std::ofstream(data.path() + "/settings.json")
        << json{{"MQ_GPG_SERVER", first}, {"MQ_GPG_PLAYER_ID", "0123abcd"}, {"MQ_GPG_PLAYER_SECRET", "5ec12e7"}}.dump();
    ASSERT_TRUE(Play(data.path(), second, 1, 1).is_object());
    const json elsewhere = Settings(data.path());
    EXPECT_FALSE(elsewhere.contains("MQ_GPG_PLAYER_ID")) << elsewhere.dump();
    EXPECT_FALSE(elsewhere.contains("MQ_GPG_PLAYER_SECRET")) << "another service never sees the first's secret";
    ASSERT_TRUE(Play(data.path(), first, 1, 1).is_object());
    const json back = Settings(data.path());
    EXPECT_EQ(back.value("MQ_GPG_PLAYER_ID", ""), "0123abcd") << back.dump();
    EXPECT_EQ(back.value("MQ_GPG_PLAYER_SECRET", ""), "5ec12e7");
    ASSERT_TRUE(Play(data.path(), "none", 1, 1).is_object());
    ASSERT_TRUE(Play(data.path(), first, 1, 1).is_object());
    EXPECT_EQ(Settings(data.path()).value("MQ_GPG_PLAYER_ID", ""), "0123abcd") << "kept through the local client too";
}
