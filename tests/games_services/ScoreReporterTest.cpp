/*
 * Checks the static ScoreReporter against a RecordingClient, which answers sign-ins when told to
 * and writes down what it is sent. A report compares the lifetime PizzasSlicedGood with the steps
 * stored in the settings for each achievement, sends the difference and stores the count, capped
 * at the achievement's maximum. The tests therefore look at both sides, the amounts sent and the
 * steps stored. A successful sign-in makes such a report by itself, and Engine::Settings::Load()
 * plays the part of a restart by reading the store back from disk.
 */
#include <gtest/gtest.h>

#include <array>

#include "ServicesFixture.h"
#include "games_services/GPGSIds.h"

using namespace ServicesTest;
using Brascotto::PersistentStats;
using ACH = Brascotto::ScoreReporter::ACHIEVEMENTS;
using Sent = RecordingClient::Sent;

namespace {

// The order must follow the ACHIEVEMENTS numbers, because the tests cast an index to ACH and look
// up the same index here.
const std::array<std::string, 5> kIds{GPGSIds::achievement_delivery_boy, GPGSIds::achievement_dough_roller,
                                      GPGSIds::achievement_chefs_assistant, GPGSIds::achievement_chef,
                                      GPGSIds::achievement_master_chef};

class ScoreReporterTest : public ServicesFixture {
protected:
    // Registers itself when the fixture is constructed, which is before SetUp, so the resets in
    // SetUp have to leave a registered client in place.
    std::unique_ptr<RecordingClient> client = std::make_unique<RecordingClient>();

    // The successful answer also triggers the catch-up report, so statistics set before this call
    // show up in the client's lists. `answers` is emptied so that a test sees what its own calls
    // cause.
    void SignIn() {
        ScoreReporter::Login();
        client->Answer(true);
        ASSERT_TRUE(ScoreReporter::IsAuthenticated());
        answers.clear();
    }
    // Goes through StoredSteps, so the values are already clamped to 0 up to the maximum, not the
    // raw settings.
    std::array<int, 5> Stored() const {
        std::array<int, 5> out{};
        for (int a = 0; a < 5; ++a) out[a] = ScoreReporter::StoredSteps(static_cast<ACH>(a));
        return out;
    }
    // Builds the expected calls in achievement order. A difference of 0 is left out because the
    // reporter makes no call for it; a negative one stays in.
    static std::vector<Sent> Increments(std::array<long long, 5> steps) {
        std::vector<Sent> out;
        for (int a = 0; a < 5; ++a)
            if (steps[a] != 0) out.push_back({kIds[a], steps[a]});
        return out;
    }
    // The client releases its registration before the base class resets the statics and restores
    // the settings.
    void TearDown() override {
        client.reset();
        ServicesFixture::TearDown();
    }
};

}  // namespace

TEST_F(ScoreReporterTest, TheIdTablesComeFromGPGSIdsAndTheStepKeysFromTheAchievementNumber) {
    // These are the caps behind the stored values further down: a count of 620 is stored as 500
    // for the first achievement and as 620 for the others.
    const std::array<int, 5> max{500, 1250, 2500, 5000, 10000};
    for (int a = 0; a < 5; ++a) {
        EXPECT_EQ(ScoreReporter::AchievementId(static_cast<ACH>(a)), kIds[a]);
        EXPECT_EQ(ScoreReporter::AchievementMax(static_cast<ACH>(a)), max[a]);
        EXPECT_EQ(ScoreReporter::StepsKey(static_cast<ACH>(a)), "MQ_CHIEVO_STEPS_" + std::to_string(a));
    }
    EXPECT_EQ(ScoreReporter::LeaderboardId(ScoreReporter::LEADERBOARDS::LEVEL_1), GPGSIds::leaderboard_high_score);
    EXPECT_EQ(ScoreReporter::AchievementId(ACH::TOTAL), "");
}

TEST_F(ScoreReporterTest, AutoLoginReadsOnlyAStoredOneAsOn) {
    struct Row {
        const char* what;
        // nullopt means the key is not written at all, which differs from a stored 0.
        std::optional<int> stored;
        bool on;
    };
    for (const Row& row : {Row{"absent", std::nullopt, false}, Row{"1", 1, true}, Row{"0", 0, false},
                           Row{"2", 2, false}, Row{"-1", -1, false}}) {
        SCOPED_TRACE(row.what);
        Engine::Settings::DeleteAll();
        if (row.stored) Engine::Settings::SetInt("MQ_GPG_AUTO_LOGIN", *row.stored);
        EXPECT_EQ(ScoreReporter::AutoLogin(), row.on);
    }
    Engine::Settings::SetString("MQ_GPG_AUTO_LOGIN", "1");
    EXPECT_FALSE(ScoreReporter::AutoLogin()) << "a string is not the int 1";
}

TEST_F(ScoreReporterTest, FirstLoginSwitchesAutoLoginOnAndOnDiskAndEachLoginGetsOneAnswer) {
    EXPECT_FALSE(ScoreReporter::AutoLogin());
    ScoreReporter::Login();
    EXPECT_EQ(client->initializeCalls, 1);
    EXPECT_TRUE(ScoreReporter::AutoLogin());
    EXPECT_TRUE(answers.empty()) << "the client has not answered yet";
    client->Answer(false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // a failed sign-in leaves the switch on, so the next start tries again; it is on disk already
    Engine::Settings::Load();
    // The store has just been read back from disk, so a switch held in memory alone would be gone
    // here.
    EXPECT_EQ(Engine::Settings::GetInt("MQ_GPG_AUTO_LOGIN"), 1);

    ScoreReporter::Login();
    client->Answer(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(client->initializeCalls, 1) << "the client is started once";
}

TEST_F(ScoreReporterTest, LoginWhileSignedInAnswersTrueBeforeItReturns) {
    SignIn();
    ScoreReporter::Login();
    // SignIn emptied the list, so this true belongs to the second Login, and no client answer or
    // frame came in between.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(client->pendingSignIns.empty()) << "no second request to the client";
}

TEST_F(ScoreReporterTest, WithoutAnyClientLoginIsAnsweredFalseAtOnce) {
    // Destroying the client also releases it from the front door, leaving the reporter with none
    // to find.
    client.reset();
    ScoreReporter::Login();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("no client"));
    EXPECT_FALSE(ScoreReporter::IsAuthenticated());
    EXPECT_EQ(GPGInterface::state(), GPGInterface::STATE::LIMBO) << "a client that comes later is still started";
}

TEST_F(ScoreReporterTest, ReportsBringEveryAchievementUpToTheLifetimeCount) {
    struct Game {
        int good;
        std::array<long long, 5> sent;
        std::array<int, 5> stored;
    };
    SignIn();
    // The rows build on each other and must run in this order. At 700 the first achievement was
    // stored at its cap of 500 and gets 200, the others were stored at 620 and get 80. At 12000
    // they get 12000 - 500 = 11500 and 12000 - 700 = 11300, and all five end at their caps.
    for (const Game& g : {Game{620, {620, 620, 620, 620, 620}, {500, 620, 620, 620, 620}},
                          Game{700, {200, 80, 80, 80, 80}, {500, 700, 700, 700, 700}},
                          // equal to what is stored: nothing for those; the complete one gets the difference again
                          Game{700, {200, 0, 0, 0, 0}, {500, 700, 700, 700, 700}},
                          Game{12000, {11500, 11300, 11300, 11300, 11300}, {500, 1250, 2500, 5000, 10000}}}) {
        SCOPED_TRACE(g.good);
        client->increments.clear();
        PersistentStats::PizzasSlicedGood = g.good;
        ScoreReporter::CheckAchievementsAndReportScore();
        EXPECT_EQ(client->increments, Increments(g.sent));
        EXPECT_EQ(Stored(), g.stored);
    }
}

TEST_F(ScoreReporterTest, SignedOutNothingIsSentOrStoredAndTheSignInSendsTheWholeDifference) {
    PersistentStats::PizzasSlicedGood = 620;
    PersistentStats::HighScore = 900;
    ScoreReporter::CheckAchievementsAndReportScore();
    // The direct call is ignored while signed out too, not just the report.
    ScoreReporter::IncrementAchievement(ACH::KILLS_500, 5);
    EXPECT_TRUE(client->increments.empty());
    EXPECT_TRUE(client->scores.empty());
    EXPECT_EQ(Stored(), (std::array<int, 5>{0, 0, 0, 0, 0}));

    // the sign-in itself catches the service up, so its screens agree with the statistics at once
    SignIn();
    // Nothing was stored while signed out, so the whole 620 is still owed to each achievement. Had
    // the earlier report stored its steps, they would never have been sent.
    EXPECT_EQ(client->increments, Increments({620, 620, 620, 620, 620}));
    EXPECT_EQ(client->scores, (std::vector<Sent>{{GPGSIds::leaderboard_high_score, 900}}));
    // and a report after it sends only what is new (the complete first one, as after every game, its surplus)
    client->increments.clear();
    ScoreReporter::CheckAchievementsAndReportScore();
    EXPECT_EQ(client->increments, Increments({120, 0, 0, 0, 0}));
}

TEST_F(ScoreReporterTest, TheHighScoreIsReportedAfterEverySignedInGameChangedOrNot) {
    SignIn();
    PersistentStats::HighScore = 1234;
    ScoreReporter::CheckAchievementsAndReportScore();
    ScoreReporter::CheckAchievementsAndReportScore();
    const Sent high{GPGSIds::leaderboard_high_score, 1234};
    // Exactly two entries, so the sign-in, made while the high score was 0, sent no score of its
    // own.
    EXPECT_EQ(client->scores, (std::vector<Sent>{high, high}));
}

TEST_F(ScoreReporterTest, StoredStepsAboveTheLifetimeCountArePassedOnNegativeAndDropToIt) {
    SignIn();
    // 500 is the smallest maximum, so no achievement's value is clamped when it is read back.
    for (int a = 0; a < 5; ++a) Engine::Settings::SetInt(ScoreReporter::StepsKey(static_cast<ACH>(a)), 500);
    PersistentStats::PizzasSlicedGood = 300;  // the statistics file was lost
    ScoreReporter::CheckAchievementsAndReportScore();
    // 300 - 500 = -200 is sent as it is; refusing it is left to the client, as LocalGamesClient
    // does. The stored steps drop to 300 all the same, so the next good slices count from there
    // instead of being owed until the count passes 500.
    EXPECT_EQ(client->increments, Increments({-200, -200, -200, -200, -200}));
    EXPECT_EQ(Stored(), (std::array<int, 5>{300, 300, 300, 300, 300}));
}

// With a range of 0 to the maximum, -40 reads as 0 and 99999 as 1250 for the second achievement. A
// string under the key counts as no steps.
TEST_F(ScoreReporterTest, HandEditedStepsOutsideTheirRangeAreReadAsTheNearestEnd) {
    Engine::Settings::SetInt("MQ_CHIEVO_STEPS_0", -40);
    Engine::Settings::SetInt("MQ_CHIEVO_STEPS_1", 99999);
    Engine::Settings::SetString("MQ_CHIEVO_STEPS_2", "lots");
    EXPECT_EQ(ScoreReporter::StoredSteps(ACH::KILLS_500), 0);
    EXPECT_EQ(ScoreReporter::StoredSteps(ACH::KILLS_1250), 1250);
    EXPECT_EQ(ScoreReporter::StoredSteps(ACH::KILLS_2500), 0);
}

TEST_F(ScoreReporterTest, TheStepsSentAreOnDiskWhenTheReportReturns) {
    SignIn();
    PersistentStats::PizzasSlicedGood = 620;
    ScoreReporter::CheckAchievementsAndReportScore();
    // a new process: the store comes back from disk and nothing is sent twice
    Engine::Settings::Load();
    // Read back from disk: had the report left the store unsaved, these would be 0 and the next
    // report would send 620 to all five again.
    EXPECT_EQ(Stored(), (std::array<int, 5>{500, 620, 620, 620, 620}));
    client->increments.clear();
    ScoreReporter::CheckAchievementsAndReportScore();
    // The complete first achievement still gets its surplus, 620 - 500 = 120; the others are level
    // and get nothing.
    EXPECT_EQ(client->increments, Increments({120, 0, 0, 0, 0}));
}

TEST_F(ScoreReporterTest, ScreensOpenOnlyWhileSignedIn) {
    ScoreReporter::ShowAchievements();
    ScoreReporter::ShowLeaderboards();
    EXPECT_EQ(client->achievementScreens + client->leaderboardScreens, 0);
    SignIn();
    ScoreReporter::ShowAchievements();
    ScoreReporter::ShowLeaderboards();
    EXPECT_EQ(client->achievementScreens, 1);
    EXPECT_EQ(client->leaderboardScreens, 1);
}

TEST_F(ScoreReporterTest, LogOutStoresAutoLoginOffAndSignsOut) {
    SignIn();
    GPGInterface::LogOut();
    // The call goes to GPGInterface, yet it must also switch off the reporter's setting, or the
    // next start would sign in again.
    EXPECT_FALSE(ScoreReporter::AutoLogin());
    EXPECT_EQ(client->signOuts, 1);
    Engine::Settings::Load();
    // The default of -1 tells a stored 0 from a missing key, so this proves that the off state was
    // written to disk.
    EXPECT_EQ(Engine::Settings::GetInt("MQ_GPG_AUTO_LOGIN", -1), 0);
}
