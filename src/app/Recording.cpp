// A recording: its header, its frames in memory as the program records or
// replays them, and the whole file; RecordingFormat writes and reads the frames.
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/RecordingFormat.h"
#include "games_services/GPGInterface.h"
#include "games_services/LocalGamesClient.h"
#include "localization/Texts.h"
#include "platform/Binary.h"
#include "platform/BitCast.h"
#include "platform/Files.h"
#include "sound/SoundManager.h"

namespace Brascotto {

namespace F = RecordingFormat;

// SessionHeader picks what to store from this list and Parse refuses a key outside it, so a
// setting that starts to affect play has to be added here to be recorded and accepted. The array
// is static because the returned span points into it.
std::span<const std::string_view> Recording::PlayedSettings() {
    using Kestravel::Core::SoundManager;
    using Kestravel::Language::Texts;
    static const std::array<std::string_view, 6> keys{Texts::LANGUAGE_KEY,
                                                      Texts::LANGUAGE_SET_KEY,
                                                      SoundManager::SOUND_STATUS,
                                                      SoundManager::MUSIC_STATUS,
                                                      Kestravel::GPG::GPGInterface::AUTO_LOGIN_KEY,
                                                      Kestravel::GPG::LocalGamesClient::SIGN_IN_FAILS_KEY};
    return keys;
}

// The dpi is compared by its bits, so a NaN equals itself; with a plain float comparison it would
// mark every frame as a screen change.
bool Recording::ScreenState::operator==(const ScreenState& o) const {
    return width == o.width && height == o.height && fullscreen == o.fullscreen && F::Bits(dpi) == F::Bits(o.dpi) &&
           insets.left == o.insets.left && insets.right == o.insets.right && insets.top == o.insets.top &&
           insets.bottom == o.insets.bottom;
}

std::uint32_t Recording::Checksum(std::span<const std::uint8_t> bytes) { return F::Crc32(bytes); }

Recording::Recording(Header header) : _header(std::move(header)) {}

// Frames that bring nothing new are only counted in _run, and the count is written out when a
// frame with news arrives. For a frame A, three plain frames and a frame B, the payload gets A's
// record, then 0x40 0x03 for the run, then B's record.
bool Recording::Add(const Frame& frame) {
    if (_frames >= MAX_FRAMES) return false;
    // a run never starts the recording: the first frame's time is told against 0
    if (_frames > 0 && F::Plain(frame, _last)) {
        ++_run;
    } else {
        // The waiting run goes out first, since its frames came before this one; a run of 0 writes
        // nothing.
        F::PutRun(_payload, _run);
        _run = 0;
        F::PutFrame(_payload, frame, _last);
    }
    // Kept for plain frames too: they have no touches, so a finger that comes back after one is
    // told against an empty touch, just as Next will see it.
    _last = frame;
    ++_frames;
    return true;
}

// Builds the file in a copy and leaves _payload and _run as they are, so frames can still be added
// afterwards. The sizes and the CRC depend on what follows them, so they are written as zeros and
// patched at their fixed offsets: header size at 6, CRC at 8, payload size at 24. Adding a field
// before any of these would move them.
std::vector<std::uint8_t> Recording::Bytes() const {
    Engine::BinaryWriter w;
    for (char c : MAGIC) w.WriteByte(static_cast<std::uint8_t>(c));
    w.WriteByte(FORMAT_VERSION & 0xFF);
    w.WriteByte(FORMAT_VERSION >> 8);
    // the header's size and the CRC are filled in below
    w.WriteByte(0);
    w.WriteByte(0);
    w.WriteUInt32(0);
    w.WriteUInt32(_header.rules);
    w.WriteUInt32(_header.seed);
    w.WriteUInt32(_frames);
    w.WriteUInt32(0);
    w.WriteUInt32(_header.claimedGames);
    w.WriteInt32(_header.claimedScore);
    w.WriteByte(static_cast<std::uint8_t>(_header.platform));
    // The cuts here and below keep to the limits Parse sets, and each length also has to fit its
    // single byte.
    const std::string language = _header.language.substr(0, MAX_LANGUAGE_BYTES);
    w.WriteByte(static_cast<std::uint8_t>(language.size()));
    for (char c : language) w.WriteByte(static_cast<std::uint8_t>(c));
    std::size_t settings = std::min(_header.settings.size(), MAX_SETTINGS);
    w.WriteByte(static_cast<std::uint8_t>(settings));
    for (std::size_t k = 0; k < settings; ++k) {
        const auto& [key, value] = _header.settings[k];
        w.WriteByte(static_cast<std::uint8_t>(std::min(key.size(), MAX_KEY_BYTES)));
        for (std::size_t n = 0; n < key.size() && n < MAX_KEY_BYTES; ++n)
            w.WriteByte(static_cast<std::uint8_t>(key[n]));
        w.WriteInt32(value);
    }
    const ScreenState& s = _header.screen;
    w.WriteInt32(s.width);
    w.WriteInt32(s.height);
    w.WriteBool(s.fullscreen);
    w.WriteFloat(s.dpi);
    w.WriteInt32(s.insets.left);
    w.WriteInt32(s.insets.right);
    w.WriteInt32(s.insets.top);
    w.WriteInt32(s.insets.bottom);

    std::vector<std::uint8_t> out = w.bytes();
    const std::size_t headerBytes = out.size();
    out.insert(out.end(), _payload.begin(), _payload.end());
    // Closes the run still waiting in _run, in the copy only; without it the file would hold fewer
    // frames than its header gives.
    F::PutRun(out, _run);
    const std::uint32_t payload = static_cast<std::uint32_t>(out.size() - headerBytes);
    // Low byte first, as Parse puts it together: a header of 300 bytes (0x012C) gives 0x2C, then
    // 0x01.
    out[6] = static_cast<std::uint8_t>(headerBytes);
    out[7] = static_cast<std::uint8_t>(headerBytes >> 8);
    for (int k = 0; k < 4; ++k) out[24 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(payload >> (8 * k));
    // Has to come last, as the CRC covers the payload size patched in just above. The magic,
    // version and header size lie before the CRC field and are not covered by it; Parse checks
    // those by themselves.
    const std::uint32_t crc = F::Crc32(std::span(out).subspan(F::CRC_AT + 4));
    for (int k = 0; k < 4; ++k)
        out[F::CRC_AT + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (8 * k));
    return out;
}

// The waiting run is encoded into a scratch vector just to learn its size: 0 bytes for no run, 1
// for a single frame, 2 or more beyond that.
std::size_t Recording::payloadBytes() const {
    std::vector<std::uint8_t> tail;
    F::PutRun(tail, _run);
    return _payload.size() + tail.size();
}

// Checks run from the outside in: file size, magic, format, sizes, CRC, rules, header fields, then
// every frame record. The recording is built in a local and handed over only at the end, so a
// refused result carries a reason and no recording.
Recording::Result Recording::Parse(std::span<const std::uint8_t> bytes) {
    Result result;
    auto refuse = [&result](REFUSAL why, std::string reason) {
        result.refusal = why;
        result.reason = std::move(reason);
        return std::move(result);
    };
    if (bytes.size() > MAX_FILE_BYTES) return refuse(REFUSAL::UNREADABLE, "larger than any recording");
    if (bytes.size() < 4 || std::memcmp(bytes.data(), MAGIC.data(), 4) != 0)
        return refuse(REFUSAL::NOT_A_RECORDING, "not a recording (no BREC mark at its start)");
    Engine::BinaryReader r(bytes.subspan(4));
    std::uint8_t v0 = 0, v1 = 0, h0 = 0, h1 = 0;
    if (!r.ReadByte(v0) || !r.ReadByte(v1) || !r.ReadByte(h0) || !r.ReadByte(h1))
        return refuse(REFUSAL::CORRUPT, "cut short in its header");
    const unsigned version = v0 | static_cast<unsigned>(v1) << 8;
    // Tested before any later field is read, because another format may lay those fields out
    // differently.
    if (version != FORMAT_VERSION)
        return refuse(REFUSAL::OTHER_FORMAT, "a recording in format " + std::to_string(version) +
                                                 "; this game reads format " + std::to_string(FORMAT_VERSION));
    const std::size_t headerBytes = h0 | static_cast<std::size_t>(h1) << 8;
    std::uint32_t crc = 0, rules = 0, seed = 0, frames = 0, payload = 0, games = 0;
    std::int32_t score = 0;
    r.ReadUInt32(crc);
    r.ReadUInt32(rules);
    r.ReadUInt32(seed);
    r.ReadUInt32(frames);
    r.ReadUInt32(payload);
    r.ReadUInt32(games);
    r.ReadInt32(score);
    // The reads above go unchecked one by one; this single test catches a header that ended among
    // them.
    if (!r.ok() || headerBytes < F::FIXED_BYTES || headerBytes > bytes.size())
        return refuse(REFUSAL::CORRUPT, "cut short in its header");
    // Added in 64 bits, so a payload size near the 32-bit limit cannot wrap round to a sum that
    // matches.
    if (static_cast<std::uint64_t>(headerBytes) + payload != bytes.size())
        return refuse(REFUSAL::CORRUPT, "its size (" + std::to_string(bytes.size()) + " bytes) is not the " +
                                            std::to_string(static_cast<std::uint64_t>(headerBytes) + payload) +
                                            " its header gives: cut short or padded");
    if (F::Crc32(bytes.subspan(F::CRC_AT + 4)) != crc) return refuse(REFUSAL::CORRUPT, "its checksum does not match");
    // Comes after the CRC, so a damaged rules field is reported as corruption and not as a
    // recording of other rules.
    if (rules != RULES_VERSION)
        return refuse(REFUSAL::OTHER_RULES, "recorded under rules " + std::to_string(rules) +
                                                "; this game plays rules " + std::to_string(RULES_VERSION));
    if (frames < 1 || frames > MAX_FRAMES)
        return refuse(REFUSAL::CORRUPT,
                      "a frame count of " + std::to_string(frames) + ", outside 1.." + std::to_string(MAX_FRAMES));

    Recording rec;
    Header& h = rec._header;
    h.rules = rules;
    h.seed = seed;
    h.claimedGames = games;
    h.claimedScore = score;
    std::uint8_t platform = 0, languageBytes = 0, settings = 0;
    // The range is tested before the cast, so h.platform can hold only the two named values.
    if (!r.ReadByte(platform) || platform > 1) return refuse(REFUSAL::CORRUPT, "an unknown platform");
    h.platform = static_cast<PLATFORM>(platform);
    if (!r.ReadByte(languageBytes) || languageBytes > MAX_LANGUAGE_BYTES)
        return refuse(REFUSAL::CORRUPT, "a language code too long");
    h.language.clear();
    for (std::uint8_t k = 0; k < languageBytes; ++k) {
        std::uint8_t c = 0;
        if (!r.ReadByte(c) || !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return refuse(REFUSAL::CORRUPT, "a language code that is not letters");
        h.language.push_back(static_cast<char>(c));
    }
    if (!r.ReadByte(settings) || settings > MAX_SETTINGS) return refuse(REFUSAL::CORRUPT, "too many settings");
    h.settings.reserve(settings);
    for (std::uint8_t k = 0; k < settings; ++k) {
        std::uint8_t keyBytes = 0;
        if (!r.ReadByte(keyBytes) || keyBytes < 1 || keyBytes > MAX_KEY_BYTES)
            return refuse(REFUSAL::CORRUPT, "a setting's key of a bad length");
        std::string key;
        for (std::uint8_t n = 0; n < keyBytes; ++n) {
            std::uint8_t c = 0;
            if (!r.ReadByte(c)) return refuse(REFUSAL::CORRUPT, "cut short in its settings");
            key.push_back(static_cast<char>(c));
        }
        std::int32_t value = 0;
        if (!r.ReadInt32(value)) return refuse(REFUSAL::CORRUPT, "cut short in its settings");
        if (!F::KnownSetting(key)) return refuse(REFUSAL::CORRUPT, "a setting play does not read");
        // Since a key must also be on the played list, no more settings can get through than that
        // list has keys.
        for (const auto& kept : h.settings)
            if (kept.first == key) return refuse(REFUSAL::CORRUPT, "a setting given twice");
        h.settings.emplace_back(std::move(key), value);
    }
    ScreenState& s = h.screen;
    r.ReadInt32(s.width);
    r.ReadInt32(s.height);
    r.ReadBool(s.fullscreen);
    r.ReadFloat(s.dpi);
    r.ReadInt32(s.insets.left);
    r.ReadInt32(s.insets.right);
    r.ReadInt32(s.insets.top);
    r.ReadInt32(s.insets.bottom);
    if (!r.ok()) return refuse(REFUSAL::CORRUPT, "cut short in its header");
    if (!F::ScreenHolds(s)) return refuse(REFUSAL::CORRUPT, "a screen no device has");
    // The reader started after the four magic bytes, so its position is 4 short of the file
    // offset. A mismatch means that the payload would be read from the wrong place.
    if (r.position() + 4 != headerBytes)
        return refuse(REFUSAL::CORRUPT, "a header size that does not match its fields");

    // the whole payload once, so a replay never starts on a file it cannot finish
    F::Cursor c(bytes, headerBytes);
    Frame frame;
    std::uint64_t counted = 0;
    bool first = true;
    while (c.at() < bytes.size()) {
        std::uint32_t run = 0;
        // The first record has to be a frame of its own, as Add writes it. A run of 1 is let
        // through because a first frame equal to an empty Frame has the tag 0, which reads as just
        // that.
        if (!F::GetRecord(c, frame, run) || (first && run > 1))
            return refuse(REFUSAL::CORRUPT, "a damaged frame after " + std::to_string(counted) + " frames");
        first = false;
        counted += run;
        // Tested after each record, so a forged run length ends the loop at once; the 64-bit count
        // cannot overflow on the way.
        if (counted > frames)
            return refuse(REFUSAL::CORRUPT, "more frames than the " + std::to_string(frames) + " its header gives");
    }
    if (counted != frames)
        return refuse(REFUSAL::CORRUPT,
                      std::to_string(counted) + " frames where its header gives " + std::to_string(frames));
    rec._frames = frames;
    rec._payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(headerBytes), bytes.end());
    // Only the reader's side is made ready: _last stays empty, so adding frames to a parsed
    // recording would tell them against the wrong frame.
    rec.Rewind();
    result.recording = std::move(rec);
    return result;
}

Recording::Result Recording::Load(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    return Load(path, bytes);
}

// The result has its own copy of the payload, so the caller may change or free bytes afterwards.
Recording::Result Recording::Load(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string problem;
    if (!Engine::Files::ReadAll(path, bytes, MAX_FILE_BYTES, problem)) {
        Result result;
        result.refusal = REFUSAL::UNREADABLE;
        result.reason = problem.empty() ? "cannot be read" : problem;
        return result;
    }
    return Parse(bytes);
}

void Recording::Rewind() {
    _at = 0;
    _read = 0;
    _runLeft = 0;
    // The first record is told against an empty frame, as it was in Add, so decoding has to start
    // from one.
    _current = Frame{};
}

// _current is the decoder's memory as well as the frame handed out, since each record gives only
// the changes to it. The caller gets a copy and may alter it without harming the frames to come.
bool Recording::Next(Frame& out) {
    if (_read >= _frames) return false;
    if (_runLeft > 0) {
        --_runLeft;
        F::MakePlain(_current);
    } else {
        F::Cursor c(_payload, _at);
        std::uint32_t run = 0;
        // checked whole by Parse (or written by Add): damage here cannot happen, but ends the frames if it did
        if (!F::GetRecord(c, _current, run)) {
            _read = _frames;
            return false;
        }
        _at = c.at();
        if (run > 1) {
            F::MakePlain(_current);
            // This call hands out the first frame of the run: a run of 3 leaves 2, which the next
            // two calls serve without touching the payload.
            _runLeft = run - 1;
        }
    }
    ++_read;
    out = _current;
    return true;
}

}  // namespace Brascotto
