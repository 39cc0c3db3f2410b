/*
 * Runs the file helpers and the asset lookup against real temporary folders, so renames, sizes and
 * listings are the system's own. A save goes through a temporary renamed over its target, and the
 * tests look at what is left in the folder after success, failure or a killed process. Damaged
 * files move to numbered names and oversized ones are refused unread. The resource tests point one
 * shared asset folder setting at a temporary folder and read the log to tell a refused path from
 * an absent one.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace Files = Engine::Files;
using Engine::Resources;
using PlatformTest::LogCapture;
using PlatformTest::TempFolder;

namespace {

// Gives bare file names in whatever order the system lists them, so callers search, sort or expect
// a single entry.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder("files");
    const std::string path = folder / "data.bin";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("old contents")));
    // Shorter than the twelve bytes already there, so leftovers of the old contents would show.
    // The 0 and 255 check that the data is treated as raw bytes, not text.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(Files::WriteAtomic(path, bytes));

    std::vector<std::uint8_t> read;
    ASSERT_TRUE(Files::ReadAll(path, read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"data.bin"});

    // Saving nothing is still a save: the file exists with no bytes, and reading it succeeds and
    // empties the text.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string()));
    std::string text = "x";
    EXPECT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "");
}

TEST(Files, FailedAtomicWriteRemovesItsTemporary) {
    TempFolder folder("files");
    // renaming a file over a non-empty folder fails after the temporary was written
    const std::string path = folder / "taken";
    ASSERT_TRUE(Files::MakeFolder(path + "/inner"));
    EXPECT_FALSE(Files::WriteAtomic(path, std::string("data")));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inner"));

    // The parent folder does not exist, so there is nowhere to put the temporary; WriteAtomic does
    // not create folders on the way.
    EXPECT_FALSE(Files::WriteAtomic(folder / "no/such/folder/file", std::string("data")));
}

TEST(Files, ReadsFailOnMissingFilesAndFolders) {
    TempFolder folder("files");
    // Holds one byte so that the check below proves a failed read empties the vector.
    std::vector<std::uint8_t> bytes{9};
    EXPECT_FALSE(Files::ReadAll(folder / "missing", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(Files::ReadAll(folder.path().string(), bytes));
    EXPECT_FALSE(Files::Exists(folder / "missing"));
    // Exists answers for files only: a folder that is there still gives false.
    EXPECT_FALSE(Files::Exists(folder.path().string()));
    EXPECT_TRUE(Files::MakeFolder(folder / "x/y/z"));
    // Making a folder that already exists counts as success.
    EXPECT_TRUE(Files::MakeFolder(folder / "x/y/z"));
}

// each damaged copy gets a name of its own; an earlier one is never replaced
TEST(Files, MoveAsideTakesTheFirstFreeCorruptName) {
    TempFolder folder("files");
    const std::string path = folder / "data.bin";
    const char* const expected[] = {".corrupt", ".corrupt-1", ".corrupt-2"};
    for (int i = 0; i < 3; ++i) {
        // The contents a, b and c mark which copy is which; the second loop reads them back to
        // show that none was overwritten.
        ASSERT_TRUE(Files::WriteAtomic(path, std::string(1, static_cast<char>('a' + i))));
        std::string error;
        EXPECT_EQ(Files::MoveAside(path, error), path + expected[i]);
        EXPECT_FALSE(Files::Exists(path));
    }
    for (int i = 0; i < 3; ++i) {
        std::string text;
        ASSERT_TRUE(Files::ReadText(path + expected[i], text));
        EXPECT_EQ(text, std::string(1, static_cast<char>('a' + i)));
    }

    std::string error;
    // An empty name means nothing was moved, and the reason is in the error text.
    EXPECT_EQ(Files::MoveAside(folder / "missing", error), "");
    EXPECT_FALSE(error.empty());
}

// A file over the limit is refused before it is read: a sparse 3 GB file
// costs nothing to make and would not fit the memory it would need.
TEST(Files, ReadsRefuseAFileLargerThanTheLimitUnread) {
    TempFolder folder("files");
    const std::string path = folder / "data.bin";
    struct Case {
        std::uintmax_t size;
        std::size_t limit;
        bool read;
    };
    // The limit is inclusive: 32 bytes pass a limit of 32 and 33 do not. The last case sets 3 GB
    // against 1 MB.
    const Case cases[] = {{32, 32, true}, {0, 32, true}, {33, 32, false}, {std::uintmax_t{3} << 30, 1u << 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        ASSERT_TRUE(Files::WriteAtomic(path, std::string()));
        std::filesystem::resize_file(path, c.size);
        std::vector<std::uint8_t> bytes{1};
        std::string problem;
        EXPECT_EQ(Files::ReadAll(path, bytes, c.limit, problem), c.read);
        // The vector starts with one byte, so a refusal has to clear it and a successful read has
        // to replace it, even when the file is empty.
        EXPECT_EQ(bytes.size(), c.read ? c.size : 0u);
        EXPECT_EQ(problem.empty(), c.read) << problem;
        if (!c.read) {
            EXPECT_NE(problem.find(std::to_string(c.limit)), std::string::npos) << problem;
        }
        std::string text = "x";
        EXPECT_EQ(Files::ReadText(path, text, c.limit, problem), c.read);
    }
    std::vector<std::uint8_t> bytes;
    std::string problem;
    EXPECT_FALSE(Files::ReadAll(folder / "missing", bytes, 32, problem));
    EXPECT_EQ(problem, "could not be read");
}

namespace {

// a child process of this program that waits until it is killed
struct LiveCopy {
    // The fork happens in this initialiser, so both processes run the constructor body. The child
    // sees 0 there and stays in pause; the parent holds the child's id.
    pid_t pid = ::fork();
    LiveCopy() {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    // SIGKILL cannot be caught or ignored, so the wait that follows ends. Waiting also collects
    // the child, which would otherwise linger as a zombie.
    ~LiveCopy() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// Gives the id of a process that has ended. The wait comes before the return because an
// uncollected child still occupies its id. The child leaves through _exit so that it neither
// carries on with the tests nor flushes output buffers copied from the parent.
pid_t DeadPid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

// Only a temporary of our own naming beside the file goes, and only when no
// copy of this program that may still be writing it owns it.
TEST(Files, StaleTemporariesOfAKilledSaveAreRemovedAndNothingElse) {
    TempFolder folder("files");
    const LiveCopy live;
    ASSERT_GT(live.pid, 0);
    const std::string dead = std::to_string(DeadPid());
    const std::string mine = std::to_string(::getpid());
    // One id belonged to a child that has ended; the other is far above those Linux hands out.
    const std::vector<std::string> stale{"data.bin.tmp-" + dead, "data.bin.tmp-999999999"};
    // Names that come close but must stay: the file itself, temporaries of two running processes,
    // those of other files, and endings that are not a plain positive number. 0 and -1 matter
    // because kill takes them as groups of processes, not as one owner.
    const std::vector<std::string> kept{"data.bin",
                                        "data.bin.tmp-" + mine,
                                        "data.bin.tmp-" + std::to_string(live.pid),
                                        "other.bin.tmp-" + dead,
                                        "data.bin.tmp-" + dead + "x",
                                        "data.bin.tmp-",
                                        "data.bin.tmp-0",
                                        "data.bin.tmp--1",
                                        "data.bin.corrupt",
                                        "xdata.bin.tmp-" + dead};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names) ASSERT_TRUE(Files::WriteAtomic(folder / name, std::string("x")));
    // a folder of that name is not a file this program writes
    ASSERT_TRUE(Files::MakeFolder(folder / ("data.bin.tmp-" + std::to_string(DeadPid()))));

    // The two are the stale files; the folder carries a dead id as well, but is neither removed
    // nor counted.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder / "data.bin"), 2);
    const std::vector<std::string> left = Names(folder.path());
    for (const std::string& name : kept) EXPECT_NE(std::find(left.begin(), left.end(), name), left.end()) << name;
    for (const std::string& name : stale) EXPECT_EQ(std::find(left.begin(), left.end(), name), left.end()) << name;
    EXPECT_EQ(left.size(), kept.size() + 1) << "the folder stays too";
    // A parent folder that does not exist gives 0, not an error.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder / "missing/data.bin"), 0);
}

// Repeated damage keeps the newest few copies, numbered in the order they came.
TEST(Files, MoveAsideKeepsOnlyTheNewestCopiesWhenAsked) {
    TempFolder folder("files");
    const std::string path = folder / "data.bin";
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Files::WriteAtomic(path, std::to_string(i)));
        std::string error;
        // The third argument is how many copies may remain, the new one included. Six moves with a
        // limit of 3 end with numbers 3, 4 and 5.
        EXPECT_EQ(Files::MoveAside(path, error, 3), path + (i == 0 ? ".corrupt" : ".corrupt-" + std::to_string(i)));
    }
    std::vector<std::string> left = Names(folder.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"data.bin.corrupt-3", "data.bin.corrupt-4", "data.bin.corrupt-5"}));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path + ".corrupt-5", text));
    EXPECT_EQ(text, "5");

    // a gap or a name of another shape never leads to a copy being replaced
    ASSERT_TRUE(Files::WriteAtomic(folder / "data.bin.corrupt-x", std::string("other")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("6")));
    std::string error;
    // The plain name and numbers 1 and 2 are free again by now, yet this copy gets 6: numbering
    // goes on from the highest one present, so the order of the copies stays readable.
    EXPECT_EQ(Files::MoveAside(path, error), path + ".corrupt-6");
    EXPECT_TRUE(Files::Exists(folder / "data.bin.corrupt-x"));
    EXPECT_TRUE(Files::Exists(folder / "data.bin.corrupt-3")) << "no limit: every copy stays";

    // no number is left past the highest possible one: the file stays where it is
    ASSERT_TRUE(Files::WriteAtomic(folder / "data.bin.corrupt-2147483647", std::string("last")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("7")));
    // One more than 2147483647 does not fit a signed 32-bit number. Wrapping round or reusing a
    // lower number would break the order, so the move is refused.
    EXPECT_EQ(Files::MoveAside(path, error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Files::Exists(path));
}

// Gives each test an asset folder of its own. The member is built before SetUp and destroyed after
// TearDown, so the shared setting does not outlast the folder object it was taken from.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::MakeFolder(assets / "Language");
        Resources::SetAssetFolder(assets.path().string());
    }
    void TearDown() override { Resources::SetAssetFolder(""); }
    TempFolder assets{"assets"};
};

TEST_F(ResourcesTest, TextIsFoundByPathTryingJsonThenTxtThenAsGiven) {
    ASSERT_TRUE(Files::WriteAtomic(assets / "Language/texts.json", std::string("{\"json\":1}")));
    ASSERT_TRUE(Files::WriteAtomic(assets / "Language/texts.txt", std::string("txt")));
    ASSERT_TRUE(Files::WriteAtomic(assets / "plain.dat", std::string("dat")));
    EXPECT_EQ(Resources::LoadText("Language/texts"), "{\"json\":1}");
    // While both files existed the json one won; removing it lets the txt one through, which
    // proves the order and not just the two endings.
    std::filesystem::remove(assets / "Language/texts.json");
    EXPECT_EQ(Resources::LoadText("Language/texts"), "txt");
    EXPECT_EQ(Resources::LoadText("plain.dat"), "dat");
    EXPECT_EQ(Resources::Locate("plain.dat"), assets / "plain.dat");
    // Only the tried endings and the exact name count, so the dat file is not found without its
    // ending.
    EXPECT_EQ(Resources::Locate("plain"), "");

    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Language/missing"));
    EXPECT_TRUE(log.Contains("Language/missing"));
}

TEST_F(ResourcesTest, ATextLargerThanItsLimitIsRefusedUnread) {
    const std::string path = assets / "Language/texts.json";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("{}")));
    std::filesystem::resize_file(path, Resources::MAX_TEXT_BYTES + 1);
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Language/texts"));
    EXPECT_TRUE(log.Contains("larger than")) << (log.lines().empty() ? "" : log.lines()[0]);
    // One byte less is exactly the limit, and the same file loads. Growing it filled it with zero
    // bytes, so this also shows that LoadText returns contents without parsing them.
    std::filesystem::resize_file(path, Resources::MAX_TEXT_BYTES);
    EXPECT_EQ(Resources::LoadText("Language/texts")->size(), Resources::MAX_TEXT_BYTES);
}

TEST_F(ResourcesTest, PathsLeavingTheAssetFolderAreRefused) {
    // a file just outside the asset folder that a traversal would reach
    ASSERT_TRUE(Files::WriteAtomic(assets.path().parent_path() / (assets.path().filename().string() + "-secret.json"),
                                   std::string("secret")));
    // Has no ending because LoadText tries .json itself: without the refusal its first attempt
    // would reach the file just written.
    const std::string outside = "../" + assets.path().filename().string() + "-secret";
    // Backslashes are ordinary characters in Linux file names, but these paths are refused there
    // too, so the rule does not depend on the platform.
    const std::vector<std::string> refused{outside, "Language/../../x", "..", "../", "/etc/passwd",
                                           "..\\x", "a/..\\..\\b",      ""};
    for (const std::string& path : refused) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
        // Locate adds no ending of its own, so it is appended here; for the first path that gives
        // the exact name of a file that exists.
        EXPECT_EQ(Resources::Locate(path + ".json"), "") << path;
    }
    // The file lies beside the asset folder, not in it, so it has to be removed separately.
    std::filesystem::remove(assets.path().parent_path() / (assets.path().filename().string() + "-secret.json"));
}

TEST(ResourcesTemplates, TemplatesComeFromTheSceneRegistryAndPathsLeavingTheAssetsAreRefused) {
    Engine::Scene scene;
    // The object's name is the sign that this builder ran, as it differs from the path it is
    // registered under.
    const auto builder = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
        return s.CreateObject("made", parent);
    };
    scene.RegisterTemplate("Shelf/Jar001", builder);
    Engine::GameObject* made = Resources::LoadTemplate(scene, "Shelf/Jar001");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "made");
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(scene, "Shelf/Jar002"), nullptr);
        EXPECT_TRUE(log.lines().empty()) << "a missing template is an answer, not a problem";
    }
    // registered under refused names, so only the path rule can stop them
    for (const std::string path : {"../Shelf/Jar001", "Shelf/../../Jar001", "/Shelf/Jar001", "..\\Jar001", ""}) {
        scene.RegisterTemplate(path, builder);
        LogCapture log;
        // The builder is there to be found, so a null result here comes from the path check, and
        // the log line confirms it.
        EXPECT_EQ(Resources::LoadTemplate(scene, path), nullptr) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
    }
}
