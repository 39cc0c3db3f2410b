// A recording as a scores service receives it: any bytes.
//
// Checked: Parse never crashes, reads out of bounds or hangs; a refusal
// always says why; an accepted recording yields exactly the frames its header
// gives, every frame within the bounds the format promises, and written again
// from what was read it is accepted once more with the same frames (so what
// the reader takes in is what a replay plays, and nothing it drops). Each
// input is also read sealed with its own checksum, as a forger would send it,
// so the fuzzer reaches the checks behind the CRC.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "app/Recording.h"
#include "platform/BitCast.h"

namespace {

using Brascotto::Recording;

bool Sane(const Recording::Frame& f) {
    if (!std::isfinite(f.delta) || f.delta < 0 || f.delta > Recording::MAX_FRAME_SECONDS) return false;
    if (f.input.touchCount < 0 || f.input.touchCount > Engine::MaxTouches) return false;
    if (f.screenChanged && (f.screen.width < 1 || f.screen.height < 1 || !(f.screen.dpi > 0))) return false;
    return std::isfinite(f.input.mousePosition.x) && std::isfinite(f.input.mousePosition.y);
}

std::uint32_t Bits(float v) { return Engine::BitCast<std::uint32_t>(v); }

bool Same(const Recording::Frame& a, const Recording::Frame& b) {
    if (Bits(a.delta) != Bits(b.delta) || a.input.touchCount != b.input.touchCount ||
        a.input.mouseHeld != b.input.mouseHeld || a.input.mouseDown != b.input.mouseDown ||
        a.input.mouseUp != b.input.mouseUp || a.input.backDown != b.input.backDown ||
        Bits(a.input.mousePosition.x) != Bits(b.input.mousePosition.x) ||
        Bits(a.input.mousePosition.y) != Bits(b.input.mousePosition.y) || a.screenChanged != b.screenChanged ||
        a.signIn != b.signIn)
        return false;
    if (a.screenChanged && !(a.screen == b.screen)) return false;
    for (int k = 0; k < a.input.touchCount; ++k) {
        const Engine::Touch& s = a.input.touches[static_cast<std::size_t>(k)];
        const Engine::Touch& t = b.input.touches[static_cast<std::size_t>(k)];
        if (s.fingerId != t.fingerId || s.phase != t.phase || Bits(s.position.x) != Bits(t.position.x) ||
            Bits(s.position.y) != Bits(t.position.y) || Bits(s.deltaPosition.x) != Bits(t.deltaPosition.x) ||
            Bits(s.deltaPosition.y) != Bits(t.deltaPosition.y))
            return false;
    }
    return true;
}

void Check(std::span<const std::uint8_t> bytes) {
    Recording::Result read = Recording::Parse(bytes);
    if (!read.recording) {
        FUZZ_CHECK(read.refusal != Recording::REFUSAL::NONE && !read.reason.empty());
        return;
    }
    Recording& r = *read.recording;
    FUZZ_CHECK(r.frames() >= 1 && r.frames() <= Recording::MAX_FRAMES);
    Recording again(r.header());
    std::vector<Recording::Frame> frames;
    Recording::Frame f;
    while (r.Next(f)) {
        FUZZ_CHECK(Sane(f));
        frames.push_back(f);
        FUZZ_CHECK(again.Add(f));
    }
    FUZZ_CHECK(frames.size() == r.frames());

    Recording::Result reread = Recording::Parse(again.Bytes());
    FUZZ_CHECK(reread.recording);
    std::size_t n = 0;
    while (reread.recording->Next(f)) {
        FUZZ_CHECK(n < frames.size() && Same(f, frames[n]));
        ++n;
    }
    FUZZ_CHECK(n == frames.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(bytes);
    constexpr std::size_t from = Recording::CHECKSUM_AT + 4;
    if (size >= from) {
        std::vector<std::uint8_t> sealed(bytes.begin(), bytes.end());
        const std::uint32_t crc = Recording::Checksum(std::span(sealed).subspan(from));
        for (std::size_t k = 0; k < 4; ++k)
            sealed[Recording::CHECKSUM_AT + k] = static_cast<std::uint8_t>(crc >> (8 * k));
        Check(sealed);
    }
    return 0;
}
