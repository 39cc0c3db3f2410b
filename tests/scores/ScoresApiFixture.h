// What the API tests share: the recorded games, a submission, a refusal
// as the client meets it, and a service on a database of the backend's kind
// for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Harness.h"

namespace ScoresTest {

inline const RecordedGame& Game(std::size_t i) { return RecordedGames().at(i); }

inline httplib::Result Submit(httplib::Client& c, const Player& p, const nlohmann::json& body) {
    return c.Post("/v1/scores", p.headers(), body.dump(), "application/json");
}

struct Refusal {
    int status;
    std::string error;
};

inline void ExpectRefused(const httplib::Result& r, const Refusal& want, const std::string& what) {
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, want.status) << what << ": " << r->body;
    const nlohmann::json body = BodyOf(r);
    EXPECT_EQ(body.value("error", ""), want.error) << what << ": " << r->body;
    EXPECT_FALSE(body.value("message", "").empty()) << what << ": an error says why";
}

}  // namespace ScoresTest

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
