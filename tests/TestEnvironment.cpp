// Every test process keeps its settings and statistics in a fresh temporary
// folder of its own, never in the working directory or the user's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Application.h"

namespace {

class DataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "brascotto-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            _folder = made;
            Engine::Application::SetDataPath(_folder);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::string _folder;
};

[[maybe_unused]] ::testing::Environment* const g_dataFolder = ::testing::AddGlobalTestEnvironment(new DataFolder);

}  // namespace
