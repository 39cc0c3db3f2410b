// Reads that never block or run away, the data folder's lock, and shared saves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/LogCapture.h"
#include "platform/SharedFile.h"
#include "platform/TempFolder.h"

namespace {

using Engine::FolderLock;
namespace Files = Engine::Files;
namespace SharedFile = Engine::SharedFile;
using Bytes = std::vector<std::uint8_t>;

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// another process's view of the lock: its own open file description, so flock tells them apart
bool LockIsFree(const std::string& folder) {
    const int fd = ::open((folder + "/" + FolderLock::LOCK_FILE).c_str(), O_RDWR | O_CREAT, 0644);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return free;
}

SharedFile::Save Appending(const std::string& path, const std::string& what) {
    SharedFile::Save save;
    save.path = path;
    save.who = "Test";
    save.maxBytes = 64;
    save.merge = [what](const Bytes* found, std::string& damage) {
        std::string text = found ? std::string(found->begin(), found->end()) : "";
        if (text.find('!') != std::string::npos) {
            damage = "holds a '!'";
            text.clear();
        }
        text += what;
        return Bytes(text.begin(), text.end());
    };
    return save;
}

}  // namespace

TEST(SafeReads, WhatIsNotARegularFileIsRefusedAtOnceAndAnEndlessInputIsCutAtItsLimit) {
    PlatformTest::TempFolder dir("safe-reads");
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    struct Row {
        std::string path, problem;
    };
    for (const Row& r :
         {Row{fifo, "is not a regular file (a FIFO)"}, Row{"/dev/zero", "is not a regular file (a character device)"},
          Row{dir / "folder", "is not a regular file (a folder)"}, Row{dir / "missing", "could not be read"}}) {
        SCOPED_TRACE(r.path);
        Bytes bytes{1};
        std::string problem;
        // a FIFO without a writer would block a plain open for good
        EXPECT_FALSE(Files::ReadAll(r.path, bytes, Files::UNLIMITED, problem));
        EXPECT_EQ(problem, r.problem);
        EXPECT_TRUE(bytes.empty());
    }
    // an input named on purpose may be a device: read, but no further than the limit
    std::string text, problem;
    EXPECT_FALSE(Files::ReadInput("/dev/zero", text, 1 << 20, problem));
    EXPECT_EQ(problem, "is larger than 1048576 bytes");
    EXPECT_TRUE(text.empty());
}

TEST(FolderLockTest, NestedHoldersShareOneLockThatGoesWithTheLast) {
    PlatformTest::TempFolder dir("lock");
    const std::string folder = dir.path().string();
    EXPECT_TRUE(LockIsFree(folder));
    {
        const FolderLock outer(folder);
        EXPECT_TRUE(outer.held());
        EXPECT_FALSE(LockIsFree(folder)) << "another holder must wait";
        {
            const FolderLock inner(folder);
            EXPECT_TRUE(inner.held());
        }
        EXPECT_FALSE(LockIsFree(folder)) << "the outer holder still has it";
    }
    EXPECT_TRUE(LockIsFree(folder));
}

TEST(FolderLockTest, ALockFileThatIsAFifoIsKeptAsideAndMadeAnew) {
    PlatformTest::TempFolder dir("lock-fifo");
    PlatformTest::LogCapture log;
    const std::string lock = dir / FolderLock::LOCK_FILE;
    ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
    {
        const FolderLock held(dir.path().string());
        EXPECT_TRUE(held.held());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(lock));
    EXPECT_TRUE(std::filesystem::is_fifo(lock + ".corrupt"));
    EXPECT_TRUE(log.Contains("is not a regular file (a FIFO)"));
}

TEST(SharedFileTest, ASaveMergesWithTheFileAsItIsThenKeepsADamagedOneAsideAndRefusesAFolder) {
    PlatformTest::TempFolder dir("shared");
    PlatformTest::LogCapture log;
    const std::string path = dir / "file";
    int commits = 0;

    SharedFile::Read(path, 64);
    auto save = Appending(path, "a");
    save.commit = [&] { ++commits; };
    EXPECT_TRUE(SharedFile::Run(save));
    EXPECT_EQ(Text(path), "a");

    // another copy saves: this one's next save starts from what it left
    std::ofstream(path) << "ab";
    EXPECT_TRUE(SharedFile::Run(save));
    EXPECT_EQ(Text(path), "aba");
    EXPECT_EQ(commits, 2);
    EXPECT_TRUE(log.Contains("another copy of the program shares the data folder " + dir.path().string()));

    // a file the merge cannot use is kept aside before it is replaced
    std::ofstream(path) << "!";
    EXPECT_TRUE(SharedFile::Run(save));
    EXPECT_EQ(Text(path), "a");
    EXPECT_EQ(Text(path + ".corrupt"), "!");
    EXPECT_TRUE(log.Contains("holds a '!'; kept it as " + path + ".corrupt"));

    // a FIFO in its place is never opened, and kept aside like a damaged file
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_TRUE(SharedFile::Run(save));
    EXPECT_EQ(Text(path), "a");
    EXPECT_TRUE(std::filesystem::is_fifo(path + ".corrupt-1"));

    // a folder in its place is neither read nor replaced
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(SharedFile::Run(save));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(commits, 4);
    EXPECT_TRUE(LockIsFree(dir.path().string()));
}
