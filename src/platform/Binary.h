// Little-endian binary reading and writing, bounds-checked.
//
// A read past the end fails (returns false and marks the reader failed) and
// never touches memory outside the buffer; callers check ok() once at the end.
// A failed read leaves its output untouched, and once failed every later read
// fails too, so no field is ever taken from a shifted offset.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool ReadInt32(std::int32_t& out);
    bool ReadUInt32(std::uint32_t& out);
    bool ReadFloat(float& out);
    bool ReadByte(std::uint8_t& out);
    // a byte other than 0 or 1 is damaged data and fails
    bool ReadBool(bool& out);
    // a 32-bit byte length followed by UTF-8 bytes; a length beyond what
    // remains fails
    bool ReadString(std::string& out);
    // A byte length in 7-bit groups, least significant first, the high bit set
    // on every byte but the last, then the bytes. More than five groups, a
    // length above INT32_MAX or one beyond what remains fails before anything
    // is allocated.
    bool ReadString7Bit(std::string& out);
    // one byte where any non-zero value is true (formats that never promised 0 or 1)
    bool ReadNonZeroBool(bool& out);
    // Marks the data as damaged: for a caller that finds a value impossible
    // (a count larger than the data could hold, a duplicate key).
    void Fail() { _failed = true; }

    bool ok() const { return !_failed; }
    std::size_t position() const { return _position; }
    std::size_t remaining() const { return _bytes.size() - _position; }

private:
    bool Take(std::size_t n, const std::uint8_t*& at);
    std::span<const std::uint8_t> _bytes;
    // never beyond _bytes.size()
    std::size_t _position = 0;
    bool _failed = false;
};

class BinaryWriter {
public:
    void WriteInt32(std::int32_t v);
    void WriteUInt32(std::uint32_t v);
    void WriteFloat(float v);
    void WriteByte(std::uint8_t v);
    void WriteBool(bool v);
    void WriteString(const std::string& s);
    // the form ReadString7Bit reads
    void WriteString7Bit(const std::string& s);

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    void Clear() { _bytes.clear(); }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace Engine
