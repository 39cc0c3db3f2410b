// How a recording's frames are written and read: each frame one record, told
// against the frame before (a tag of what changed, then the changes, floats as
// the XOR of their bits with the value before, in varints), runs of plain
// frames as one record, and the checksum over the file. Recording writes the
// header and puts these records after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/Recording.h"
#include "platform/BitCast.h"

namespace Brascotto::RecordingFormat {

// offsets of the fixed header fields
constexpr std::size_t CRC_AT = Recording::CHECKSUM_AT;
constexpr std::size_t FIXED_BYTES = 37;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

inline std::uint32_t Bits(float f) { return Engine::BitCast<std::uint32_t>(f); }

// A bounds-checked cursor over the payload; once failed it stays failed.
class Cursor {
public:
    Cursor(std::span<const std::uint8_t> bytes, std::size_t at) : _bytes(bytes), _at(at) {}
    bool Byte(std::uint8_t& out) {
        if (_failed || _at >= _bytes.size()) return _failed = true, false;
        out = _bytes[_at++];
        return true;
    }
    bool Varint(std::uint32_t& out) {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            // the fifth group holds only the top four bits
            if (shift == 28 && b > 0x0F) return _failed = true, false;
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                out = v;
                return true;
            }
        }
        return _failed = true, false;
    }
    bool Float(float& value, float previous) {
        std::uint32_t x = 0;
        if (!Varint(x)) return false;
        value = Engine::BitCast<float>(x ^ Bits(previous));
        return true;
    }
    bool Raw32(std::uint32_t& out) {
        std::uint8_t b[4];
        for (auto& c : b)
            if (!Byte(c)) return false;
        out = b[0] | static_cast<std::uint32_t>(b[1]) << 8 | static_cast<std::uint32_t>(b[2]) << 16 |
              static_cast<std::uint32_t>(b[3]) << 24;
        return true;
    }
    void Fail() { _failed = true; }
    bool ok() const { return !_failed; }
    std::size_t at() const { return _at; }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at;
    bool _failed = false;
};

bool ScreenHolds(const Recording::ScreenState& s);

// a plain frame tells nothing new: the time of the frame before and no input but a mouse left as it was
bool Plain(const Recording::Frame& f, const Recording::Frame& last);
// a run of plain frames, as one record
void PutRun(std::vector<std::uint8_t>& out, std::uint32_t run);
// the record of frame f, told against last
void PutFrame(std::vector<std::uint8_t>& out, const Recording::Frame& f, const Recording::Frame& last);
// Reads one record into frame (told against the frame before, which it holds
// on entry); run is how many frames the record stands for. False on damage.
bool GetRecord(Cursor& c, Recording::Frame& frame, std::uint32_t& run);
// plain frames repeat the one before without its edges
void MakePlain(Recording::Frame& frame);
// one of the settings play reads (Recording::PlayedSettings)
bool KnownSetting(std::string_view key);

}  // namespace Brascotto::RecordingFormat
