#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/DataFolder.h"

using PlatformTest::TempFolder;

namespace {

// points SDL's per-user data home at a folder of the test's for as long as it lives
class DataHome {
public:
    explicit DataHome(const std::string& folder) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) _old = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~DataHome() {
        if (_old)
            setenv("XDG_DATA_HOME", _old->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

private:
    std::optional<std::string> _old;
};

}  // namespace

// the folder is the one the program names, made by SDL, with no trailing slash
TEST(DataFolder, IsTheCallersOrganisationAndApplicationUnderTheDataHome) {
    TempFolder home("data-home");
    DataHome pointed(home.path().string());
    struct Case {
        const char* organisation;
        const char* application;
    };
    for (const Case& c : {Case{"Kestravel", "Brascotto"}, Case{"Some Studio", "Other Tool"}}) {
        const std::string expected = (home.path() / c.organisation / c.application).string();
        const std::string folder = Engine::DefaultDataFolder(c.organisation, c.application);
        EXPECT_EQ(folder, expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    }
}
