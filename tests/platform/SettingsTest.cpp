/*
 * The tests drive the Settings store against real files in a temporary data folder. The store is
 * reached through static calls, so the fixture points the application at its own folder, loads,
 * and afterwards puts the earlier path back. A typical case writes raw bytes to settings.json,
 * calls Load, then checks the values, the captured log and what is left in the folder. Load has to
 * follow every change of path, since it is what brings a file's contents into memory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Settings.h"

using Engine::Settings;
using PlatformTest::LogCapture;
using PlatformTest::TempFolder;

namespace {

// A failed read marks the test as failed but still returns, so a caller compares whatever text it
// got.
std::string Read(const std::string& path) {
    std::string text;
    EXPECT_TRUE(Engine::Files::ReadText(path, text)) << path;
    return text;
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
// calling test runs on.
void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(Engine::Files::WriteAtomic(path, text)); }

}  // namespace

class SettingsTest : public ::testing::Test {
protected:
    // The path is set before Load, which looks for settings.json under the current data path.
    void SetUp() override {
        _previous = Engine::Application::dataPath();
        Engine::Application::SetDataPath(folder.path().string());
        Settings::Load();
    }
    // This runs before the folder member is destroyed, and the reload drops this test's values so
    // that none leak into the next test.
    void TearDown() override {
        Engine::Application::SetDataPath(_previous);
        Settings::Load();
    }
    std::string File() const { return folder / "settings.json"; }

    TempFolder folder{"settings"};

private:
    std::string _previous;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndLoadAndUnknownKeysAreKept) {
    // a file written by a later version, with a key this program never touches
    Write(File(), R"({"future_key": "keep me", "future_int": -7, "level": 2})");
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("level"), 2);

    Settings::SetInt("level", 5);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so a
    // plain literal would have a wider type.
    Settings::SetInt("low", -2147483647 - 1);
    Settings::SetString("name", "Zoë 名字");
    Settings::SetString("gone", "x");
    Settings::DeleteKey("gone");
    ASSERT_TRUE(Settings::Save());

    // DeleteAll without a Save empties only the memory. The Load that follows therefore proves
    // that the values come from the file.
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("level"));
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("level"), 5);
    EXPECT_EQ(Settings::GetInt("low"), -2147483647 - 1);
    EXPECT_EQ(Settings::GetString("name"), "Zoë 名字");
    EXPECT_FALSE(Settings::HasKey("gone"));
    EXPECT_EQ(Settings::GetString("future_key"), "keep me");
    EXPECT_EQ(Settings::GetInt("future_int"), -7);
    EXPECT_EQ(Settings::GetInt("absent", 42), 42);
    EXPECT_EQ(Settings::GetString("absent", "d"), "d");
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStoreAndSaveCreatesTheDataFolder) {
    // Neither "a" nor "a/b" has been created at this point, so Save has to make both levels.
    const std::string nested = folder / "a/b";
    Engine::Application::SetDataPath(nested);
    LogCapture log;
    Settings::Load();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(Settings::HasKey("anything"));

    Settings::SetInt("x", 1);
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(nlohmann::json::parse(Read(nested + "/settings.json")), nlohmann::json({{"x", 1}}));
}

TEST_F(SettingsTest, ValueOfTheOtherTypeGivesTheDefault) {
    Write(File(), R"({"n": "text", "s": 7})");
    LogCapture log;
    // Text and whole numbers are both valid in the file, so Load reports nothing. The mismatch
    // shows only when a getter asks for the other type.
    Settings::Load();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Settings::GetInt("n", 3), 3);
    EXPECT_EQ(Settings::GetString("n"), "text");
    EXPECT_EQ(Settings::GetString("s", "d"), "d");
    EXPECT_EQ(Settings::GetInt("s"), 7);

    // A set replaces the number under the same key instead of keeping one value per type, so
    // GetInt now falls back to -1.
    Settings::SetString("s", "now a string");
    EXPECT_EQ(Settings::GetInt("s", -1), -1);
}

// The bytes are a std::string and not a char pointer because one case contains a zero byte, which
// would end a C string early.
struct CorruptCase {
    const char* name;
    std::string bytes;
};

class SettingsCorruptTest : public SettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsCorruptTest, FileIsKeptAsideReportedAndNotOverwritten) {
    const std::string bytes = GetParam().bytes;
    Write(File(), bytes);
    LogCapture log;
    Settings::Load();

    EXPECT_TRUE(log.Contains("settings.json.corrupt")) << (log.lines().empty() ? "" : log.lines()[0]);
    // One bad value condemns the whole file: in BoolValue the valid "ok" beside it does not keep
    // settings.json in place.
    EXPECT_FALSE(Engine::Files::Exists(File()));
    EXPECT_EQ(Read(File() + ".corrupt"), bytes);
    EXPECT_FALSE(Settings::HasKey("a"));

    // After a damaged load the store must still work: a save creates a new settings.json and
    // leaves the copy beside it byte for byte the same.
    Settings::SetInt("fresh", 1);
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Read(File() + ".corrupt"), bytes);
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("fresh"), 1);
}

// The cases range from unparsable bytes to valid JSON of the wrong shape. "12" and "[1, 2]" parse
// but are not objects, and 2147483648 and -2147483649 each lie one step outside the 32-bit int
// range. The binary case passes its length, 4, because it starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsCorruptTest,
                         ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "{\"a\": 1"},
                                           CorruptCase{"Binary", std::string("\x00\xff\x13\x37", 4)},
                                           CorruptCase{"BadUtf8", "{\"a\": \"\xc3\x28\"}"},
                                           CorruptCase{"Array", "[1, 2]"}, CorruptCase{"Number", "12"},
                                           CorruptCase{"FloatValue", R"({"a": 1.5})"},
                                           CorruptCase{"BoolValue", R"({"ok": 1, "a": true})"},
                                           CorruptCase{"NullValue", R"({"a": null})"},
                                           CorruptCase{"ObjectValue", R"({"a": {"b": 1}})"},
                                           CorruptCase{"IntTooLarge", R"({"a": 2147483648})"},
                                           CorruptCase{"IntTooSmall", R"({"a": -2147483649})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SecondCorruptFileDoesNotReplaceTheFirstKeptCopy) {
    Write(File(), "first");
    Settings::Load();
    // The first Load moved settings.json away, so this write creates it anew while the name ending
    // in .corrupt is already taken.
    Write(File(), "second");
    LogCapture log;
    Settings::Load();
    EXPECT_TRUE(log.Contains("settings.json.corrupt-1"));
    EXPECT_EQ(Read(File() + ".corrupt"), "first");
    EXPECT_EQ(Read(File() + ".corrupt-1"), "second");
}

TEST_F(SettingsTest, FileThatCannotBeMovedAsideIsNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
    Write(File(), "damaged");
    // Without write permission on the folder no entry in it can be renamed, created or removed,
    // yet settings.json can still be opened. Load thus sees the damage but cannot move the file.
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture log;
    Settings::Load();
    Settings::SetInt("x", 1);
    // The result is stored first so that the permissions are restored before the checks; a folder
    // left read-only could not be emptied afterwards.
    const bool saved = Settings::Save();
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(File()), "damaged");
    EXPECT_GE(log.lines().size(), 2u);
}

namespace {

// text nested depth levels deep: [[[...]]]
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

// A hostile file of any content must never stop the game from starting: deep
// nesting, a size far beyond any settings file. Each is kept aside and reported.
TEST_F(SettingsTest, HostileFilesAreKeptAsideWithoutCrashingOrBeingRead) {
    struct Case {
        const char* name;
        std::string text;
        std::uintmax_t size;  // grown sparse to this size; 0 keeps the text's own
        const char* reported;
    };
    // The object case is invalid because a second '{' stands where a key must come, while the
    // nested arrays are valid JSON and are reported by shape. The last size is built from
    // uintmax_t because 3 << 30, or 3221225472, overflows an int.
    const Case cases[] = {
        {"deep value", "{\"a\": " + Nested(80000) + "}", 0, "\"a\" = an array of 1 element"},
        {"deep object value", "{\"a\": " + std::string(80000, '{') + "}", 0, "not valid JSON"},
        {"deep top level", Nested(80000), 0, "holds a JSON array"},
        {"long key", "{\"" + std::string(100000, 'k') + "\": true}", 0, "has \"kkkkkkkk"},
        {"over the limit", "{}", Settings::MAX_FILE_BYTES + 1, "larger than"},
        {"huge", "{}", std::uintmax_t{3} << 30, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the plain .corrupt name free; otherwise the second
        // case's copy would get a numbered name and the size check below would look at the wrong
        // file.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        Write(File(), c.text);
        if (c.size) std::filesystem::resize_file(File(), c.size);
        LogCapture log;
        Settings::Load();
        // This must be fatal, as the checks below index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.reported)) << log.lines()[0];
        EXPECT_LT(log.lines()[0].size(), 300u) << "the value is described, not shown whole";
        EXPECT_FALSE(Engine::Files::Exists(File()));
        // Only the size is compared, which spares the test from reading back a file of 3 GiB.
        EXPECT_EQ(std::filesystem::file_size(File() + ".corrupt"), c.size ? c.size : c.text.size());
        Settings::SetInt("fresh", 1);
        EXPECT_TRUE(Settings::Save());
    }
}

// Five loads use the names .corrupt, .corrupt-1 and so on to .corrupt-4, and the three newest
// remain. Numbering goes on upwards even though the lower names have become free, so a higher
// number means a later copy.
TEST_F(SettingsTest, RepeatedDamageKeepsOnlyTheNewestCopies) {
    for (int i = 0; i < 5; ++i) {
        Write(File(), "damaged " + std::to_string(i));
        Settings::Load();
    }
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) kept.push_back(e.path().filename());
    // A directory is listed in no particular order, hence the sort before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"settings.json.corrupt-2", "settings.json.corrupt-3",
                                              "settings.json.corrupt-4"}));
    EXPECT_EQ(Read(File() + ".corrupt-4"), "damaged 4");
}

// A save killed between writing its temporary and the rename leaves the
// temporary; the next start removes it, even before any settings file exists.
TEST_F(SettingsTest, LoadRemovesTheTemporaryOfASaveKilledBeforeItsRename) {
    // The child ends at once and waitpid reaps it, which yields the number of a process that no
    // longer runs, as a killed save would leave in its temporary's name.
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string temporary = File() + ".tmp-" + std::to_string(gone);
    Write(temporary, "{\"half\": ");
    Settings::Load();
    EXPECT_FALSE(std::filesystem::exists(temporary));

    Write(File(), R"({"a": 1})");
    Write(temporary, "{\"half\": ");
    Settings::Load();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(Settings::GetInt("a"), 1);
}

// Only keys changed here win over the file: SW_LANG becomes 4 and not 2, and "gone" is dropped
// although the file still has it. KESTRAVEL_SOUND was not touched here, so the file's 0 stays, as
// does "theirs".
TEST_F(SettingsTest, ASaveLaysThisCopysChangesOverWhatAnotherCopySavedMeanwhile) {
    Write(File(), R"({"SW_LANG": 0, "KESTRAVEL_SOUND": 1, "gone": 1})");
    Settings::Load();
    Settings::SetInt("SW_LANG", 4);
    Settings::DeleteKey("gone");
    // another copy turns the sound off and writes a key of its own
    Write(File(), R"({"SW_LANG": 2, "KESTRAVEL_SOUND": 0, "gone": 1, "theirs": "kept"})");
    ASSERT_TRUE(Settings::Save());
    // Comparing parsed JSON keeps key order and spacing out of the check.
    EXPECT_EQ(nlohmann::json::parse(Read(File())),
              nlohmann::json::parse(R"({"SW_LANG": 4, "KESTRAVEL_SOUND": 0, "theirs": "kept"})"));
    EXPECT_EQ(Settings::GetInt("KESTRAVEL_SOUND", 0), 1) << "this copy goes on with its own switch";

    // Refresh takes another copy's change without writing, and keeps an unsaved one of this copy
    Settings::SetInt("mine", 1);
    Write(File(), R"({"SW_LANG": 7})");
    // The 4 set earlier was already saved, so it no longer counts as a pending change and the
    // file's 7 replaces it, while "mine" is still unsaved and survives.
    Settings::Refresh();
    EXPECT_EQ(Settings::GetInt("SW_LANG"), 7);
    EXPECT_EQ(Settings::GetInt("mine"), 1);
    EXPECT_EQ(nlohmann::json::parse(Read(File())), nlohmann::json::parse(R"({"SW_LANG": 7})"));
}
