// How a recording's frames are written and read (RecordingFormat.h).
#include "app/RecordingFormat.h"

#include <array>
#include <cmath>

namespace Brascotto::RecordingFormat {
namespace {

// what a frame record's tag says follows
enum TAG : std::uint8_t {
    // What follows the tag comes in the order of these bits, lowest first, in both PutFrame and
    // GetRecord. BACK has no bytes of its own, and a tag of 0 is one frame with nothing new.
    DELTA = 0x01,
    MOUSE = 0x02,
    TOUCHES = 0x04,
    BACK = 0x08,
    SCREEN = 0x10,
    SIGN_IN = 0x20,
    // Stands alone in its tag and is followed by the number of frames, at least 2.
    RUN = 0x40,
    RESERVED = 0x80,
};
enum MOUSE_BITS : std::uint8_t { HELD = 1, WENT_DOWN = 2, WENT_UP = 4 };
// in a touch's phase byte: its movement is its position less the same finger's the frame before
constexpr std::uint8_t DERIVED = 0x08;

// a position no screen reaches: anything farther is damage
constexpr float MAX_COORDINATE = 1.0e6f;

}  // namespace

// Table-driven CRC-32, low bit first, with the table built on the first call. Entry 128, for
// example, shifts seven times down to 1 and on the eighth step becomes 0xEDB88320. Empty input
// gives 0, as the starting value and the final inversion cancel out.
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

namespace {

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
// Values below 128 take one byte, and the largest take five.
void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// The XOR of the bit patterns loses nothing and is small when the two values are close: an
// unchanged value gives 0 and one byte, while 1.0 against 0 gives 0x3F800000 and five. The reader
// needs exactly the same previous value to undo it.
void PutFloat(std::vector<std::uint8_t>& out, float value, float previous) {
    PutVarint(out, Bits(value) ^ Bits(previous));
}

bool Coordinate(float v) { return std::isfinite(v) && std::fabs(v) <= MAX_COORDINATE; }
bool Side(std::int64_t v) { return v >= 1 && v <= Recording::MAX_SCREEN_SIDE; }
bool Inset(std::int64_t v) { return v >= 0 && v <= Recording::MAX_SCREEN_SIDE; }

}  // namespace

bool ScreenHolds(const Recording::ScreenState& s) {
    return Side(s.width) && Side(s.height) && std::isfinite(s.dpi) && s.dpi > 0 && Inset(s.insets.left) &&
           Inset(s.insets.right) && Inset(s.insets.top) && Inset(s.insets.bottom);
}

namespace {

// the touch of this finger in a frame's input; null when it had none
const Engine::Touch* SameFinger(const Engine::InputState& input, int fingerId) {
    // Looked up by id and not by slot, as a finger may sit in another slot from one frame to the
    // next.
    for (int k = 0; k < input.touchCount; ++k) {
        const Engine::Touch& t = input.touches[static_cast<std::size_t>(k)];
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

}  // namespace

// True when MakePlain, applied to the last frame, would give this one: time step, mouse position
// and held button unchanged, and no event of any kind. The two have to stay in step, or a run
// would replay differently from what was recorded. A resting finger still counts as news, since
// MakePlain drops all touches.
bool Plain(const Recording::Frame& f, const Recording::Frame& last) {
    const Engine::InputState& i = f.input;
    return Bits(f.delta) == Bits(last.delta) && i.touchCount == 0 && !i.mouseDown && !i.mouseUp && !i.backDown &&
           i.mouseHeld == last.input.mouseHeld && Bits(i.mousePosition.x) == Bits(last.input.mousePosition.x) &&
           Bits(i.mousePosition.y) == Bits(last.input.mousePosition.y) && !f.screenChanged && !f.signIn;
}

// A single frame costs one zero byte where a counted run needs at least two. A run of 200 is
// written as 0x40 0xC8 0x01.
void PutRun(std::vector<std::uint8_t>& out, std::uint32_t run) {
    if (run == 1) {
        out.push_back(0);
    } else if (run > 1) {
        out.push_back(RUN);
        PutVarint(out, run);
    }
}

// Writes the changes from last, which has to be the frame the reader will hold at this point.
// GetRecord reads the same fields in the same order, so a change here needs its twin there and a
// new format version.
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
            // The movement is left out only where the reader's subtraction gives the very same
            // bits. A finger going from x 100 to 103.5 with a reported movement of 3.5 qualifies
            // if y agrees too; any other movement is written in full, told against the finger's
            // previous one.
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
        // The screen is written whole and not against the one before, so its dpi goes out as four
        // plain bytes, lowest first.
        const std::uint32_t dpi = Bits(s.dpi);
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(dpi >> (8 * k)));
        for (int v : {s.insets.left, s.insets.right, s.insets.top, s.insets.bottom})
            PutVarint(out, static_cast<std::uint32_t>(v));
    }
    if (tag & SIGN_IN) out.push_back(*f.signIn ? 1 : 0);
}

// On entry frame is the frame before, and on success it is this one, or the first of a run. On
// failure it may be half changed, so the caller has to stop there. Whatever the tag does not
// mention keeps its value if it is a state (time step, mouse position, held button, screen) and is
// cleared if it is an event.
bool GetRecord(Cursor& c, Recording::Frame& frame, std::uint32_t& run) {
    std::uint8_t tag = 0;
    if (!c.Byte(tag)) return false;
    if (tag & RESERVED) return false;
    Engine::InputState& i = frame.input;
    // A copy, because the touches are decoded over the old ones: writing finger 7 into slot 0 may
    // wipe finger 4, whose old position the next touch still needs.
    const Engine::InputState was = i;
    i.mouseDown = i.mouseUp = i.backDown = false;
    i.touchCount = 0;
    frame.screenChanged = false;
    frame.signIn.reset();
    run = 1;
    if (tag & RUN) {
        // A run with any other bit set is refused, and so is a count below 2, which PutRun would
        // have written another way.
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
        // The bound keeps the loop below inside the touches array.
        if (!c.Byte(n) || n < 1 || n > Engine::MaxTouches) return false;
        for (std::size_t k = 0; k < n; ++k) {
            Engine::Touch& t = i.touches[k];
            std::uint8_t id = 0, phase = 0;
            if (!c.Byte(id) || !c.Byte(phase)) return false;
            const bool derived = phase & DERIVED;
            // The flag shares its byte with the phase and has to be taken off before the range
            // test and the cast.
            phase = static_cast<std::uint8_t>(phase & ~DERIVED);
            if (phase > static_cast<std::uint8_t>(Engine::TouchPhase::Canceled)) return false;
            // one finger is one touch
            for (std::size_t j = 0; j < k; ++j)
                if (i.touches[j].fingerId == id) return false;
            t.fingerId = id;
            t.phase = static_cast<Engine::TouchPhase>(phase);
            const Engine::Touch* before = SameFinger(was, id);
            // A derived movement needs an earlier position to subtract, so before is known not to
            // be null where it is used below.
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
            // Tested after the subtraction, since two good positions can still give a bad
            // movement: from -1000000 to 1000000 is 2000000, over the limit.
            if (!Coordinate(t.position.x) || !Coordinate(t.position.y) || !Coordinate(t.deltaPosition.x) ||
                !Coordinate(t.deltaPosition.y))
                return false;
        }
        // Set once all touches have been decoded, so a record that fails among them leaves a count
        // of 0.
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
        // Compared while still unsigned: a value such as 4294967295 is refused here and never
        // reaches the cast to int, where it would turn negative.
        for (std::uint32_t v : {w, h, inset[0], inset[1], inset[2], inset[3]})
            if (v > static_cast<std::uint32_t>(Recording::MAX_SCREEN_SIDE)) return false;
        s.width = static_cast<int>(w);
        s.height = static_cast<int>(h);
        s.fullscreen = full == 1;
        s.dpi = Engine::BitCast<float>(dpi);
        s.insets = {static_cast<int>(inset[0]), static_cast<int>(inset[1]), static_cast<int>(inset[2]),
                    static_cast<int>(inset[3])};
        // Adds what the upper bound above leaves open: sides of at least 1 and a finite dpi above
        // 0.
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

// Takes a frame to the plain one that follows it: events go, while the time step, mouse position,
// held button and screen stay. Next relies on this to repeat a frame through a run.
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

}  // namespace Brascotto::RecordingFormat
