/*
 * Checks strings stored behind a length written in seven-bit groups, and what a reader does once
 * its input is wrong. Good lengths go through a writer and back through a reader, with the prefix
 * bytes compared on the way, while bad prefixes are fed straight to a reader. A failure has to
 * leave the caller's variable as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Binary.h"

using Engine::BinaryReader;
using Engine::BinaryWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(BinaryString7Bit, LengthIsWrittenInSevenBitGroupsLeastSignificantFirst) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // The lengths sit on both sides of each step in prefix size: 127 fits one byte, 128 needs two,
    // 16384 needs three. For 200 the low seven bits are 0x48, stored as 0xC8 because the top bit
    // says more follows, and the remaining 1 becomes 0x01.
    const std::vector<Case> cases{
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        BinaryWriter w;
        w.WriteString7Bit(text);
        ASSERT_EQ(w.bytes().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(w.bytes().begin(), w.bytes().begin() + c.prefix.size()), c.prefix) << c.length;

        BinaryReader r(w.bytes());
        std::string back;
        EXPECT_TRUE(r.ReadString7Bit(back)) << c.length;
        EXPECT_EQ(back, text);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(BinaryString7Bit, DamagedPrefixesFailAndLeaveTheOutputAlone) {
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"empty", {}},
        {"prefix cut short", {0x80}},
        {"length beyond the data", {0x05, 'a', 'b'}},
        {"two-byte length beyond the data", {0xC8, 0x01, 'a'}},
        {"six groups", {0x81, 0x80, 0x80, 0x80, 0x80, 0x00}},
        {"above INT32_MAX", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"four gigabytes claimed", {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [name, bytes] : cases) {
        BinaryReader r(bytes);
        std::string out = "kept";
        EXPECT_FALSE(r.ReadString7Bit(out)) << name;
        EXPECT_EQ(out, "kept") << name;
        EXPECT_FALSE(r.ok()) << name;
        // The position is back at 0 even when the prefix itself was readable, as with 0xC8 0x01,
        // which claims 200 bytes and has one.
        EXPECT_EQ(r.position(), 0u) << name;
    }
}

TEST(BinaryString7Bit, NonZeroBoolAndExplicitFailure) {
    const Bytes bytes{0x00, 0x01, 0x02, 0xFF};
    BinaryReader r(bytes);
    bool b[4] = {true, false, false, false};
    for (bool& v : b) EXPECT_TRUE(r.ReadNonZeroBool(v));
    EXPECT_FALSE(b[0]);
    EXPECT_TRUE(b[1] && b[2] && b[3]);
    EXPECT_FALSE(r.ReadNonZeroBool(b[0])) << "past the end";

    BinaryReader damaged(bytes);
    damaged.Fail();
    std::uint8_t byte = 9;
    EXPECT_FALSE(damaged.ok());
    EXPECT_FALSE(damaged.ReadByte(byte)) << "a failed reader stays failed";
    EXPECT_EQ(byte, 9);
}
