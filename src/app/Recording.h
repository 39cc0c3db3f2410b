// A recorded session: everything a replay needs to play it again exactly.
//
// The game is deterministic given its random seed, the time of every frame and
// the input of every frame, so a recording holds those and nothing else of the
// play: the seed the shared generator started from at boot, then per frame the
// real time the scene stepped by and the input the frame read (touches with
// their phases, the mouse, the back key), plus the few outside facts that
// reach the game during play (the screen's size, a games service's sign-in
// answers). It covers the session from boot, menu taps included, up to its
// last frame, so a replay boots the same scene and reaches the same game by
// the same taps; the game it proves is the one that ended last (the main
// flow's score at the end). The format is docs/recordings.md; in short:
//
//   header   magic "BREC", format version, header size, CRC-32 of everything
//            after the CRC field, the game's rules version, seed, frame count,
//            payload size, platform, language, the stored settings that play
//            reads (never any other key), the screen at boot, and what the
//            recorder claims the last game scored
//   payload  one record per frame: a tag byte saying what changed since the
//            frame before, then only that; runs of frames with nothing new
//            collapse into one record
//
// Parse is for outside data (a service verifies recordings it is sent): every
// size and count is bounded and checked before anything is allocated for it,
// the CRC and the frame count must match, and the whole payload is decoded
// once before a replay may start, so a corrupt or truncated file is refused
// with a reason and never half-played.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Input.h"

namespace Brascotto {

class Recording {
public:
    static constexpr std::array<char, 4> MAGIC{'B', 'R', 'E', 'C'};
    // the layout of the file; a reader refuses every other
    static constexpr std::uint16_t FORMAT_VERSION = 2;
    // The version of the game's play rules: anything that would make the same
    // seed and input play differently (tuning, spawning, scoring, the frame
    // loop) raises it, and a recording of other rules is refused as such.
    static constexpr std::uint32_t RULES_VERSION = 1;

    // bounds on what a file may hold: far beyond a real session, small enough
    // that a verifier never spends more than a few hundred megabytes' worth
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;
    // five hours at 60 frames a second (two at 144)
    static constexpr std::uint32_t MAX_FRAMES = 5u * 60 * 60 * 60;
    static constexpr std::size_t MAX_SETTINGS = 16;
    static constexpr std::size_t MAX_KEY_BYTES = 64;
    static constexpr std::size_t MAX_LANGUAGE_BYTES = 8;
    // a frame longer than this is not a frame (a clock gone wrong, or forged)
    static constexpr float MAX_FRAME_SECONDS = 60.0f;
    static constexpr int MAX_SCREEN_SIDE = 16384;

    enum class PLATFORM : std::uint8_t { DESKTOP = 0, TOUCH = 1 };

    // what the screen was: its size in pixels, full screen or not, its dots per
    // inch and the edges a notch may cover
    struct ScreenState {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        float dpi = 96.0f;
        Engine::SafeInsets insets{};
        bool operator==(const ScreenState& o) const;
    };

    // one frame as the scene saw it
    struct Frame {
        // the real seconds the scene stepped by
        float delta = 0;
        Engine::InputState input{};
        // the screen this frame; changed marks a frame where it differs from the one before
        ScreenState screen{};
        bool screenChanged = false;
        // a games service answered a sign-in during this frame: true on success
        std::optional<bool> signIn;
    };

    struct Header {
        std::uint32_t rules = RULES_VERSION;
        std::uint32_t seed = 0;
        PLATFORM platform = PLATFORM::DESKTOP;
        // the system language at boot ("en", "fr", ...); the stored one is among the settings
        std::string language = "en";
        // stored settings play reads, by key (see PlayedSettings); ints only
        std::vector<std::pair<std::string, std::int32_t>> settings;
        ScreenState screen{};
        // what the recorder saw at its last frame: games started, and the last
        // game's score. A claim only: a verifier trusts the replay, never these.
        std::uint32_t claimedGames = 0;
        std::int32_t claimedScore = 0;
    };

    // the stored-settings keys a recording keeps: those whose values change what play does
    static std::span<const std::string_view> PlayedSettings();

    // ---- writing (the recorder): start with a header, add frames, take the bytes
    explicit Recording(Header header);
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    Recording(Recording&&) = default;
    Recording& operator=(Recording&&) = default;

    // room for this many payload bytes, made at once
    void Reserve(std::size_t bytes) { _payload.reserve(bytes); }
    // appends one frame; false (and nothing added) once MAX_FRAMES are in
    bool Add(const Frame& frame);
    // the whole file: header, then payload
    std::vector<std::uint8_t> Bytes() const;

    // ---- reading (a replay)
    enum class REFUSAL {
        NONE,
        UNREADABLE,       // the file cannot be read, or is larger than MAX_FILE_BYTES
        NOT_A_RECORDING,  // wrong magic
        OTHER_FORMAT,     // a format version this program does not read
        OTHER_RULES,      // recorded under other rules of play
        CORRUPT,          // a checksum, size, count or value that does not hold
    };
    struct Result;
    static Result Parse(std::span<const std::uint8_t> bytes);
    // the file's CRC-32 (zlib's) over bytes, and where in the header it is kept
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
    static constexpr std::size_t CHECKSUM_AT = 8;
    // the file's bytes are left in `bytes` for a caller that sends them on
    static Result Load(const std::string& path, std::vector<std::uint8_t>& bytes);
    static Result Load(const std::string& path);

    // Frames in order; call Rewind to start again. The payload was checked
    // whole by Parse, so Next fails only past the last frame.
    bool Next(Frame& out);
    void Rewind();

    const Header& header() const { return _header; }
    Header& header() { return _header; }
    std::uint32_t frames() const { return _frames; }
    // the payload's size as Bytes would write it
    std::size_t payloadBytes() const;

private:
    Recording() = default;

    Header _header;
    std::uint32_t _frames = 0;
    // the encoded frames; a trailing run of plain frames waits in _run until
    // the next frame that is not plain, or Bytes
    std::vector<std::uint8_t> _payload;
    std::uint32_t _run = 0;
    // the writer's last frame, which the next one is told against
    Frame _last{};
    // the reader's place
    std::size_t _at = 0;
    std::uint32_t _read = 0;
    std::uint32_t _runLeft = 0;
    Frame _current{};
};

struct Recording::Result {
    std::optional<Recording> recording;
    REFUSAL refusal = REFUSAL::NONE;
    // what was wrong, for a message
    std::string reason;
};

}  // namespace Brascotto
