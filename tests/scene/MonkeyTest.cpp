// A monkey on the real scene on the headless backend: seeded random input —
// taps anywhere and on buttons, presses released off their button, mouse and
// finger strokes, several fingers at once, the back key in whatever state the
// flow is in, window resizes, the screen turned between portrait and landscape
// while pizzas fly — through the host's input feed, as the program's
// --input-script drives it. After each burst the flow must be in a sound state
// and must still get back to a usable main menu through the same input (the
// back key and the buttons a player sees) within a bounded number of frames.
// Frame by frame, a referee holds the game to its promises (see Referee).
//
// The events are made up as the monkey plays (a tap aims at a button on the
// screen), appended to an input script and driven from it, so the script text
// is exactly what was played. A failure writes that text and a copy of the
// data folder as the run found it, and prints the command that replays it in
// the program. A run ends when the exit confirmation's yes quits; the next run
// starts the program again on the same data folder.
//
//   BRASCOTTO_MONKEY_EVENTS  events in all (CI's share by default)
//   BRASCOTTO_MONKEY_SEED    the seed (1 by default)
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/Summary.h"
#include "games_services/GPGInterface.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "pizza/Pizza.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "rules/PersistentStats.h"
#include "scene/MenuTaps.h"
#include "slicing/GameSlicer.h"
#include "support/Monkey.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Brascotto::Main;
using Kestravel::UI::Menu::BUTTONS;
using STATE = Main::STATE;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

using ProgramRun::Program;
using TestSupport::Monkey;

// what a run is started with, for its replay
struct RunStart {
    std::uint32_t seed = 0;
    bool touch = false;
    // the data folder as the run found it
    std::string dataCopy;
};

// What must hold whatever the input did.
std::string Unsound(const Program& p) {
    const STATE s = p.main().state();
    const auto value = static_cast<int>(s);
    if (value < static_cast<int>(STATE::LIMBO) || value > static_cast<int>(STATE::AUTHENTICATING))
        return "the flow's state is " + std::to_string(value);
    if (s == STATE::LIMBO) return "the flow never booted";
    const bool paused = p.parts.slicers[0]->Paused && p.parts.slicers[1]->Paused;
    const float scale = Engine::Time::Scale();
    if (s == STATE::SHOWING_PAUSE_MENU && (scale != 0 || !paused))
        return "the pause menu with time at " + std::to_string(scale) + (paused ? "" : " and the slicers cutting");
    if (s == STATE::SHOWING_GAME && (scale == 0 || !(!p.parts.slicers[0]->Paused && !p.parts.slicers[1]->Paused)))
        return "play with time at " + std::to_string(scale) + " or a slicer paused";
    const bool menu = s == STATE::SHOWING_MAIN_MENU || s == STATE::SHOWING_STATS_MENU ||
                      s == STATE::SHOWING_EXIT_CONFIRM || s == STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU ||
                      s == STATE::SHOWING_GAME_OVER_MENU;
    if (menu && scale != 1) return std::string(p.main().stateName()) + " with time at " + std::to_string(scale);
    for (int v : {Brascotto::PersistentStats::PizzasSpawned, Brascotto::PersistentStats::HighScore,
                  Brascotto::PersistentStats::SessionScore})
        if (v < 0) return "a counter below zero";
    return {};
}

// The files a run leaves: whole, readable, nothing moved aside as damaged.
std::string DataFilesUnsound(const fs::path& data) {
    std::error_code ec;
    const fs::path stats = data / "stats.bin", settings = data / "settings.json";
    if (fs::exists(stats, ec) && fs::file_size(stats, ec) != Brascotto::PersistentStats::FILE_SIZE)
        return "stats.bin holds " + std::to_string(fs::file_size(stats, ec)) + " bytes";
    if (fs::exists(settings, ec)) {
        std::ifstream in(settings);
        const auto parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return "settings.json is not a JSON object";
    }
    for (const auto& entry : fs::directory_iterator(data, ec))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos)
            return "the game moved its own " + entry.path().filename().string() + " aside";
    return {};
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    if (fs::exists(from, ec))
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}

std::string ReplayCommand(const RunStart& run, const std::string& script, int frames) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.4f", frames / 60.0);
    return std::string(BRASCOTTO_PROGRAM) + " --headless --lang en --seed " + std::to_string(run.seed) +
           (run.touch ? " --touch" : "") + " --data-dir " + run.dataCopy + " --input-script " + script + " --seconds " +
           seconds + " --summary";
}

// The monkey's whole play: runs of the program on one data folder, bursts of
// input and a way back to the main menu after each. Empty when nothing went
// wrong, else the failure with what replays it.
struct Outcome {
    std::string failure;
    int events = 0, frames = 0, runs = 0;
    std::map<STATE, int> framesIn, backsIn;
    // the last run's start and its script, and the summary line at its end
    RunStart lastRun;
    std::string lastScript, lastSummary;
    int lastFrames = 0;
};

Outcome Play(std::uint32_t seed, int budget, const fs::path& data, const fs::path& keep, bool keepPassing = false) {
    Outcome out;
    std::mt19937 rng(seed);
    for (int run = 0; out.events < budget; ++run) {
        RunStart start;
        start.seed = seed * 1000 + static_cast<std::uint32_t>(run);
        start.touch = run % 2 == 1;
        start.dataCopy = (keep / ("run-" + std::to_string(run) + "-data")).string();
        CopyFolder(data, start.dataCopy);
        const int runBudget = std::min(budget - out.events, std::uniform_int_distribution<int>(2000, 8000)(rng));

        Program p(data.string(), start.seed, start.touch);
        Monkey m(p, start.seed);
        std::string failure;
        while (m.events() < runBudget && !m.quit() && failure.empty()) {
            m.Burst(std::uniform_int_distribution<int>(40, 500)(rng));
            if (m.quit()) break;
            failure = m.refereeFailure();
            if (failure.empty()) failure = Unsound(p);
            if (failure.empty()) failure = m.BackToMainMenu();
            if (failure.empty()) failure = m.refereeFailure();
            if (failure.empty()) failure = Unsound(p);
        }
        if (failure.empty()) failure = DataFilesUnsound(data);
        out.events += m.events();
        out.frames += m.frames();
        ++out.runs;
        for (const auto& [s, n] : m.framesIn) out.framesIn[s] += n;
        for (const auto& [s, n] : m.backsIn) out.backsIn[s] += n;
        const std::string script = (keep / ("run-" + std::to_string(run) + ".script")).string();
        {
            std::ofstream f(script, std::ios::binary);
            f << "# monkey seed " << seed << ", run " << run << "; replay:\n# "
              << ReplayCommand(start, script, m.frames()) << "\n"
              << m.text();
        }
        out.lastRun = start;
        out.lastScript = script;
        out.lastFrames = m.frames();
        out.lastSummary = Brascotto::SummaryLine(
            p.host.frames(), p.host.frames() * static_cast<double>(p.host.frameTime()), p.parts.main, p.parts.game, 0);
        if (!failure.empty()) {
            out.failure = "seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", after " +
                          std::to_string(m.events()) + " events and " + std::to_string(m.frames()) +
                          " frames: " + failure + "\nreplay: " + ReplayCommand(start, script, m.frames());
            return out;
        }
        if (keepPassing) continue;
        std::error_code ec;
        fs::remove_all(start.dataCopy, ec);
        fs::remove(script, ec);
    }
    return out;
}

class MonkeyTest : public ::testing::Test {
protected:
    PlatformTest::TempFolder data{"monkey-data"};
    std::string previousData;
    void SetUp() override { previousData = Engine::Application::dataPath(); }
    void TearDown() override {
        Kestravel::Language::Texts::ResetForTests();
        Brascotto::ScoreReporter::ResetAll();
        Kestravel::GPG::GPGInterface::ResetAll();
        Engine::Application::SetDataPath(previousData);
        Engine::Screen::SetResolution(1280, 720);
        Engine::Settings::Load();
    }
    // where a failing run's script and data stay: beside the tests, not in a temp folder
    static fs::path Keep(const std::string& name) {
        const fs::path keep = fs::current_path() / name;
        std::error_code ec;
        fs::create_directories(keep, ec);
        return keep;
    }
};

TEST_F(MonkeyTest, RandomInputNeverLeavesTheFlowUnsoundOrCutOffFromTheMainMenu) {
    const auto seed = static_cast<std::uint32_t>(EnvInt("BRASCOTTO_MONKEY_SEED", 1));
    const int budget = EnvInt("BRASCOTTO_MONKEY_EVENTS", 20000);
    const auto begun = std::chrono::steady_clock::now();
    const fs::path keep = Keep("monkey-seed-" + std::to_string(seed));
    const Outcome out = Play(seed, budget, data.path(), keep);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    ASSERT_TRUE(out.failure.empty()) << out.failure;
    std::error_code ec;
    fs::remove_all(keep, ec);

    std::printf("monkey: seed %u, %d events, %d frames, %d runs in %.1f s (%.0f events/s)\n", seed, out.events,
                out.frames, out.runs, seconds, out.events / seconds);
    for (const auto& [s, n] : out.framesIn)
        std::printf("  %-38s %7d frames %5d backs\n", Main::StateName(s), n,
                    out.backsIn.count(s) ? out.backsIn.at(s) : 0);
    EXPECT_GE(out.events, budget);
    // a monkey that never got anywhere tested nothing
    for (STATE s :
         {STATE::SHOWING_GAME, STATE::SHOWING_PAUSE_MENU, STATE::SHOWING_GAME_OVER_MENU, STATE::SHOWING_STATS_MENU,
          STATE::SHOWING_EXIT_CONFIRM, STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU})
        EXPECT_GT(out.backsIn.count(s) ? out.backsIn.at(s) : 0, 0) << "no back key in " << Main::StateName(s);
}

// What a failing seed prints replays the same play in the program: its
// summary line at the end is the one the monkey's scene ended with.
TEST_F(MonkeyTest, ItsWrittenScriptReplaysTheSamePlayInTheProgram) {
    const Outcome out = Play(7, 1500, data.path(), Keep("monkey-replay"), true);
    ASSERT_TRUE(out.failure.empty()) << out.failure;
    const std::string command = ReplayCommand(out.lastRun, out.lastScript, out.lastFrames) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) printed += buffer.data();
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_EQ(printed, out.lastSummary + "\n") << command;
    if (!HasFailure()) {
        std::error_code ec;
        fs::remove_all(Keep("monkey-replay"), ec);
    }
}

}  // namespace
