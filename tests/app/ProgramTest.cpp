// The program as a user runs it: options, exit codes, the summary line.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/GameRules.h"
#include "support/ProgramProcess.h"

namespace {

using ProgramProcess::Outcome;

Outcome Program(const std::string& args) { return ProgramProcess::Run(args); }

std::string TempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("brascotto-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

TEST(Program, BadOptionsAndValuesExitWithTwo) {
    const char* bad[] = {"--bogus",
                         "--seconds -1",
                         "--seconds abc",
                         "--seed x",
                         "--lang 123",
                         "--width 5",
                         "--input-script /nonexistent/script",
                         "--screens /nonexistent/folder",
                         "--crowd 0",
                         "--crowd 41",
                         "--crowd x"};
    for (const char* args : bad) EXPECT_EQ(Program(std::string("--headless ") + args).code, 2) << args;
    const Outcome help = Program("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
}

// The first start's menus are tapped through by an input script (English,
// then Start; positions are fractions of the screen), then the built-in player plays.
TEST(Program, HeadlessRunPrintsOneSummaryLine) {
    const std::string dir = TempDir();
    const std::string script = dir + "/start.script";
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("240 tap 0.29375 0.5389\n300 tap 0.5 0.5778\n", f);
        std::fclose(f);
    }
    const Outcome r = Program("--headless --autoplay --seconds 20 --seed 3 --summary --data-dir " + dir +
                              " --input-script " + script);
    ASSERT_EQ(r.code, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frames"], 1200);
    EXPECT_EQ(j["games"], 1);
    EXPECT_EQ(j["state"], "SHOWING_GAME");
    for (const char* key :
         {"level", "score", "high_score", "good", "bad", "dropped", "halves", "quarters", "slices", "lives"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_GT(j["good"].get<int>(), 0);
    std::filesystem::remove_all(dir);
}

// --crowd through the program: the summary tells how many pizzas were up, over
// the run and over the frames of play, and the game never lost a life
TEST(Program, ACrowdRunReportsThePizzasInTheAir) {
    const std::string dir = TempDir();
    const Outcome r = Program("--headless --autoplay --crowd 10 --seconds 30 --seed 2 --summary --data-dir " + dir);
    ASSERT_EQ(r.code, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["crowd"], 10);
    EXPECT_EQ(j["lives"], Brascotto::GameRules{}.lives);
    EXPECT_EQ(j["state"], "SHOWING_GAME");
    EXPECT_GT(j["dropped"].get<int>(), 0) << "pizzas fell without costing a life";
    EXPECT_GT(j["play_frames"].get<int>(), 0);
    EXPECT_LT(j["play_frames"].get<int>(), j["frames"].get<int>()) << "the menus and get-ready messages came first";
    EXPECT_GE(j["air_playing"].get<double>(), 9.8);
    EXPECT_LT(j["air"].get<double>(), j["air_playing"].get<double>());
    std::filesystem::remove_all(dir);
}

// The built-in player strokes with the mouse on the desktop and with a finger
// on a touch platform, where the slicer reads touches only: both cut pizzas right.
TEST(Program, AutoplayCutsWithTheMouseAndWithAFinger) {
    for (const char* mode : {"", "--touch"}) {
        const std::string dir = TempDir();
        const Outcome r = Program(std::string("--headless --autoplay --seconds 20 --seed 1 --summary --data-dir ") +
                                  dir + " " + mode);
        ASSERT_EQ(r.code, 0) << mode;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_GT(j["halves"].get<int>(), 0) << mode;
        EXPECT_GT(j["good"].get<int>(), 0) << mode;
        EXPECT_GT(j["good"].get<int>(), j["bad"].get<int>() + j["dropped"].get<int>()) << mode;
        std::filesystem::remove_all(dir);
    }
}

// Saves killed before their rename leave "<file>.tmp-<pid>" beside the data
// files; a start removes those whose process is gone, and nothing else.
TEST(Program, AStartRemovesTheTemporariesOfKilledSaves) {
    const std::string dir = TempDir() + "/stale";
    std::filesystem::create_directories(dir);
    const std::vector<std::string> stale{"settings.json.tmp-999999999", "stats.bin.tmp-999999998"};
    const std::vector<std::string> kept{"notes.txt.tmp-999999999", "stats.bin.tmp-x"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names) {
            FILE* f = std::fopen((dir + "/" + name).c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
        }
    ASSERT_EQ(Program("--headless --seconds 0.1 --data-dir " + dir).code, 0);
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
    std::filesystem::remove_all(dir);
}
