// Engine::BinaryReader on any bytes. The first byte says how many operation
// codes follow; the rest is the buffer the operations read in turn.
//
// Checked: the position never passes the end; a successful read consumed
// exactly what the writer would write for the value (or, for the forms with
// several spellings, a value that reads back the same from the writer's
// form); a failed read leaves its output and the position as they were, and
// every later read fails too.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Binary.h"

namespace {

using Engine::BinaryReader;
using Engine::BinaryWriter;

std::vector<std::uint8_t> Consumed(std::span<const std::uint8_t> buffer, std::size_t from, std::size_t to) {
    return {buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.begin() + static_cast<std::ptrdiff_t>(to)};
}

// what the writer makes of one value, as a reader sees it again
template <typename Write>
std::vector<std::uint8_t> Written(Write write) {
    BinaryWriter writer;
    write(writer);
    return writer.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t ops = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::span<const std::uint8_t> codes(data + 1, ops);
    const std::span<const std::uint8_t> buffer(data + 1 + ops, size - 1 - ops);

    BinaryReader reader(buffer);
    bool failedBefore = false;
    // more reads than codes, so that every input also runs off its end
    for (std::size_t i = 0; i < ops + 4; ++i) {
        const std::uint8_t code = i < ops ? codes[i] : static_cast<std::uint8_t>(i);
        const std::size_t before = reader.position();
        FUZZ_CHECK(reader.remaining() == buffer.size() - before);
        bool read = false;
        switch (code % 7) {
            case 0: {
                std::int32_t v = 0x5EED;
                read = reader.ReadInt32(v);
                if (read)
                    FUZZ_CHECK(Written([&](BinaryWriter& w) { w.WriteInt32(v); }) ==
                               Consumed(buffer, before, reader.position()));
                else
                    FUZZ_CHECK(v == 0x5EED);
                break;
            }
            case 1: {
                std::uint32_t v = 0x5EED;
                read = reader.ReadUInt32(v);
                if (read)
                    FUZZ_CHECK(Written([&](BinaryWriter& w) { w.WriteUInt32(v); }) ==
                               Consumed(buffer, before, reader.position()));
                else
                    FUZZ_CHECK(v == 0x5EED);
                break;
            }
            case 2: {
                float v = 0.5f;
                read = reader.ReadFloat(v);
                // bit for bit, NaN payloads included
                if (read)
                    FUZZ_CHECK(Written([&](BinaryWriter& w) { w.WriteFloat(v); }) ==
                               Consumed(buffer, before, reader.position()));
                else
                    FUZZ_CHECK(v == 0.5f);
                break;
            }
            case 3: {
                std::uint8_t v = 0xA5;
                read = reader.ReadByte(v);
                if (read)
                    FUZZ_CHECK(Written([&](BinaryWriter& w) { w.WriteByte(v); }) ==
                               Consumed(buffer, before, reader.position()));
                else
                    FUZZ_CHECK(v == 0xA5);
                break;
            }
            case 4: {
                // the strict form: only what the writer writes is accepted
                bool v = true;
                const bool damaged = !failedBefore && before < buffer.size() && buffer[before] > 1;
                read = reader.ReadBool(v);
                if (read)
                    FUZZ_CHECK(Written([&](BinaryWriter& w) { w.WriteBool(v); }) ==
                               Consumed(buffer, before, reader.position()));
                else
                    FUZZ_CHECK(v);
                if (damaged) FUZZ_CHECK(!read);
                break;
            }
            case 5: {
                bool v = false;
                const bool expected = !failedBefore && before < buffer.size() && buffer[before] != 0;
                read = reader.ReadNonZeroBool(v);
                FUZZ_CHECK(v == (read && expected));
                if (read) FUZZ_CHECK(reader.position() == before + 1);
                break;
            }
            case 6: {
                std::string v = "untouched";
                if (code & 0x80) {
                    read = reader.ReadString(v);
                    if (read)
                        FUZZ_CHECK(Written([&](BinaryWriter& w) { w.WriteString(v); }) ==
                                   Consumed(buffer, before, reader.position()));
                } else {
                    read = reader.ReadString7Bit(v);
                    if (read) {
                        // a length may be spelt with redundant groups; the
                        // writer's shortest form must read back the same
                        const std::vector<std::uint8_t> again = Written([&](BinaryWriter& w) { w.WriteString7Bit(v); });
                        FUZZ_CHECK(again.size() <= reader.position() - before);
                        BinaryReader back(again);
                        std::string w;
                        FUZZ_CHECK(back.ReadString7Bit(w) && w == v && back.remaining() == 0);
                    }
                }
                if (!read) FUZZ_CHECK(v == "untouched");
                break;
            }
        }
        FUZZ_CHECK(reader.position() <= buffer.size());
        if (failedBefore) FUZZ_CHECK(!read);
        if (!read) {
            FUZZ_CHECK(reader.position() == before);
            FUZZ_CHECK(!reader.ok());
            failedBefore = true;
        }
        FUZZ_CHECK(reader.ok() == !failedBefore);
    }
    return 0;
}
