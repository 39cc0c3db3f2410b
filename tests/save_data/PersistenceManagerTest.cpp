// The record's comparisons and copies, and the class-level operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SaveDataFixture.h"
#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "save_data/ItemLock.h"

namespace {

using Kestravel::Persistence::ItemBank;
using Kestravel::Persistence::ItemLock;
using Kestravel::Persistence::SyncDataBase;
using PlatformTest::LogCapture;
using SaveDataTest::Assembler;
using Manager = Kestravel::Persistence::PersistenceManager<SyncDataBase>;
using PersistenceManagerTest = SaveDataTest::SaveDataFixture<>;

// Differs from the base record only in its version number.
struct NextVersion : SyncDataBase {
    int SaveVersion() const override { return 2; }
};

// Two calls give equal records, so a difference found later comes from the change a test made.
SyncDataBase Defaults() {
    SyncDataBase d;
    d.SetToDefault("player");
    return d;
}

}  // namespace

TEST(SyncDataBase, ComparesTagVersionAccountBalanceAndBank) {
    struct Case {
        const char* name;
        std::function<void(SyncDataBase&)> change;
        bool equalExcludingTag;
    };
    const std::vector<Case> cases{
        {"nothing", [](SyncDataBase&) {}, true},
        {"save tag", [](SyncDataBase& d) { d.SaveTag = 3; }, true},
        {"account", [](SyncDataBase& d) { d.GoogleID = "other"; }, false},
        {"balance", [](SyncDataBase& d) { d.AddBlocks(1); }, false},
        {"bank", [](SyncDataBase& d) { d.Items.UnLock("x"); }, false},
        {"version",
         [](SyncDataBase& d) {
             // Set to the same defaults as d, so the version is all that Replace can change.
             NextVersion v;
             v.SetToDefault("player");
             d.Replace(v);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncDataBase a = Defaults(), b = Defaults();
        c.change(b);
        // The second argument leaves the save tag out of the comparison: with a tag of 3 against
        // the default the records are equal under true and different under false.
        EXPECT_EQ(a.IsEqual(b, true), c.equalExcludingTag);
        EXPECT_EQ(a.IsEqual(b, false), std::string(c.name) == "nothing");
    }
}

TEST(SyncDataBase, ReplaceCopiesEverythingAndMergeChangesNothing) {
    SyncDataBase source = Defaults();
    source.SaveTag = 5;
    source.FirstTime = false;
    source.AddBlocks(7);
    source.Items.UnLock("hat");
    SyncDataBase copy;
    copy.Replace(source);
    EXPECT_TRUE(copy.IsEqual(source, false));
    // The comparison test has no case for this flag, so it is checked by itself.
    EXPECT_FALSE(copy.FirstTime);
    source.Items.UnLock("cap");
    EXPECT_TRUE(copy.Items.IsItemLocked("cap")) << "the bank is a copy, not shared";

    // The source differs in tag, balance and unlocked items, yet none of it arrives.
    SyncDataBase merged = Defaults();
    merged.Merge(source);
    EXPECT_TRUE(merged.IsEqual(Defaults(), false));
}

TEST(ItemBank, LocksUnlocksAndRoundTripsLockedAndUnlockedEntries) {
    ItemBank bank;
    EXPECT_EQ(bank.GetID(), "bank");
    // An ID the bank has no entry for counts as locked. Unlocking it twice still leaves a single
    // entry.
    EXPECT_TRUE(bank.IsItemLocked("A"));
    bank.UnLock("A");
    bank.UnLock("A");
    EXPECT_FALSE(bank.IsItemLocked("A"));
    EXPECT_EQ(bank.Count(), 1);

    // A locked, B unlocked: only a file can hold a locked entry
    const auto bytes = Assembler().I32(2).Str("A").Byte(1).Str("B").Byte(0).bytes;
    // The layout is a count, then for each entry its ID and a byte, 1 for locked and 0 for
    // unlocked.
    Engine::BinaryReader reader(bytes);
    ItemBank loaded;
    loaded.Load(reader);
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(loaded.IsItemLocked("A"));
    EXPECT_FALSE(loaded.IsItemLocked("B"));
    Engine::BinaryWriter writer;
    loaded.Save(writer);
    // A missing entry would also read as locked, so only the bytes show that A's entry was kept,
    // and in its old place.
    EXPECT_EQ(writer.bytes(), bytes);

    ItemBank copy;
    copy.Replace(loaded);
    EXPECT_TRUE(copy.IsEqual(loaded));
    // Changes the flag of the existing entry, so the count stays 2 and only the flags can tell the
    // banks apart.
    copy.UnLock("A");
    EXPECT_FALSE(copy.IsEqual(loaded)) << "same IDs, another flag";
    EXPECT_FALSE(bank.IsEqual(loaded)) << "another count";
}

TEST_F(PersistenceManagerTest, FirstRunFlagIsOnlyWrittenToAnExistingRecordThatChanges) {
    // With no record in memory the answer is true, and setting the flag has nothing to write to.
    EXPECT_TRUE(Manager::RunForTheFirstTime());
    Manager::SetRunForTheFirstTime(false);
    EXPECT_FALSE(Manager::Data) << "no record is made for it";
    EXPECT_FALSE(Manager::IsDirty());

    Manager::Load();
    Manager::SetRunForTheFirstTime(true);
    EXPECT_FALSE(Manager::IsDirty()) << "unchanged";
    Manager::SetRunForTheFirstTime(false);
    EXPECT_FALSE(Manager::RunForTheFirstTime());
    EXPECT_TRUE(Manager::IsDirty());
}

TEST_F(PersistenceManagerTest, SaveIfDirtySavesOnlyWhenDirtyAndCountsTheSave) {
    Manager::Load();
    {
        // Its own block, so this capture has ended before the next one starts.
        LogCapture log;
        Manager::SaveIfDirty(true);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    Manager::AddBlocks(5);
    LogCapture log;
    Manager::SaveIfDirty(true);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Dirty", "SAVE"}));
    EXPECT_FALSE(Manager::IsDirty());
    EXPECT_EQ(Manager::Data->SaveTag, 1);
    Manager::Save(false);
    EXPECT_EQ(Manager::Data->SaveTag, 1) << "an uncounted save";
    Manager::Load();
    // A new record starts with 25 blocks, and the 5 added make 30. The uncounted save still wrote
    // the file.
    EXPECT_EQ(Manager::Data->Blocks(), 30);
}

TEST_F(PersistenceManagerTest, BlocksAreSpentOnlyWhenTheBalanceCovers) {
    Manager::Load();
    std::vector<int> seen;
    // Listeners get the new balance, not the amount: adding 5 to 25 reports 30. The refused spend
    // reports nothing, so seen holds two values.
    Manager::OnBlocksChanged.Add([&seen](int balance) { seen.push_back(balance); });
    Manager::AddBlocks(5);
    EXPECT_TRUE(Manager::SpendBlocks(30));
    EXPECT_FALSE(Manager::SpendBlocks(1));
    EXPECT_EQ(seen, (std::vector<int>{30, 0}));
    EXPECT_EQ(Manager::Data->Blocks(), 0);
}

TEST_F(PersistenceManagerTest, UnlockingWithBlocksPaysMarksDirtyAndDoesNotSave) {
    Engine::Scene scene;
    auto& hatObject = scene.CreateObject("Hat");
    ItemLock& hat = hatObject.AddComponent<ItemLock>();
    // The bank knows items by ID, so it has to be set before the lock is handed to the manager.
    hat.SetNameToID();
    EXPECT_EQ(hat.ID, "Hat");
    ItemLock& cap = scene.CreateObject("Cap").AddComponent<ItemLock>();
    cap.SetNameToID();
    ItemLock& free = scene.CreateObject("Free").AddComponent<ItemLock>();
    free.SetNameToID();
    // The bank has no entry for this item and would call it locked; the flag on the lock overrides
    // that.
    free.UnlockedByDefault = true;

    Manager::Load();
    std::vector<int> seen;
    Manager::OnBlocksChanged.Add([&seen](int balance) { seen.push_back(balance); });
    EXPECT_TRUE(Manager::ItemIsLocked(hat));
    EXPECT_FALSE(Manager::ItemIsLocked(free));
    EXPECT_FALSE(Manager::UnlockItemWithBlocks(free)) << "not locked";

    EXPECT_TRUE(Manager::UnlockItemWithBlocks(hat));
    EXPECT_FALSE(Manager::ItemIsLocked(hat));
    // The hat took the whole starting balance of 25, which leaves nothing for the cap below.
    EXPECT_EQ(Manager::Data->Blocks(), 0);
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_TRUE(Manager::IsDirty());
    EXPECT_FALSE(std::filesystem::exists(File()));

    EXPECT_FALSE(Manager::UnlockItemWithBlocks(cap)) << "balance too low";
    EXPECT_TRUE(Manager::ItemIsLocked(cap));
    EXPECT_FALSE(Manager::UnlockItemWithBlocks(hat)) << "already unlocked";
    // Neither refusal changed the balance, so an item already owned is not paid for twice.
    EXPECT_EQ(seen, std::vector<int>{0});
}

TEST_F(PersistenceManagerTest, UnlockingWithoutDeferringSavesAtOnce) {
    Manager::Load();
    // With false the unlock is not deferred: it is written at once as a counted save, hence the
    // clean state and the tag of 1 read back.
    Manager::UnlockItem("cap", false);
    EXPECT_FALSE(Manager::IsDirty());
    // Drops the record in memory, so the values checked next come from the file.
    Manager::Forget();
    Manager::Load();
    EXPECT_EQ(Manager::Data->SaveTag, 1);
    EXPECT_FALSE(Manager::Data->Items.IsItemLocked("cap"));
}

TEST_F(PersistenceManagerTest, OperationsBeforeAnyLoadMakeTheRecord) {
    Manager::AddBlocks(3);
    ASSERT_TRUE(Manager::Data);
    // -1 + 3 = 2. Load would have set the defaults first, and the same call would have given 28.
    EXPECT_EQ(Manager::Data->Blocks(), 2) << "a record never reset starts at -1";
    Manager::Forget();
    // Save makes a record too when there is none, and its tag goes from 0 to 1.
    Manager::Save(true);
    EXPECT_EQ(Manager::Data->SaveTag, 1);
}
