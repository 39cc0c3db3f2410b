// Recorded sessions through the program: a session recorded headless replays
// to the same figures, game overs keep the last and the best game in the data
// folder, and a file that is not a sound recording is refused with its own
// exit code and a message, never replayed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "support/ProgramProcess.h"

namespace {

namespace fs = std::filesystem;

using ProgramProcess::Outcome;

// the program with args; standard error goes to a file of the test's own
Outcome Program(const std::string& args, const fs::path& dir) {
    return ProgramProcess::Run(args, (dir / "stderr.txt").string());
}

class ReplayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brascotto-replay-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // a file in the test's folder
    std::string File(const std::string& name, const std::string& text) const {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // the figures of a game, without what belongs to the run (its wall-clock
    // seconds, the built-in player's strokes) or to the replay alone
    static nlohmann::json Game(nlohmann::json j) {
        for (const char* own : {"seconds", "strokes", "replay", "rules", "last_game"}) j.erase(own);
        return j;
    }

    fs::path dir;
};

// the first start's language menu (English), then Start; nobody plays, so three pizzas drop
const char* const StartScript = "240 tap 0.29375 0.5389\n300 tap 0.5 0.5778\n";

}  // namespace

TEST_F(ReplayProgram, AHeadlessSessionReplaysToTheSameFigures) {
    const std::string rec = (dir / "session.brec").string();
    const Outcome played = Program("--headless --autoplay --seed 11 --seconds 60 --summary --data-dir " +
                                       (dir / "data").string() + " --record " + rec,
                                   dir);
    ASSERT_EQ(played.code, 0) << played.err;
    const Outcome replayed = Program("--headless --replay " + rec + " --summary", dir);
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const auto a = nlohmann::json::parse(played.out), b = nlohmann::json::parse(replayed.out);
    EXPECT_GT(a["good"].get<int>(), 0);
    EXPECT_EQ(Game(a), Game(b));
    EXPECT_EQ(b["replay"], true);
    EXPECT_EQ(b["last_game"]["score"], a["score"]);
    EXPECT_EQ(b["last_game"]["good"], a["good"]);
    // the replay used a folder of its own: the player's holds only what the session wrote
    EXPECT_FALSE(fs::exists(dir / "data" / "recordings" / "last.brec"));
    // a data folder given is where the replay's own folder goes: nothing of it is read, and nothing stays
    const fs::path sandbox = dir / "sandbox";
    fs::create_directories(sandbox);
    std::ofstream(sandbox / "stats.bin", std::ios::binary) << std::string(32, '\x7f');
    const Outcome boxed = Program("--headless --replay " + rec + " --summary --data-dir " + sandbox.string(), dir);
    ASSERT_EQ(boxed.code, 0) << boxed.err;
    EXPECT_EQ(Game(nlohmann::json::parse(boxed.out)), Game(a));
    EXPECT_EQ(std::distance(fs::directory_iterator(sandbox), fs::directory_iterator()), 1);
    // --seconds stops a replay early
    const Outcome part = Program("--headless --replay " + rec + " --seconds 10 --summary", dir);
    ASSERT_EQ(part.code, 0) << part.err;
    EXPECT_EQ(nlohmann::json::parse(part.out)["frames"], 600);
}

// The screen changing size in play (a window resized, a phone turned) is part
// of the recording: the world's edges and the pixels of every stroke follow it.
TEST_F(ReplayProgram, AScreenResizedInPlayReplaysToTheSameGame) {
    const std::string rec = (dir / "session.brec").string();
    const std::string script =
        File("resize.script", "900 resize 800 450\n1500 resize 720 1280\n2100 resize 1280 720\n");
    const Outcome played = Program("--headless --autoplay --seed 13 --seconds 45 --summary --data-dir " +
                                       (dir / "data").string() + " --record " + rec + " --input-script " + script,
                                   dir);
    ASSERT_EQ(played.code, 0) << played.err;
    const Outcome replayed = Program("--headless --replay " + rec + " --summary", dir);
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const auto a = nlohmann::json::parse(played.out);
    EXPECT_GT(a["good"].get<int>(), 0);
    EXPECT_EQ(Game(a), Game(nlohmann::json::parse(replayed.out)));
}

// Nothing in play reads the statistics file: a session that starts with
// large lifetime totals and a high score replays, from none, to the same game,
// its lifetime figures short by exactly the file's totals.
TEST_F(ReplayProgram, TheStatisticsFileChangesNothingInPlay) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const std::int32_t totals[8] = {100, 50, 10, 5, 120, 100, 80, 999999};
    {
        std::ofstream out(data / "stats.bin", std::ios::binary);
        for (std::int32_t v : totals)
            for (int k = 0; k < 4; ++k) out.put(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
    }
    const std::string rec = (dir / "session.brec").string();
    const Outcome played = Program(
        "--headless --autoplay --seed 12 --seconds 60 --summary --data-dir " + data.string() + " --record " + rec, dir);
    ASSERT_EQ(played.code, 0) << played.err;
    const Outcome replayed = Program("--headless --replay " + rec + " --summary", dir);
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    auto a = Game(nlohmann::json::parse(played.out)), b = Game(nlohmann::json::parse(replayed.out));
    ASSERT_EQ(a["high_score"], 999999) << played.out;
    const char* lifetime[8] = {"spawned", "good", "bad", "dropped", "halves", "quarters", "slices", "high_score"};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(a[lifetime[k]].get<int>() - (k < 7 ? totals[k] : 999999), k < 7 ? b[lifetime[k]].get<int>() : 0)
            << lifetime[k];
        a.erase(lifetime[k]);
        b.erase(lifetime[k]);
    }
    EXPECT_EQ(a, b);
    EXPECT_GT(a["score"].get<int>(), 0);
}

// a game over keeps the session so far as the last game, and as the best one unless a better one is kept
TEST_F(ReplayProgram, AGameOverKeepsTheLastAndTheBestGame) {
    const std::string script = File("start.script", StartScript);
    const fs::path data = dir / "data";
    const fs::path last = data / "recordings" / "last.brec", best = data / "recordings" / "best.brec";
    const Outcome first = Program(
        "--headless --seed 5 --seconds 40 --summary --data-dir " + data.string() + " --input-script " + script, dir);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(nlohmann::json::parse(first.out)["lives"], 0) << first.out;
    ASSERT_TRUE(fs::exists(last));
    ASSERT_TRUE(fs::exists(best));
    const Outcome replayed = Program("--headless --replay " + last.string() + " --summary", dir);
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const auto r = nlohmann::json::parse(replayed.out);
    EXPECT_EQ(r["state"], "SHOWING_GAME_OVER");
    EXPECT_EQ(r["lives"], 0);
    EXPECT_EQ(r["games"], 1);
    EXPECT_EQ(r["dropped"], 3);

    // another session with a game no better: the last is replaced, the best stays
    const auto bestBefore = fs::last_write_time(best);
    const auto lastBefore = fs::last_write_time(last);
    std::ifstream bestIn(best, std::ios::binary);
    const std::string bestBytes((std::istreambuf_iterator<char>(bestIn)), {});
    const Outcome second = Program("--headless --seed 6 --seconds 40 --data-dir " + data.string() + " --input-script " +
                                       File("menu.script", "300 tap 0.5 0.5778\n"),
                                   dir);
    ASSERT_EQ(second.code, 0) << second.err;
    std::ifstream bestAfter(best, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(bestAfter)), {}), bestBytes);
    EXPECT_EQ(fs::last_write_time(best), bestBefore);
    EXPECT_NE(fs::last_write_time(last), lastBefore);

    // a damaged best game is no best: the next game over replaces it
    File("data/recordings/best.brec", "BREC damaged");
    const Outcome third = Program("--headless --seed 7 --seconds 40 --data-dir " + data.string() + " --input-script " +
                                      (dir / "menu.script").string(),
                                  dir);
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_TRUE(Brascotto::Recording::Load(best.string()).recording);
}

TEST_F(ReplayProgram, AFileThatIsNoSoundRecordingIsRefused) {
    const std::string rec = (dir / "session.brec").string();
    ASSERT_EQ(Program("--headless --autoplay --seed 2 --seconds 10 --data-dir " + (dir / "data").string() +
                          " --record " + rec,
                      dir)
                  .code,
              0);
    std::ifstream in(rec, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 40u);
    std::string otherFormat = bytes;
    otherFormat[4] = 9;
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 1);
    struct Case {
        const char* what;
        std::string path;
        int code;
    };
    const Case cases[] = {
        {"a missing file", (dir / "none.brec").string(), 3},
        {"an empty file", File("empty.brec", ""), 3},
        {"a text file", File("text.brec", "240 tap 0.5 0.5\n"), 3},
        {"a cut recording", File("cut.brec", bytes.substr(0, bytes.size() - 3)), 3},
        {"a changed byte", File("flipped.brec", flipped), 3},
        {"another format", File("other.brec", otherFormat), 4},
    };
    for (const Case& c : cases) {
        const Outcome r = Program("--headless --replay " + c.path + " --summary", dir);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_TRUE(r.out.empty()) << c.what << ": " << r.out;
        EXPECT_NE(r.err.find("brascotto: --replay: "), std::string::npos) << c.what << ": " << r.err;
    }
    // the recording's own seed, input and platform: options that would change them are refused
    for (const char* clash : {"--seed 3", "--autoplay", "--touch", "--lang fr", "--crowd 5"}) {
        const Outcome r = Program(std::string("--headless --replay ") + rec + " " + clash, dir);
        EXPECT_EQ(r.code, 2) << clash;
    }
}
