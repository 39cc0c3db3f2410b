// Test helpers for the scoring: a private data folder, the log captured, and
// every static counter back to a fresh process's values before and after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Application.h"
#include "platform/Log.h"
#include "rules/PersistentStats.h"

namespace RulesTest {

// Tests derive from this to get a folder and log of their own. SetUp changes process-wide state,
// and TearDown must put each piece back.
class StatsFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::string previousDataPath;
    std::vector<std::string> log;

    void SetUp() override {
        previousDataPath = Engine::Application::dataPath();
        std::random_device rd;
        // The random number keeps test processes running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("brascotto-rules-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        Engine::Application::SetDataPath(dir.string());
        Engine::Log::SetQuiet(true);
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        Engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
        Brascotto::PersistentStats::ResetAll();
    }
    void TearDown() override {
        Brascotto::PersistentStats::ResetAll();
        Engine::Log::SetSink(nullptr);
        Engine::Log::SetQuiet(false);
        Engine::Application::SetDataPath(previousDataPath);
        std::error_code ec;
        // A test may have taken rights away from the folder, which would stop remove_all. The
        // error_code forms keep a failed cleanup from throwing.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path statsFile() const { return dir / "stats.bin"; }
};

}  // namespace RulesTest
