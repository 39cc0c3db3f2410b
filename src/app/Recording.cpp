#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "games_services/GPGInterface.h"
#include "games_services/LocalGamesClient.h"
#include "localization/Texts.h"
#include "platform/Binary.h"
#include "platform/BitCast.h"
#include "platform/Files.h"
#include "sound/SoundManager.h"

namespace Brascotto {
namespace RecordingFormat {

// what a frame record's tag says follows
enum TAG : std::uint8_t {
    DELTA = 0x01,
    MOUSE = 0x02,
    TOUCHES = 0x04,
    BACK = 0x08,
    SCREEN = 0x10,
    SIGN_IN = 0x20,
    RUN = 0x40,
    RESERVED = 0x80,
};
enum MOUSE_BITS : std::uint8_t { HELD = 1, WENT_DOWN = 2, WENT_UP = 4 };
// in a touch's phase byte: its movement is its position less the same finger's the frame before
constexpr std::uint8_t DERIVED = 0x08;

// offsets of the fixed header fields
constexpr std::size_t CRC_AT = Recording::CHECKSUM_AT;
constexpr std::size_t FIXED_BYTES = 37;
// a position no screen reaches: anything farther is damage
constexpr float MAX_COORDINATE = 1.0e6f;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t Bits(float f) { return Engine::BitCast<std::uint32_t>(f); }
void PutFloat(std::vector<std::uint8_t>& out, float value, float previous) {
    PutVarint(out, Bits(value) ^ Bits(previous));
}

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

bool Coordinate(float v) { return std::isfinite(v) && std::fabs(v) <= MAX_COORDINATE; }
bool Side(std::int64_t v) { return v >= 1 && v <= Recording::MAX_SCREEN_SIDE; }
bool Inset(std::int64_t v) { return v >= 0 && v <= Recording::MAX_SCREEN_SIDE; }
bool ScreenHolds(const Recording::ScreenState& s) {
    return Side(s.width) && Side(s.height) && std::isfinite(s.dpi) && s.dpi > 0 && Inset(s.insets.left) &&
           Inset(s.insets.right) && Inset(s.insets.top) && Inset(s.insets.bottom);
}

// the touch of this finger in a frame's input; null when it had none
const Engine::Touch* SameFinger(const Engine::InputState& input, int fingerId) {
    for (int k = 0; k < input.touchCount; ++k) {
        const Engine::Touch& t = input.touches[static_cast<std::size_t>(k)];
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// a plain frame tells nothing new: the time of the frame before and no input but a mouse left as it was
bool Plain(const Recording::Frame& f, const Recording::Frame& last) {
    const Engine::InputState& i = f.input;
    return Bits(f.delta) == Bits(last.delta) && i.touchCount == 0 && !i.mouseDown && !i.mouseUp && !i.backDown &&
           i.mouseHeld == last.input.mouseHeld && Bits(i.mousePosition.x) == Bits(last.input.mousePosition.x) &&
           Bits(i.mousePosition.y) == Bits(last.input.mousePosition.y) && !f.screenChanged && !f.signIn;
}

void PutRun(std::vector<std::uint8_t>& out, std::uint32_t run) {
    if (run == 1) {
        out.push_back(0);
    } else if (run > 1) {
        out.push_back(RUN);
        PutVarint(out, run);
    }
}

void PutFrame(std::vector<std::uint8_t>& out, const Recording::Frame& f, const Recording::Frame& last) {
    const Engine::InputState& i = f.input;
    const Engine::InputState& was = last.input;
    const bool mouse = i.mouseDown || i.mouseUp || i.mouseHeld != was.mouseHeld ||
                       Bits(i.mousePosition.x) != Bits(was.mousePosition.x) ||
                       Bits(i.mousePosition.y) != Bits(was.mousePosition.y);
    std::uint8_t tag = 0;
    if (Bits(f.delta) != Bits(last.delta)) tag |= DELTA;
    if (mouse) tag |= MOUSE;
    if (i.touchCount > 0) tag |= TOUCHES;
    if (i.backDown) tag |= BACK;
    if (f.screenChanged) tag |= SCREEN;
    if (f.signIn) tag |= SIGN_IN;
    out.push_back(tag);
    if (tag & DELTA) PutFloat(out, f.delta, last.delta);
    if (tag & MOUSE) {
        out.push_back(static_cast<std::uint8_t>((i.mouseHeld ? HELD : 0) | (i.mouseDown ? WENT_DOWN : 0) |
                                                (i.mouseUp ? WENT_UP : 0)));
        PutFloat(out, i.mousePosition.x, was.mousePosition.x);
        PutFloat(out, i.mousePosition.y, was.mousePosition.y);
    }
    if (tag & TOUCHES) {
        out.push_back(static_cast<std::uint8_t>(i.touchCount));
        for (int k = 0; k < i.touchCount; ++k) {
            const Engine::Touch& t = i.touches[static_cast<std::size_t>(k)];
            const Engine::Touch* before = SameFinger(was, t.fingerId);
            const Engine::Touch none{};
            const Engine::Touch& from = before ? *before : none;
            const bool derived = t.phase != Engine::TouchPhase::Began && before &&
                                 Bits(t.deltaPosition.x) == Bits(t.position.x - before->position.x) &&
                                 Bits(t.deltaPosition.y) == Bits(t.position.y - before->position.y);
            out.push_back(static_cast<std::uint8_t>(t.fingerId));
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(t.phase) | (derived ? DERIVED : 0)));
            PutFloat(out, t.position.x, from.position.x);
            PutFloat(out, t.position.y, from.position.y);
            if (!derived) {
                PutFloat(out, t.deltaPosition.x, from.deltaPosition.x);
                PutFloat(out, t.deltaPosition.y, from.deltaPosition.y);
            }
        }
    }
    if (tag & SCREEN) {
        const Recording::ScreenState& s = f.screen;
        PutVarint(out, static_cast<std::uint32_t>(s.width));
        PutVarint(out, static_cast<std::uint32_t>(s.height));
        out.push_back(s.fullscreen ? 1 : 0);
        const std::uint32_t dpi = Bits(s.dpi);
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(dpi >> (8 * k)));
        for (int v : {s.insets.left, s.insets.right, s.insets.top, s.insets.bottom})
            PutVarint(out, static_cast<std::uint32_t>(v));
    }
    if (tag & SIGN_IN) out.push_back(*f.signIn ? 1 : 0);
}

// Reads one record into frame (told against the frame before, which it holds
// on entry); run is how many frames the record stands for. False on damage.
bool GetRecord(Cursor& c, Recording::Frame& frame, std::uint32_t& run) {
    std::uint8_t tag = 0;
    if (!c.Byte(tag)) return false;
    if (tag & RESERVED) return false;
    Engine::InputState& i = frame.input;
    const Engine::InputState was = i;
    i.mouseDown = i.mouseUp = i.backDown = false;
    i.touchCount = 0;
    frame.screenChanged = false;
    frame.signIn.reset();
    run = 1;
    if (tag & RUN) {
        if (tag != RUN) return false;
        std::uint32_t n = 0;
        if (!c.Varint(n) || n < 2) return false;
        run = n;
        return true;
    }
    if (tag & DELTA) {
        if (!c.Float(frame.delta, frame.delta)) return false;
        if (!std::isfinite(frame.delta) || frame.delta < 0 || frame.delta > Recording::MAX_FRAME_SECONDS) return false;
    }
    if (tag & MOUSE) {
        std::uint8_t m = 0;
        if (!c.Byte(m) || m > (HELD | WENT_DOWN | WENT_UP)) return false;
        i.mouseHeld = m & HELD;
        i.mouseDown = m & WENT_DOWN;
        i.mouseUp = m & WENT_UP;
        if (!c.Float(i.mousePosition.x, was.mousePosition.x) || !c.Float(i.mousePosition.y, was.mousePosition.y))
            return false;
        if (!Coordinate(i.mousePosition.x) || !Coordinate(i.mousePosition.y)) return false;
    }
    if (tag & TOUCHES) {
        std::uint8_t n = 0;
        if (!c.Byte(n) || n < 1 || n > Engine::MaxTouches) return false;
        for (std::size_t k = 0; k < n; ++k) {
            Engine::Touch& t = i.touches[k];
            std::uint8_t id = 0, phase = 0;
            if (!c.Byte(id) || !c.Byte(phase)) return false;
            const bool derived = phase & DERIVED;
            phase = static_cast<std::uint8_t>(phase & ~DERIVED);
            if (phase > static_cast<std::uint8_t>(Engine::TouchPhase::Canceled)) return false;
            // one finger is one touch
            for (std::size_t j = 0; j < k; ++j)
                if (i.touches[j].fingerId == id) return false;
            t.fingerId = id;
            t.phase = static_cast<Engine::TouchPhase>(phase);
            const Engine::Touch* before = SameFinger(was, id);
            if (derived && (!before || t.phase == Engine::TouchPhase::Began)) return false;
            const Engine::Touch none{};
            const Engine::Touch& from = before ? *before : none;
            if (!c.Float(t.position.x, from.position.x) || !c.Float(t.position.y, from.position.y)) return false;
            if (derived) {
                t.deltaPosition = {t.position.x - before->position.x, t.position.y - before->position.y};
            } else if (!c.Float(t.deltaPosition.x, from.deltaPosition.x) ||
                       !c.Float(t.deltaPosition.y, from.deltaPosition.y)) {
                return false;
            }
            if (!Coordinate(t.position.x) || !Coordinate(t.position.y) || !Coordinate(t.deltaPosition.x) ||
                !Coordinate(t.deltaPosition.y))
                return false;
        }
        i.touchCount = n;
    }
    if (tag & BACK) i.backDown = true;
    if (tag & SCREEN) {
        Recording::ScreenState s;
        std::uint32_t w = 0, h = 0, dpi = 0;
        std::uint8_t full = 0;
        std::uint32_t inset[4] = {};
        if (!c.Varint(w) || !c.Varint(h) || !c.Byte(full) || full > 1 || !c.Raw32(dpi)) return false;
        for (auto& v : inset)
            if (!c.Varint(v)) return false;
        for (std::uint32_t v : {w, h, inset[0], inset[1], inset[2], inset[3]})
            if (v > static_cast<std::uint32_t>(Recording::MAX_SCREEN_SIDE)) return false;
        s.width = static_cast<int>(w);
        s.height = static_cast<int>(h);
        s.fullscreen = full == 1;
        s.dpi = Engine::BitCast<float>(dpi);
        s.insets = {static_cast<int>(inset[0]), static_cast<int>(inset[1]), static_cast<int>(inset[2]),
                    static_cast<int>(inset[3])};
        if (!ScreenHolds(s)) return false;
        frame.screen = s;
        frame.screenChanged = true;
    }
    if (tag & SIGN_IN) {
        std::uint8_t b = 0;
        if (!c.Byte(b) || b > 1) return false;
        frame.signIn = b == 1;
    }
    return true;
}

// plain frames repeat the one before without its edges
void MakePlain(Recording::Frame& frame) {
    frame.input.mouseDown = frame.input.mouseUp = frame.input.backDown = false;
    frame.input.touchCount = 0;
    frame.screenChanged = false;
    frame.signIn.reset();
}

bool KnownSetting(std::string_view key) {
    for (std::string_view k : Recording::PlayedSettings())
        if (k == key) return true;
    return false;
}

}  // namespace RecordingFormat

namespace F = RecordingFormat;

std::span<const std::string_view> Recording::PlayedSettings() {
    using Kestravel::Language::Texts;
    using Kestravel::Core::SoundManager;
    static const std::array<std::string_view, 6> keys{Texts::LANGUAGE_KEY,
                                                      Texts::LANGUAGE_SET_KEY,
                                                      SoundManager::SOUND_STATUS,
                                                      SoundManager::MUSIC_STATUS,
                                                      Kestravel::GPG::GPGInterface::AUTO_LOGIN_KEY,
                                                      Kestravel::GPG::LocalGamesClient::SIGN_IN_FAILS_KEY};
    return keys;
}

bool Recording::ScreenState::operator==(const ScreenState& o) const {
    return width == o.width && height == o.height && fullscreen == o.fullscreen && F::Bits(dpi) == F::Bits(o.dpi) &&
           insets.left == o.insets.left && insets.right == o.insets.right && insets.top == o.insets.top &&
           insets.bottom == o.insets.bottom;
}

std::uint32_t Recording::Checksum(std::span<const std::uint8_t> bytes) { return F::Crc32(bytes); }

Recording::Recording(Header header) : _header(std::move(header)) {}

bool Recording::Add(const Frame& frame) {
    if (_frames >= MAX_FRAMES) return false;
    // a run never starts the recording: the first frame's time is told against 0
    if (_frames > 0 && F::Plain(frame, _last)) {
        ++_run;
    } else {
        F::PutRun(_payload, _run);
        _run = 0;
        F::PutFrame(_payload, frame, _last);
    }
    _last = frame;
    ++_frames;
    return true;
}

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
    const std::string language = _header.language.substr(0, MAX_LANGUAGE_BYTES);
    w.WriteByte(static_cast<std::uint8_t>(language.size()));
    for (char c : language) w.WriteByte(static_cast<std::uint8_t>(c));
    std::size_t settings = std::min(_header.settings.size(), MAX_SETTINGS);
    w.WriteByte(static_cast<std::uint8_t>(settings));
    for (std::size_t k = 0; k < settings; ++k) {
        const auto& [key, value] = _header.settings[k];
        w.WriteByte(static_cast<std::uint8_t>(std::min(key.size(), MAX_KEY_BYTES)));
        for (std::size_t n = 0; n < key.size() && n < MAX_KEY_BYTES; ++n) w.WriteByte(static_cast<std::uint8_t>(key[n]));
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
    F::PutRun(out, _run);
    const std::uint32_t payload = static_cast<std::uint32_t>(out.size() - headerBytes);
    out[6] = static_cast<std::uint8_t>(headerBytes);
    out[7] = static_cast<std::uint8_t>(headerBytes >> 8);
    for (int k = 0; k < 4; ++k) out[24 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(payload >> (8 * k));
    const std::uint32_t crc = F::Crc32(std::span(out).subspan(F::CRC_AT + 4));
    for (int k = 0; k < 4; ++k) out[F::CRC_AT + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (8 * k));
    return out;
}

std::size_t Recording::payloadBytes() const {
    std::vector<std::uint8_t> tail;
    F::PutRun(tail, _run);
    return _payload.size() + tail.size();
}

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
    if (version != FORMAT_VERSION)
        return refuse(REFUSAL::OTHER_FORMAT, "a recording in format " + std::to_string(version) + "; this game reads format " +
                                                 std::to_string(FORMAT_VERSION));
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
    if (!r.ok() || headerBytes < F::FIXED_BYTES || headerBytes > bytes.size())
        return refuse(REFUSAL::CORRUPT, "cut short in its header");
    if (static_cast<std::uint64_t>(headerBytes) + payload != bytes.size())
        return refuse(REFUSAL::CORRUPT, "its size (" + std::to_string(bytes.size()) + " bytes) is not the " +
                                            std::to_string(static_cast<std::uint64_t>(headerBytes) + payload) +
                                            " its header gives: cut short or padded");
    if (F::Crc32(bytes.subspan(F::CRC_AT + 4)) != crc) return refuse(REFUSAL::CORRUPT, "its checksum does not match");
    if (rules != RULES_VERSION)
        return refuse(REFUSAL::OTHER_RULES, "recorded under rules " + std::to_string(rules) + "; this game plays rules " +
                                                std::to_string(RULES_VERSION));
    if (frames < 1 || frames > MAX_FRAMES)
        return refuse(REFUSAL::CORRUPT, "a frame count of " + std::to_string(frames) + ", outside 1.." +
                                            std::to_string(MAX_FRAMES));

    Recording rec;
    Header& h = rec._header;
    h.rules = rules;
    h.seed = seed;
    h.claimedGames = games;
    h.claimedScore = score;
    std::uint8_t platform = 0, languageBytes = 0, settings = 0;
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
    if (r.position() + 4 != headerBytes) return refuse(REFUSAL::CORRUPT, "a header size that does not match its fields");

    // the whole payload once, so a replay never starts on a file it cannot finish
    F::Cursor c(bytes, headerBytes);
    Frame frame;
    std::uint64_t counted = 0;
    bool first = true;
    while (c.at() < bytes.size()) {
        std::uint32_t run = 0;
        if (!F::GetRecord(c, frame, run) || (first && run > 1))
            return refuse(REFUSAL::CORRUPT, "a damaged frame after " + std::to_string(counted) + " frames");
        first = false;
        counted += run;
        if (counted > frames)
            return refuse(REFUSAL::CORRUPT, "more frames than the " + std::to_string(frames) + " its header gives");
    }
    if (counted != frames)
        return refuse(REFUSAL::CORRUPT,
                      std::to_string(counted) + " frames where its header gives " + std::to_string(frames));
    rec._frames = frames;
    rec._payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(headerBytes), bytes.end());
    rec.Rewind();
    result.recording = std::move(rec);
    return result;
}

Recording::Result Recording::Load(const std::string& path) {
    std::vector<std::uint8_t> bytes;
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
    _current = Frame{};
}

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
            _runLeft = run - 1;
        }
    }
    ++_read;
    out = _current;
    return true;
}

}  // namespace Brascotto
