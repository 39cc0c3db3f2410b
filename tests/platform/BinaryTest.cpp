/*
 * Pins the bytes a writer produces and the way a reader takes them apart again, field by field in
 * the same order. The reader remembers failure: a read that cannot be met leaves its output alone,
 * and a later read fails even if enough bytes remain for it. Strings carry a four-byte length in
 * front, which has to be checked against what is left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Binary.h"

using Engine::BinaryReader;
using Engine::BinaryWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(Binary, WriterIsLittleEndian) {
    BinaryWriter w;
    w.WriteInt32(0x01020304);
    w.WriteInt32(-2);
    w.WriteUInt32(0xA0B0C0D0u);
    w.WriteFloat(1.0f);
    w.WriteByte(0x7F);
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteString("hi");
    // 1.0f is 0x3F800000, hence 00 00 80 3F. The string is a four-byte 2 and two characters, with
    // no terminator.
    EXPECT_EQ(w.bytes(), (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xD0, 0xC0, 0xB0, 0xA0, 0x00,
                                0x00, 0x80, 0x3F, 0x7F, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 'h',  'i'}));
}

TEST(Binary, ReaderReadsBackWhatTheWriterWrote) {
    BinaryWriter w;
    w.WriteInt32(std::numeric_limits<std::int32_t>::min());
    w.WriteUInt32(0xFFFFFFFFu);
    w.WriteFloat(-3.25f);
    w.WriteBool(true);
    w.WriteString("");
    w.WriteString("Zoë");
    BinaryReader r(w.bytes());
    std::int32_t i = 0;
    std::uint32_t u = 0;
    float f = 0;
    bool b = false;
    std::string empty = "x", s;
    EXPECT_TRUE(r.ReadInt32(i) && r.ReadUInt32(u) && r.ReadFloat(f) && r.ReadBool(b) && r.ReadString(empty) &&
                r.ReadString(s));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(f, -3.25f);
    EXPECT_TRUE(b);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(s, "Zoë");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(Binary, ShortFileFailsAtTheMissingFieldAndStaysFailed) {
    // exact size, so a sanitizer sees any read past the end
    const Bytes file(31, 0x11);
    BinaryReader r(file);
    int good = 0;
    // Seven values use 28 of the 31 bytes; the eighth read finds three and must not consume them.
    for (int k = 0; k < 8; ++k) {
        std::int32_t v = -1;
        if (r.ReadInt32(v))
            ++good;
        else
            EXPECT_EQ(v, -1);  // a failed read leaves its output alone
    }
    EXPECT_EQ(good, 7);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.position(), 28u);
    std::uint8_t byte = 0;
    EXPECT_FALSE(r.ReadByte(byte));  // three bytes remain, but the reader has failed
}

TEST(Binary, DamagedFieldsFail) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // A length of 0xFFFFFFFF is -1 as a signed 32-bit number and wraps in 32-bit sums, so the
    // bounds check has to hold against both.
    const Case cases[] = {
        {"empty", {}},
        {"length beyond the end", {0x05, 0, 0, 0, 'a', 'b', 'c', 'd'}},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'}},
        {"short length", {0x01, 0x00}},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.bytes);
        std::string s = "untouched";
        EXPECT_FALSE(r.ReadString(s)) << c.name;
        EXPECT_EQ(s, "untouched") << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
    }
    const Bytes two{0x02};
    BinaryReader r(two);
    bool b = false;
    // The strict bool read refuses 2, which ReadNonZeroBool takes as true.
    EXPECT_FALSE(r.ReadBool(b));
    EXPECT_FALSE(r.ok());
}
