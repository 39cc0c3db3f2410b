/*
 * Turns bytes into values and back, with multi-byte numbers stored lowest byte first whatever the
 * machine's own order. Reads go through Take, the one place that checks bounds and moves the
 * position forward. Reads made of several steps remember where they began and return the position
 * there when a later step fails. The write methods append to one growing vector in the form the
 * matching reads expect.
 */
#include "platform/Binary.h"

#include <cstring>

#include "platform/BitCast.h"

namespace Engine {

// ---- reading

bool BinaryReader::Take(std::size_t n, const std::uint8_t*& at) {
    // once failed, stay failed: later fields would be read from the wrong offset
    if (_failed || n > remaining()) {
        _failed = true;
        return false;
    }
    // n was compared with what remains, not added to the position, so a huge length found in the
    // data cannot wrap round and pass the check.
    at = _bytes.data() + _position;
    _position += n;
    return true;
}

bool BinaryReader::ReadUInt32(std::uint32_t& out) {
    const std::uint8_t* p = nullptr;
    if (!Take(4, p)) return false;
    // Each byte is widened before its shift, because a plain uint8_t would be promoted to int and
    // a shift by 24 could reach the sign bit. The bytes 2C 01 00 00 give 0x12C, which is 300.
    out = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return true;
}

bool BinaryReader::ReadInt32(std::int32_t& out) {
    std::uint32_t u = 0;
    if (!ReadUInt32(u)) return false;
    out = static_cast<std::int32_t>(u);
    return true;
}

bool BinaryReader::ReadFloat(float& out) {
    std::uint32_t u = 0;
    if (!ReadUInt32(u)) return false;
    out = Engine::BitCast<float>(u);
    return true;
}

bool BinaryReader::ReadByte(std::uint8_t& out) {
    const std::uint8_t* p = nullptr;
    if (!Take(1, p)) return false;
    out = *p;
    return true;
}

bool BinaryReader::ReadBool(bool& out) {
    const std::size_t start = _position;
    std::uint8_t b = 0;
    if (!ReadByte(b)) return false;
    // the writer only writes 0 or 1; anything else means the data is damaged
    if (b > 1) {
        // Steps back so that position() points at the bad byte.
        _position = start;
        _failed = true;
        return false;
    }
    out = b == 1;
    return true;
}

bool BinaryReader::ReadString(std::string& out) {
    const std::size_t start = _position;
    std::uint32_t length = 0;
    if (!ReadUInt32(length)) return false;
    const std::uint8_t* p = nullptr;
    if (!Take(length, p)) {
        // Take has already marked the reader failed; this gives back the four length bytes.
        _position = start;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(p), length);
    return true;
}

bool BinaryReader::ReadString7Bit(std::string& out) {
    const std::size_t start = _position;
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        std::uint8_t b = 0;
        // five groups carry 35 bits, more than any int32 length needs
        if (group == 5 || !ReadByte(b)) {
            _position = start;
            _failed = true;
            return false;
        }
        // Each group adds seven bits above the ones before. For AC 02 the first byte gives 0x2C =
        // 44 and the second 2 << 7 = 256, together 300. The sum is 64 bits wide so that all 35
        // bits fit before the range check.
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    const std::uint8_t* p = nullptr;
    if (length > 0x7FFFFFFFu || !Take(static_cast<std::size_t>(length), p)) {
        _position = start;
        _failed = true;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
    return true;
}

bool BinaryReader::ReadNonZeroBool(bool& out) {
    std::uint8_t b = 0;
    if (!ReadByte(b)) return false;
    out = b != 0;
    return true;
}

// ---- writing

void BinaryWriter::WriteUInt32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    _bytes.insert(_bytes.end(), b, b + 4);
}

void BinaryWriter::WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
void BinaryWriter::WriteFloat(float v) { WriteUInt32(Engine::BitCast<std::uint32_t>(v)); }
void BinaryWriter::WriteByte(std::uint8_t v) { _bytes.push_back(v); }
void BinaryWriter::WriteBool(bool v) { _bytes.push_back(v ? 1 : 0); }

void BinaryWriter::WriteString(const std::string& s) {
    WriteUInt32(static_cast<std::uint32_t>(s.size()));
    _bytes.insert(_bytes.end(), s.begin(), s.end());
}

void BinaryWriter::WriteString7Bit(const std::string& s) {
    std::size_t length = s.size();
    while (length >= 0x80) {
        // The cast keeps the low eight bits, the top one set to say that more follow. A length of
        // 300 writes AC, then 300 >> 7 = 2 ends the loop and goes out as 02.
        _bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), s.begin(), s.end());
}

}  // namespace Engine
