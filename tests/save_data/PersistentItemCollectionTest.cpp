/*
 * Checks the generic item collection through a small item type with an ID and a number. Items are
 * added or set, looked up by index or ID, and written to bytes and read back. The expected bytes
 * come from the fixture's assembler and not from the engine's writer, so an error shared by reader
 * and writer would still show. Damaged input must fail the reader and leave the earlier items in
 * place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SaveDataFixture.h"
#include "save_data/PersistentItemCollection.h"

namespace {

using Kestravel::Persistence::IPersistentItem;
using SaveDataTest::Assembler;

// The least an item needs: an ID to be found by, and load, save, compare and replace. Load must
// read the fields in the order Save writes them.
struct Score : IPersistentItem<Score> {
    std::string Id;
    int Value = 0;
    Score() = default;
    Score(std::string id, int value) : Id(std::move(id)), Value(value) {}
    std::string GetID() const override { return Id; }
    void Load(Engine::BinaryReader& reader) override {
        reader.ReadString7Bit(Id);
        // Read into a local first, so a failed read leaves Value as it was.
        std::int32_t v = 0;
        if (reader.ReadInt32(v)) Value = v;
    }
    void Save(Engine::BinaryWriter& writer) const override {
        writer.WriteString7Bit(Id);
        writer.WriteInt32(Value);
    }
    bool IsEqual(const Score& other) const override { return Id == other.Id && Value == other.Value; }
    void Replace(const Score& other) override {
        Id = other.Id;
        Value = other.Value;
    }
};

using Collection = Kestravel::Persistence::PersistentItemCollection<Score>;

// Adds the items in the order given, so list position and collection index agree.
Collection Make(const std::vector<Score>& items) {
    Collection c;
    for (const Score& s : items) c.AddItem(s);
    return c;
}

}  // namespace

TEST(PersistentItemCollection, FindsByIndexAndIdAndSetItemReplacesInPlaceOrAppends) {
    Collection c = Make({{"a", 1}, {"b", 2}});
    EXPECT_EQ(c.GetItem(-1), nullptr);
    EXPECT_EQ(c.GetItem(2), nullptr);
    ASSERT_NE(c.GetItem(1), nullptr);
    EXPECT_EQ(c.GetItem(1)->Value, 2);

    Score* found = nullptr;
    EXPECT_TRUE(c.GetItem("b", found));
    // Both lookups must give the same object, not a copy, so a change made through either is seen
    // by the other.
    EXPECT_EQ(found, c.GetItem(1));
    EXPECT_FALSE(c.GetItem("B", found)) << "IDs match exactly";
    // A failed lookup also clears the pointer, which still held b from the search before.
    EXPECT_EQ(found, nullptr);

    c.SetItem({"a", 10});
    EXPECT_EQ(c.TotalItems(), 2);
    EXPECT_EQ(c.GetItem(0)->Value, 10) << "replaced in place";
    c.SetItem({"c", 3});
    EXPECT_EQ(c.TotalItems(), 3);
    EXPECT_EQ(c.GetItem(2)->Id, "c");
}

TEST(PersistentItemCollection, SavesLoadsReplacesAndCompares) {
    const Collection c = Make({{"a", 1}, {"b", -2}});
    Engine::BinaryWriter writer;
    c.Save(writer);
    // The layout is a four-byte count, then each item in collection order, with no separators.
    EXPECT_EQ(writer.bytes(), Assembler().I32(2).Str("a").I32(1).Str("b").I32(-2).bytes);

    Engine::BinaryReader reader(writer.bytes());
    Collection loaded;
    loaded.Load(reader);
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(loaded.IsEqual(c));

    Collection copy;
    copy.Replace(c);
    EXPECT_TRUE(copy.IsEqual(c));
    EXPECT_TRUE(Make({{"b", -2}, {"a", 1}}).IsEqual(c)) << "matched by ID, not by place";
    EXPECT_FALSE(Make({{"a", 1}}).IsEqual(c));
    // The count is the same but one ID differs, so comparing totals is not enough.
    EXPECT_FALSE(Make({{"a", 1}, {"c", -2}}).IsEqual(c));
    EXPECT_FALSE(Make({{"a", 1}, {"b", 5}}).IsEqual(c));
}

TEST(PersistentItemCollection, DamagedInputLeavesTheCollectionAsItWas) {
    // The cases fail at different depths: in the count, at an impossible count, and inside the
    // second item after the first was read whole.
    const std::vector<std::pair<const char*, SaveDataTest::Bytes>> cases{
        {"count missing", {0x01}},
        {"negative count", Assembler().I32(-3).bytes},
        {"count beyond the data", Assembler().I32(0x7FFFFFFF).Str("a").I32(1).bytes},
        {"last item cut short", Assembler().I32(2).Str("a").I32(1).Str("b").Raw({1}).bytes},
    };
    for (const auto& [name, bytes] : cases) {
        Collection c = Make({{"kept", 7}});
        Engine::BinaryReader reader(bytes);
        c.Load(reader);
        EXPECT_FALSE(reader.ok()) << name;
        // Even when item a was read whole before the failure, it must not show up here: a load
        // takes effect completely or not at all.
        EXPECT_TRUE(c.IsEqual(Make({{"kept", 7}}))) << name;
    }
}
