/*
 * Runs the local games client on a headless frame loop and checks when a sign-in is answered and
 * what reaches the JSON record on disk. Some tests drive a real client component through
 * ScoreReporter or GPGInterface, with the reporter's answers gathering in the fixture's `answers`.
 * Others use a bare LocalGamesRecord on files written by hand. A report made through the client is
 * on disk once the frame has ended, so those tests run a frame before they load the record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ServicesFixture.h"
#include "games_services/GPGSIds.h"
#include "games_services/LocalGamesRecord.h"

using namespace ServicesTest;
using Brascotto::PersistentStats;
using Kestravel::GPG::LocalGamesRecord;

namespace {

class LocalGamesClientTest : public ServicesFixture {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a caller loads it. It does not create folders: a test that writes first has to call
    // create_directories on the data path.
    void WriteRecord(const std::string& text) const { std::ofstream(RecordPath(), std::ios::binary) << text; }
    // A missing file reads as an empty string, so a comparison with the expected bytes fails
    // instead of throwing.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

}  // namespace

TEST_F(LocalGamesClientTest, SignInIsAnsweredOnTheFrameLoopAfterItsFrames) {
    for (int frames : {1, 3, 5}) {
        SCOPED_TRACE(frames);
        auto& client = AddLocalClient(frames);
        answers.clear();
        ScoreReporter::Login();
        EXPECT_TRUE(answers.empty()) << "never inside Login";
        // Stops one frame short: 0, 2 and 4 frames for the counts 1, 3 and 5. The single Frame()
        // below must then be the one that answers.
        host->Run(frames - 1);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(client.state(), LocalGamesClient::STATE::SIGNING_IN);
        host->Frame();
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_TRUE(ScoreReporter::IsAuthenticated());
        host->Run(3);
        EXPECT_EQ(answers.size(), 1u) << "exactly one answer";
        // The rounds share one scene and one set of statics, so the old client goes before the
        // next is added. ResetAll also drops the fixture's OnAuthenticated handler, which is why
        // it is added again; two handlers would give two answers per sign-in.
        scene->Destroy(client.gameObject());
        host->Frame();
        GPGInterface::ResetAll();
        ScoreReporter::ResetAll();
        ScoreReporter::OnAuthenticated.Add([this](bool success) { answers.push_back(success); });
    }
}

TEST_F(LocalGamesClientTest, TheStoredFailureSwitchMakesEverySignInFail) {
    auto& client = AddLocalClient();
    // Set after the client is awake and cleared below without a new client, so the switch has to
    // be read for each sign-in, not once at the start.
    Engine::Settings::SetInt(LocalGamesClient::SIGN_IN_FAILS_KEY, 1);
    ScoreReporter::Login();
    ASSERT_TRUE(RunUntilAnswered(1));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(client.state(), LocalGamesClient::STATE::SIGNED_OUT);
    EXPECT_TRUE(ScoreReporter::AutoLogin()) << "the next start tries again";

    Engine::Settings::SetInt(LocalGamesClient::SIGN_IN_FAILS_KEY, 0);
    ScoreReporter::Login();
    // The count is the total since the test began. `answers` still holds the false from above, so
    // 2 waits for the second answer.
    ASSERT_TRUE(RunUntilAnswered(2));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(LocalGamesClientTest, ASignInStillOpenWhenTheClientGoesIsAnsweredFalse) {
    auto& client = AddLocalClient(10);
    ScoreReporter::Login();
    host->Frame();
    scene->Destroy(client.gameObject());
    // Checked before another frame runs: the sign-in needs ten frames and has had one, so the
    // answer must come from the destruction itself. The frame after it must not answer again.
    EXPECT_EQ(answers, std::vector<bool>{false});
    host->Frame();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LocalGamesClientTest, ASecondRequestWhileSigningInIsAnsweredWithTheFirst) {
    AddLocalClient(4);
    ScoreReporter::Login();
    host->Frame();
    ScoreReporter::Login();
    ASSERT_TRUE(RunUntilAnswered(2));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // The second request came after one frame. If it restarted the count, the answers would need 5
    // frames; 4 shows that it joined the first.
    EXPECT_EQ(host->frames(), 4);
}

TEST_F(LocalGamesClientTest, IncrementsAndScoresRoundTripThroughTheRecordFile) {
    AddLocalClient(1);
    ScoreReporter::Login();
    ASSERT_TRUE(RunUntilAnswered(1));
    PersistentStats::PizzasSlicedGood = 620;
    PersistentStats::HighScore = 4321;
    ScoreReporter::CheckAchievementsAndReportScore();
    EXPECT_FALSE(std::filesystem::exists(RecordPath())) << "written at the end of the frame";
    host->Frame();
    ASSERT_TRUE(std::filesystem::exists(RecordPath()));

    LocalGamesRecord record;
    record.Load(RecordPath());
    // The record keeps the full amount sent. This achievement's maximum is 500, but the cap
    // applies to the reporter's stored steps, not to what the client adds up.
    EXPECT_EQ(record.Steps(GPGSIds::achievement_delivery_boy), 620);
    EXPECT_EQ(record.Steps(GPGSIds::achievement_master_chef), 620);
    EXPECT_EQ(record.BestScore(GPGSIds::leaderboard_high_score), 4321);

    // a lower score later keeps the best; a second game adds only its steps
    PersistentStats::PizzasSlicedGood = 700;
    PersistentStats::HighScore = 100;
    ScoreReporter::CheckAchievementsAndReportScore();
    host->Frame();
    record.Load(RecordPath());
    // The reporter had stored 500, the maximum, so the second game sends 700 - 500 = 200 and the
    // record reaches 620 + 200 = 820. The dough roller was stored at 620, gets 80 and stands at
    // 700.
    EXPECT_EQ(record.Steps(GPGSIds::achievement_delivery_boy), 820);
    EXPECT_EQ(record.Steps(GPGSIds::achievement_dough_roller), 700);
    EXPECT_EQ(record.BestScore(GPGSIds::leaderboard_high_score), 4321);
    EXPECT_FALSE(log.Contains("Games services")) << "nothing to report";
}

TEST_F(LocalGamesClientTest, NoStepsOrNegativeStepsAndCallsWhileSignedOutAreRefused) {
    auto& client = AddLocalClient(1);
    std::vector<bool> replies;
    auto reply = [&](bool ok) { replies.push_back(ok); };
    client.IncrementAchievement("a", 5, reply);
    client.ReportScore(10, "b", reply);
    GPGInterface::Login();
    host->Frame();
    client.IncrementAchievement("a", 0, reply);
    client.IncrementAchievement("a", -3, reply);
    client.IncrementAchievement("a", 2, reply);
    EXPECT_EQ(replies, (std::vector<bool>{false, false, false, false, true}));
    // Just the last call counts: the 5 steps sent while signed out would have made it 7.
    EXPECT_EQ(client.Steps("a"), 2);
    EXPECT_FALSE(client.BestScore("b"));
}

TEST_F(LocalGamesClientTest, ADamagedRecordIsKeptAsideReportedAndTheClientStartsEmpty) {
    struct Row {
        const char* what;
        const char* text;
    };
    for (const Row& row : {Row{"not JSON", "{\"achievements\": {"}, Row{"an array", "[1, 2]"},
                           Row{"section not an object", "{\"achievements\": 5}"},
                           Row{"negative steps", "{\"achievements\": {\"x\": -1}}"},
                           Row{"a string score", "{\"leaderboards\": {\"x\": \"12\"}}"},
                           Row{"fractional steps", "{\"achievements\": {\"x\": 1.5}}"}}) {
        SCOPED_TRACE(row.what);
        // A kept copy from the row before would push this row's file to a numbered name, so the
        // folder starts empty each time.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        WriteRecord(row.text);
        LocalGamesRecord record;
        record.Load(RecordPath());
        EXPECT_EQ(Read(RecordPath() + ".corrupt"), row.text) << "the damaged bytes are kept whole";
        EXPECT_FALSE(std::filesystem::exists(RecordPath()));
        EXPECT_EQ(record.Steps("x"), 0);
        EXPECT_TRUE(log.Contains("kept it as " + RecordPath() + ".corrupt"));
    }
}

// Neither a value nested to any depth nor a file of any size may stop the start.
TEST_F(LocalGamesClientTest, AHostileRecordIsKeptAsideWithoutCrashingOrBeingRead) {
    struct Row {
        const char* what;
        std::string text;
        std::uintmax_t size;  // grown sparse to this size; 0 keeps the text's own
        const char* reported;
    };
    // 80000 levels, enough to exhaust the stack of code that recurses once per level while
    // parsing, printing or freeing the value.
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    // The first two rows are judged by their contents, the last two by their size. The shift is
    // done in uintmax_t because 3 << 30 = 3221225472 does not fit a 32-bit int.
    const Row rows[] = {
        {"deep steps", "{\"achievements\": {\"x\": " + deep + "}}", 0, "= an array of 1 element"},
        {"deep top level", deep, 0, "holds a JSON array"},
        {"over the limit", "{}", LocalGamesRecord::MAX_FILE_BYTES + 1, "larger than"},
        {"huge", "{}", std::uintmax_t{3} << 30, "larger than"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        WriteRecord(row.text);
        if (row.size) std::filesystem::resize_file(RecordPath(), row.size);
        // Two rows expect the same "larger than" message, so an earlier row's log must not satisfy
        // a later one.
        log.Clear();
        LocalGamesRecord record;
        record.Load(RecordPath());
        EXPECT_TRUE(log.Contains(row.reported));
        EXPECT_TRUE(log.Contains("kept it as " + RecordPath() + ".corrupt"));
        EXPECT_EQ(std::filesystem::file_size(RecordPath() + ".corrupt"), row.size ? row.size : row.text.size());
        // With the bad file moved away, the path is free and the emptied record can be written
        // there.
        EXPECT_TRUE(record.Save(RecordPath()));
    }
}

TEST_F(LocalGamesClientTest, ADamagedRecordNeverReplacesAnOlderKeptCopyAndTheNextSaveStartsFresh) {
    std::filesystem::create_directories(data.path());
    std::ofstream(RecordPath() + ".corrupt") << "older";
    WriteRecord("garbage");
    auto& client = AddLocalClient(1);
    GPGInterface::Login();
    host->Frame();
    EXPECT_EQ(Read(RecordPath() + ".corrupt"), "older");
    // The name without a number is taken, so the damaged file goes to the next one and both copies
    // survive.
    EXPECT_EQ(Read(RecordPath() + ".corrupt-1"), "garbage");
    client.IncrementAchievement("a", 3, nullptr);
    host->Frame();
    LocalGamesRecord record;
    record.Load(RecordPath());
    EXPECT_EQ(record.Steps("a"), 3);
}

TEST_F(LocalGamesClientTest, ARecordSaveMergesWithAnotherCopysAndKeepsKeysItDoesNotKnow) {
    std::filesystem::create_directories(data.path());
    WriteRecord(R"({"achievements": {"a": 10}, "leaderboards": {"b": 50}, "future": [1, 2]})");
    LocalGamesRecord record;
    record.Load(RecordPath());
    record.AddSteps("a", 5);
    record.AddSteps("c", 1);
    record.SubmitScore("b", 100);
    // another copy sent steps and a better score meanwhile
    WriteRecord(R"({"achievements": {"a": 30}, "leaderboards": {"b": 200, "d": 7}, "future": [1, 2], "new": true})");
    // Save reads the file again and applies what this record added since its load: a is 30 + 5 =
    // 35, not 10 + 5, and c is new at 1. For b the better of 200 and 100 stays, while d and the
    // unknown keys pass through.
    ASSERT_TRUE(record.Save(RecordPath()));
    std::ifstream in(RecordPath());
    const auto saved = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"achievements": {"a": 35, "c": 1},
        "leaderboards": {"b": 200, "d": 7}, "future": [1, 2], "new": true})"));
    EXPECT_EQ(record.Steps("a"), 35);
    EXPECT_EQ(record.BestScore("b"), 200);
    // nothing new: the same file again
    ASSERT_TRUE(record.Save(RecordPath()));
    // The 5 steps must have been used up by the first save; if they were still pending, a would
    // now read 40. Comparing parsed JSON leaves layout and key order out of it.
    std::ifstream again(RecordPath());
    EXPECT_EQ(nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(again), {})), saved);
}
