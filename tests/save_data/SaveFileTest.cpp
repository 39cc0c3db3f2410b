// The save file: its exact bytes both ways, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "SaveDataFixture.h"
#include "platform/LogCapture.h"

namespace {

using Kestravel::Persistence::SyncDataBase;
using PlatformTest::LogCapture;
using SaveDataTest::Assembler;
using SaveDataTest::Bytes;
using SaveFile = SaveDataTest::SaveDataFixture<>;
using Manager = Kestravel::Persistence::PersistenceManager<SyncDataBase>;

// 200 bytes of UTF-8, so the length prefix takes two bytes (0xC8 0x01)
std::string LongAccount() {
    // The sizes add up to exactly 200: "g-" is 2 bytes, each "é" is 2 bytes in UTF-8, so 97 of
    // them reach 196, and "end." adds 4. Changing any of these parts breaks the size and prefix
    // checks that rest on it.
    std::string id = "g-";
    while (id.size() < 196) id += "é";
    id += "end.";
    return id;
}

// Gives the bare file names, sorted because directory iteration has no defined order and the
// callers compare whole lists.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // the folder's lock is not the record's business
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != Engine::FolderLock::LOCK_FILE) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(SaveFile, NoFileGivesDefaultsAndTheFirstCountedSaveWritesTagOne) {
    Manager::Load();
    ASSERT_TRUE(Manager::Data);
    const SyncDataBase& d = *Manager::Data;
    EXPECT_EQ(d.SaveTag, 0);
    EXPECT_EQ(d.GoogleID, "none");
    EXPECT_TRUE(d.FirstTime);
    EXPECT_EQ(d.Blocks(), 25);
    EXPECT_EQ(d.Version(), 1);
    EXPECT_EQ(d.Items.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(File())) << "loading never writes";

    Manager::Save(true);
    // The layout in file order: version, account, save tag, first-run byte, balance, item count.
    // The tag is 1 because a counted save raises it from the default 0.
    EXPECT_EQ(Read(File()), Assembler().I32(1).Str("none").I32(1).Byte(1).I32(25).I32(0).bytes);
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"persistent.bin"}) << "no temporary is left";
}

TEST_F(SaveFile, ReadsBytesWrittenByAnIndependentWriter) {
    const std::string account = LongAccount();
    ASSERT_EQ(account.size(), 200u);
    const Bytes file = Assembler()
                           .I32(1)
                           .Str(account)
                           .I32(7)
                           .Byte(2)
                           .I32(40)
                           .I32(3)
                           .Str("A")
                           .Byte(1)
                           .Str("B")
                           .Byte(0)
                           .Str("")
                           .Byte(0)
                           .bytes;
    // The version fills bytes 0 to 3, so the account's length prefix starts at index 4. 200 is
    // 0x48 in its low seven bits, plus the "more follows" bit gives 0xC8, and the remaining 1 goes
    // into the next byte.
    ASSERT_EQ(file[4], 0xC8);
    ASSERT_EQ(file[5], 0x01);
    Write(file);

    Manager::Load();
    const SyncDataBase& d = *Manager::Data;
    EXPECT_EQ(d.Version(), 1);
    EXPECT_EQ(d.GoogleID, account);
    EXPECT_EQ(d.SaveTag, 7);
    EXPECT_TRUE(d.FirstTime) << "any non-zero byte is true";
    EXPECT_EQ(d.Blocks(), 40);
    EXPECT_EQ(d.Items.Count(), 3);
    EXPECT_TRUE(d.Items.IsItemLocked("A"));
    EXPECT_FALSE(d.Items.IsItemLocked("B"));
    EXPECT_FALSE(d.Items.IsItemLocked(""));
    EXPECT_TRUE(d.Items.IsItemLocked("C")) << "an item with no entry is locked";
    // The first-run byte was 2, which a writer would turn into 1, so equal bytes also show that
    // loading did not write the record back.
    EXPECT_EQ(Read(File()), file);
}

TEST_F(SaveFile, WritesTheBytesAnIndependentReaderExpects) {
    Manager::Load();
    SyncDataBase& d = *Manager::Data;
    d.SetToDefault(LongAccount());
    d.SaveTag = 41;
    d.FirstTime = false;
    // The balance may go below zero: the default 25 less 30 is the -5 expected in the file, stored
    // as a signed number.
    d.AddBlocks(-30);
    // Unlocked in the reverse of ID order, so a writer that kept the order of insertion would fail
    // the comparison below.
    d.Items.UnLock("sword");
    d.Items.UnLock("axe");
    Manager::Save(true);
    // the bank is written in ID order
    EXPECT_EQ(Read(File()), Assembler()
                                .I32(1)
                                .Str(LongAccount())
                                .I32(42)
                                .Byte(0)
                                .I32(-5)
                                .I32(2)
                                .Str("axe")
                                .Byte(0)
                                .Str("sword")
                                .Byte(0)
                                .bytes);
}

TEST_F(SaveFile, ASavedRecordLoadsBackEqualSaveTagIncluded) {
    Manager::Load();
    Manager::Data->GoogleID = LongAccount();
    Manager::AddBlocks(12);
    Manager::UnlockItem("hat", true);
    Manager::SetRunForTheFirstTime(false);
    Manager::Save(true);
    // Copied after the save, so that it holds the raised save tag, and by value, because the
    // manager's record is dropped next and read again from the file.
    const SyncDataBase saved = *Manager::Data;

    Manager::Forget();
    Manager::Load();
    EXPECT_TRUE(Manager::Data->IsEqual(saved, false));
    EXPECT_FALSE(Manager::Data->FirstTime);
    EXPECT_FALSE(Manager::Data->Items.IsItemLocked("hat"));
}

TEST_F(SaveFile, DamagedFilesLeaveDefaultsAndTheFileUntilASaveKeepsItAside) {
    // A sound record up to the balance, with the item count still to come. Each of its values
    // differs from the defaults (tag 9 against 0, balance 70 against 25), so any field kept from a
    // half-read file shows up in the checks below.
    const Bytes head = Assembler().I32(1).Str("player").I32(9).Byte(0).I32(70).bytes;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases follow the layout from front to back, cutting or falsifying one field at a time. A
    // length or count is only a claim: one of 0x7FFFFFFF has to be refused against the bytes
    // really there. Five groups of 7 bits already hold 35 bits, more than a 32-bit length needs,
    // so a sixth group is damage even when it adds nothing.
    const std::vector<Case> cases{
        {"empty", {}},
        {"version cut short", {0x01, 0x00}},
        {"account prefix cut short", Assembler().I32(1).Byte(0x80).bytes},
        {"account longer than the file", Assembler().I32(1).Length(300).Raw({'a', 'b'}).bytes},
        {"account claims 2 GiB", Assembler().I32(1).Length(0x7FFFFFFF).bytes},
        {"account length in six groups", Assembler().I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}).bytes},
        {"first-run byte missing", Assembler().I32(1).Str("player").I32(9).bytes},
        {"balance cut short", Assembler().I32(1).Str("player").I32(9).Byte(0).Raw({70, 0}).bytes},
        {"item count missing", head},
        {"item count negative", Assembler().Raw(head).I32(-1).bytes},
        {"item count beyond the file", Assembler().Raw(head).I32(0x7FFFFFFF).bytes},
        {"fewer items than counted", Assembler().Raw(head).I32(3).Str("A").Byte(1).Str("B").Byte(0).bytes},
        {"item flag missing", Assembler().Raw(head).I32(1).Str("A").bytes},
        {"item ID longer than the file", Assembler().Raw(head).I32(1).Length(200).Raw({'A', 1}).bytes},
        {"the same item twice", Assembler().Raw(head).I32(2).Str("A").Byte(1).Str("A").Byte(0).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::Forget();
        // The previous case left its ".corrupt" copy and a new save file behind, so each case
        // starts from an emptied folder.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        Write(c.bytes);
        {
            // This capture ends with its block, before the one around the save begins, so the
            // message about loading and the one about keeping the file aside are checked apart.
            LogCapture log;
            Manager::Load();
            EXPECT_TRUE(log.Contains("damaged"));
        }
        const SyncDataBase& d = *Manager::Data;
        EXPECT_EQ(d.SaveTag, 0);
        EXPECT_EQ(d.GoogleID, "none");
        EXPECT_TRUE(d.FirstTime);
        EXPECT_EQ(d.Blocks(), 25);
        EXPECT_EQ(d.Items.Count(), 0);
        EXPECT_EQ(Read(File()), c.bytes) << "loading leaves the file alone";

        LogCapture log;
        Manager::Save(true);
        EXPECT_TRUE(log.Contains("persistent.bin.corrupt"));
        EXPECT_EQ(Read(File() + ".corrupt"), c.bytes) << "the damaged file is kept, not overwritten";
        // Forgetting first makes the load read the file just written. Its tag is 1, counted from
        // the default 0 and not from the 9 that many of the damaged files hold.
        Manager::Forget();
        Manager::Load();
        EXPECT_EQ(Manager::Data->SaveTag, 1) << "the new file is whole";
    }
}

// A file larger than any record (sparse here) is refused before it is read,
// and kept aside by the next save like any damaged file.
TEST_F(SaveFile, AFileLargerThanAnyRecordIsRefusedUnreadAndKeptAside) {
    // 3 GiB, which is also more than a signed 32-bit size can hold.
    const std::uintmax_t size = std::uintmax_t{3} << 30;
    Write(Assembler().I32(1).Str("p").I32(3).Byte(1).I32(5).I32(0).bytes);
    // Growing the file leaves a whole, valid record at its front. A loader that read it anyway
    // would give tag 3, so the 0 expected below shows that the size alone decides.
    std::filesystem::resize_file(File(), size);
    {
        LogCapture log;
        Manager::Load();
        EXPECT_TRUE(log.Contains("larger than"));
    }
    EXPECT_EQ(Manager::Data->SaveTag, 0);
    Manager::Save(true);
    EXPECT_EQ(std::filesystem::file_size(File() + ".corrupt"), size);
    // The new file holds just the default record: 4 + 5 + 4 + 1 + 4 + 4 = 22 bytes.
    EXPECT_LT(std::filesystem::file_size(File()), 100u);
}

// A save killed before its rename leaves "<file>.tmp-<pid>"; the next load removes it.
TEST_F(SaveFile, LoadRemovesTheTemporaryOfASaveKilledBeforeItsRename) {
    // The number is above the highest process ID Linux can give out, so there it cannot belong to
    // a running process.
    const std::string temporary = File() + ".tmp-999999999";
    ASSERT_TRUE(Engine::Files::WriteAtomic(temporary, Bytes{1, 2}));
    Manager::Load();
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{});
}

TEST_F(SaveFile, AFileThatLoadedWellIsSimplyReplaced) {
    Write(Assembler().I32(1).Str("p").I32(3).Byte(1).I32(5).I32(0).bytes);
    Manager::Load();
    Manager::Save(true);
    // No ".corrupt" file may appear here: only a file that failed to load is kept aside.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"persistent.bin"});
    Manager::Load();
    EXPECT_EQ(Manager::Data->SaveTag, 4);
}

TEST_F(SaveFile, AFailedWriteIsNotCountedAndLeavesTheRecordDirty) {
    Manager::Load();
    Manager::SetDirty();
    // the data folder cannot be made under a plain file
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "plain", std::string("x")));
    // The path is switched after the load, so only the save meets the unusable folder. TearDown
    // puts the earlier path back.
    Engine::Application::SetDataPath(folder / "plain");
    LogCapture log;
    Manager::SaveIfDirty(true);
    EXPECT_TRUE(log.Contains("Dirty"));
    EXPECT_TRUE(log.Contains("SAVE"));
    EXPECT_TRUE(log.Contains("could not"));
    // The tag counts saves that reached the disk. The record must also stay dirty, or a later
    // SaveIfDirty would skip it and the change would be lost.
    EXPECT_EQ(Manager::Data->SaveTag, 0);
    EXPECT_TRUE(Manager::IsDirty());
}

namespace {

// a game's own record: its fields follow the base ones in the file
struct GameRecord : SyncDataBase {
    int Level = 0;
    std::string FileName() const override { return "game.bin"; }
    int SaveVersion() const override { return 2; }
    int DefaultBlocksAmount() const override { return 10; }
    // Reads in the same order as Save writes, base fields first; the two must change together. The
    // level goes through a local, so a failed read leaves the default in Level.
    void Load(Engine::BinaryReader& reader) override {
        SyncDataBase::Load(reader);
        std::int32_t level = 0;
        if (reader.ReadInt32(level)) Level = level;
    }
    void Save(Engine::BinaryWriter& writer) const override {
        SyncDataBase::Save(writer);
        writer.WriteInt32(Level);
    }
};

using DerivedRecord = SaveDataTest::SaveDataFixture<GameRecord>;

}  // namespace

TEST_F(DerivedRecord, ItsFileNameVersionDefaultsAndFieldsAreUsed) {
    using Game = Kestravel::Persistence::PersistenceManager<GameRecord>;
    Game::Load();
    EXPECT_EQ(Game::Data->Blocks(), 10);
    EXPECT_EQ(Game::Data->Version(), 2);
    Game::Data->Level = 6;
    Game::Save(true);
    EXPECT_EQ(Read(folder / "game.bin"), Assembler().I32(2).Str("none").I32(1).Byte(1).I32(10).I32(0).I32(6).bytes);
    Game::Forget();
    Game::Load();
    EXPECT_EQ(Game::Data->Level, 6);

    // a derived file cut before its own field is damaged too
    Write(Assembler().I32(2).Str("none").I32(1).Byte(1).I32(10).I32(0).Raw({6, 0}).bytes);
    // The file ends two bytes into the four of Level. The record in memory still has Level 6 from
    // the load above, so the 0 expected next shows that a failed load gives a fresh record and not
    // the old one.
    LogCapture log;
    Game::Load();
    EXPECT_EQ(Game::Data->Level, 0);
    EXPECT_TRUE(log.Contains("damaged"));
}

namespace {

// The counts a file holds are the file's to choose: one at the top of the int
// range goes on without overflowing, and so does a balance at either end.
TEST_F(SaveFile, CountsAtTheEndsOfTheIntRangeStayThere) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    Write(Assembler().I32(1).Str("none").I32(Max).Byte(0).I32(Max).I32(0).bytes);
    Manager::Load();
    // One more count would overflow the int, which is undefined behaviour in C++, so the tag has
    // to stop at the top.
    Manager::Save(true);
    EXPECT_EQ(Manager::Data->SaveTag, Max) << "the save counter stays at the last count";
    Manager::AddBlocks(5);
    EXPECT_EQ(Manager::Data->Blocks(), Max);

    Manager::Forget();
    Write(Assembler().I32(1).Str("none").I32(0).Byte(0).I32(Min).I32(0).bytes);
    Manager::Load();
    // The lower end is tried both ways, by deducting on the record itself and by adding a negative
    // amount through the manager.
    Manager::Data->DeductBlocks(5);
    EXPECT_EQ(Manager::Data->Blocks(), Min);
    Manager::AddBlocks(-1);
    EXPECT_EQ(Manager::Data->Blocks(), Min);
}

}  // namespace

// A save applies this process's own changes to what the file holds now, instead of writing its
// record over it. Here 25 became 30, a change of +5, which on the file's 20 gives 25; writing 30
// would undo the other's spending. The tag goes on from the file's 3 to 4, the unlocked items of
// both are kept, and the account and first-run flag, untouched here, come from the file.
TEST_F(SaveFile, ASaveMergesWithWhatAnotherProcessSavedMeanwhile) {
    Manager::Load();
    Manager::AddBlocks(5);
    Manager::UnlockItem("mine", true);
    // another process saved three times, spent blocks down to 20 and unlocked an item of its own
    Write(Assembler().I32(1).Str("player").I32(3).Byte(0).I32(20).I32(1).Str("theirs").Byte(0).bytes);
    Manager::Save(true);
    EXPECT_EQ(
        Read(File()),
        Assembler().I32(1).Str("player").I32(4).Byte(0).I32(25).I32(2).Str("mine").Byte(0).Str("theirs").Byte(0).bytes);
    EXPECT_EQ(Manager::Data->Blocks(), 25) << "their 20 and this process's 5";
    EXPECT_FALSE(Manager::IsDirty());
}
