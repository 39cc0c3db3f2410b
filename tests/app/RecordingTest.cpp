// The recording format: what is written is read back bit for bit, and a file
// that is damaged, cut short or forged is refused with the right reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "app/Recording.h"
#include "platform/BitCast.h"

namespace {

using Brascotto::Recording;
using REFUSAL = Recording::REFUSAL;

// The forging cases change files made from this header at fixed offsets: byte 36 for the platform,
// 38 for the language, 42 for the first setting's key. A change to the language or to the first
// setting means checking those offsets again.
Recording::Header SomeHeader() {
    Recording::Header h;
    h.seed = 0xC0FFEE;
    h.platform = Recording::PLATFORM::TOUCH;
    h.language = "fr";
    h.settings = {{"SW_LANG", 3}, {"KESTRAVEL_SOUND", 0}};
    h.screen = {1920, 1080, true, 144.0f, {0, 0, 44, 20}};
    // The two claims belong to no game, as the frames are made up; the round trip expects them
    // back just as given.
    h.claimedGames = 2;
    h.claimedScore = 4321;
    return h;
}

// Only the time is set, so two of these with the same delta are equal in full and can share a run.
Recording::Frame Plain(float delta) {
    Recording::Frame f;
    f.delta = delta;
    return f;
}

// A session's worth of what frames may carry: uneven times, runs of idle
// frames, a click inside one frame, a drag, two fingers with every phase,
// the back key, a resize with new insets and a sign-in answer.
std::vector<Recording::Frame> SomeFrames() {
    // The list comes to 104 frames. Keep it below 256: the forged frame counts are built from the
    // low byte of the count alone.
    std::vector<Recording::Frame> frames;
    for (int i = 0; i < 50; ++i) frames.push_back(Plain(1.0f / 60));
    // The times cycle through seven values, about 0.016 to 0.0166, so neighbours differ and these
    // frames cannot collapse into one run.
    for (int i = 0; i < 30; ++i) frames.push_back(Plain(0.016f + 0.0001f * static_cast<float>(i % 7)));
    Recording::Frame click = Plain(0.017f);
    click.input.mouseDown = click.input.mouseUp = click.input.mouseHeld = true;
    click.input.mousePosition = {640.5f, 300.25f};
    frames.push_back(click);
    for (int i = 0; i < 10; ++i) {
        Recording::Frame drag = Plain(0.017f);
        drag.input.mouseHeld = true;
        // Only the first of the ten drag frames has the press; the others just hold while x moves
        // from 100 to 217.
        drag.input.mouseDown = i == 0;
        drag.input.mousePosition = {100.0f + 13.0f * static_cast<float>(i), 200.0f};
        frames.push_back(drag);
    }
    // The release copies the last drag frame, so the pointer stays at 217, 200 and only the button
    // fields change.
    Recording::Frame up = frames.back();
    up.input.mouseHeld = false;
    up.input.mouseUp = true;
    frames.push_back(up);
    const Engine::TouchPhase phases[] = {Engine::TouchPhase::Began, Engine::TouchPhase::Moved,
                                         Engine::TouchPhase::Stationary, Engine::TouchPhase::Ended,
                                         Engine::TouchPhase::Canceled};
    for (int i = 0; i < 5; ++i) {
        Recording::Frame f = Plain(0.02f);
        f.input.touchCount = 2;
        f.input.touches[0] = {0, {10.0f * static_cast<float>(i), 20.0f}, {10.0f, 0.0f}, phases[i]};
        // The second finger takes the phases backwards: when finger 0 is Began, finger 7 is
        // Canceled, and both are Stationary in the third frame. Each phase is thus written for
        // either touch slot.
        f.input.touches[1] = {7, {500.0f, 20.0f + 0.5f * static_cast<float>(i)}, {0.0f, 0.5f}, phases[4 - i]};
        frames.push_back(f);
    }
    Recording::Frame back = Plain(0.02f);
    back.input.backDown = true;
    frames.push_back(back);
    Recording::Frame resized = Plain(0.05f);
    resized.screenChanged = true;
    resized.screen = {800, 450, false, 96.0f, {12, 0, 0, 0}};
    frames.push_back(resized);
    Recording::Frame answered = Plain(0.05f);
    answered.signIn = true;
    frames.push_back(answered);
    Recording::Frame refused = Plain(0.05f);
    // Failure gets a frame of its own after success, so both outcomes go through the format.
    refused.signIn = false;
    frames.push_back(refused);
    // Idle frames close the list to show that a resize or an answer stays in its own frame and
    // does not carry over into the next ones.
    for (int i = 0; i < 3; ++i) frames.push_back(Plain(0.05f));
    return frames;
}

std::vector<std::uint8_t> Written(const std::vector<Recording::Frame>& frames) {
    Recording r(SomeHeader());
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and do
    // not compile in a function that returns one.
    for (const auto& f : frames) EXPECT_TRUE(r.Add(f));
    return r.Bytes();
}

// Comparing with == would let 0.0 pass for -0.0 and would call a NaN different from itself; the
// bits tell both apart correctly.
bool SameBits(float a, float b) { return Engine::BitCast<std::uint32_t>(a) == Engine::BitCast<std::uint32_t>(b); }

void ExpectSameFrame(const Recording::Frame& a, const Recording::Frame& b, std::size_t at) {
    SCOPED_TRACE("frame " + std::to_string(at));
    EXPECT_TRUE(SameBits(a.delta, b.delta));
    EXPECT_EQ(a.input.mouseHeld, b.input.mouseHeld);
    EXPECT_EQ(a.input.mouseDown, b.input.mouseDown);
    EXPECT_EQ(a.input.mouseUp, b.input.mouseUp);
    EXPECT_EQ(a.input.backDown, b.input.backDown);
    EXPECT_TRUE(SameBits(a.input.mousePosition.x, b.input.mousePosition.x));
    EXPECT_TRUE(SameBits(a.input.mousePosition.y, b.input.mousePosition.y));
    // Fatal, because the loop below indexes both frames by the first one's count. It leaves only
    // this helper; the caller goes on to its next frame. Touch slots past the count are not
    // compared.
    ASSERT_EQ(a.input.touchCount, b.input.touchCount);
    for (int k = 0; k < a.input.touchCount; ++k) {
        const Engine::Touch& s = a.input.touches[static_cast<std::size_t>(k)];
        const Engine::Touch& t = b.input.touches[static_cast<std::size_t>(k)];
        EXPECT_EQ(s.fingerId, t.fingerId);
        EXPECT_EQ(s.phase, t.phase);
        EXPECT_TRUE(SameBits(s.position.x, t.position.x) && SameBits(s.position.y, t.position.y));
        EXPECT_TRUE(SameBits(s.deltaPosition.x, t.deltaPosition.x) && SameBits(s.deltaPosition.y, t.deltaPosition.y));
    }
    EXPECT_EQ(a.screenChanged, b.screenChanged);
    // The screen counts only in a frame that says it changed; otherwise its contents are left out
    // of the comparison.
    if (a.screenChanged) {
        EXPECT_TRUE(a.screen == b.screen);
    }
    EXPECT_EQ(a.signIn, b.signIn);
}

// patches a 32-bit field and seals the file again, as a forger would
void Patch32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    // Lowest byte first, whatever the host's own order: 0xFFFFFFF0 is stored as F0 FF FF FF.
    for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
}
// The sum covers everything after its own four bytes, so this has to run after the last change; an
// edit made later would be refused for its checksum instead of its content.
void Seal(std::vector<std::uint8_t>& bytes) {
    const std::size_t from = Recording::CHECKSUM_AT + 4;
    Patch32(bytes, Recording::CHECKSUM_AT, Recording::Checksum(std::span(bytes).subspan(from)));
}
// The header's size is also the offset of the first payload byte. It is read from two bytes, low
// one first: 0x40 and 0x01 give 0x140, or 320.
std::size_t HeaderBytes(const std::vector<std::uint8_t>& bytes) { return bytes[6] | std::size_t{bytes[7]} << 8; }

}  // namespace

TEST(Recording, WhatIsWrittenIsReadBackBitForBit) {
    const auto frames = SomeFrames();
    const auto bytes = Written(frames);
    Recording::Result read = Recording::Parse(bytes);
    ASSERT_TRUE(read.recording) << read.reason;
    Recording& r = *read.recording;
    const Recording::Header& h = r.header();
    EXPECT_EQ(h.seed, 0xC0FFEEu);
    EXPECT_EQ(h.platform, Recording::PLATFORM::TOUCH);
    EXPECT_EQ(h.language, "fr");
    EXPECT_EQ(h.settings, SomeHeader().settings);
    EXPECT_TRUE(h.screen == SomeHeader().screen);
    EXPECT_EQ(h.claimedGames, 2u);
    EXPECT_EQ(h.claimedScore, 4321);
    ASSERT_EQ(r.frames(), frames.size());
    Recording::Frame f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The same f is filled again and again, so Next has to set or clear every compared field,
        // even for an idle frame that follows a busy one.
        ASSERT_TRUE(r.Next(f));
        ExpectSameFrame(frames[i], f, i);
    }
    EXPECT_FALSE(r.Next(f));
    // and once more from the start
    r.Rewind();
    // f still holds the last frame, 0.05 seconds long, so a match with the first frame's 1/60
    // shows that it was read anew.
    ASSERT_TRUE(r.Next(f));
    ExpectSameFrame(frames[0], f, 0);
}

// idle frames collapse into runs; a frame that changes a field costs a few bytes
TEST(Recording, IdleFramesCostAlmostNothing) {
    Recording idle(SomeHeader());
    for (int i = 0; i < 36000; ++i) idle.Add(Plain(1.0f / 60));
    // The limit is for all 36000 frames together, ten minutes at 60 a second.
    EXPECT_LT(idle.payloadBytes(), 16u);
    Recording uneven(SomeHeader());
    for (int i = 0; i < 36000; ++i) uneven.Add(Plain(0.0166f + 0.00001f * static_cast<float>(i % 97)));
    // Here the time changes in every frame, so no runs form; the bound is less than one raw float
    // a frame, 144000 bytes in all.
    EXPECT_LT(uneven.payloadBytes(), 36000u * 4);
    EXPECT_TRUE(Recording::Parse(uneven.Bytes()).recording);
}

TEST(Recording, EveryShortenedOrLengthenedFileIsRefused) {
    const auto bytes = Written(SomeFrames());
    // Starts at zero, so the empty file is tried too. The kind of refusal is left open, as it may
    // depend on where the cut falls; a reason must be given each time.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        const Recording::Result r = Recording::Parse(cut);
        EXPECT_FALSE(r.recording) << n;
        EXPECT_FALSE(r.reason.empty()) << n;
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(Recording::Parse(longer).refusal, REFUSAL::CORRUPT);
}

TEST(Recording, AnyChangedByteIsRefused) {
    const auto bytes = Written(SomeFrames());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto changed = bytes;
        // Flipping a single bit makes the byte differ whatever it held. The checksum's own bytes
        // get their turn as well.
        changed[at] ^= 0x10;
        EXPECT_FALSE(Recording::Parse(changed).recording) << at;
    }
}

// A forger who seals the file again still meets every check of the content.
TEST(Recording, ForgedContentIsRefusedForWhatItIs) {
    const auto good = Written(SomeFrames());
    // Taken from the untouched file, since one of the cases alters the header size itself. The
    // lambdas become plain function pointers and can capture nothing, so the offset is passed to
    // them.
    const std::size_t payload = HeaderBytes(good);
    struct Case {
        const char* what;
        void (*forge)(std::vector<std::uint8_t>&, std::size_t payload);
        REFUSAL refusal;
    };
    // The count at byte 20 is rebuilt from its low byte: 104 becomes 105 or 103. The last two
    // cases change the first payload byte, the first frame's tag; a run there has no earlier frame
    // to repeat.
    const Case cases[] = {
        {"another magic", [](auto& b, std::size_t) { b[0] = 'X'; }, REFUSAL::NOT_A_RECORDING},
        {"another format", [](auto& b, std::size_t) { b[4] = Recording::FORMAT_VERSION + 1; }, REFUSAL::OTHER_FORMAT},
        {"other rules", [](auto& b, std::size_t) { Patch32(b, 12, Recording::RULES_VERSION + 1); },
         REFUSAL::OTHER_RULES},
        {"one frame more than there are", [](auto& b, std::size_t) { Patch32(b, 20, b[20] + 1u); }, REFUSAL::CORRUPT},
        {"one frame fewer", [](auto& b, std::size_t) { Patch32(b, 20, b[20] - 1u); }, REFUSAL::CORRUPT},
        {"no frames", [](auto& b, std::size_t) { Patch32(b, 20, 0); }, REFUSAL::CORRUPT},
        {"frames beyond any bound", [](auto& b, std::size_t) { Patch32(b, 20, 0xFFFFFFFFu); }, REFUSAL::CORRUPT},
        {"a payload size beyond the file", [](auto& b, std::size_t) { Patch32(b, 24, 0xFFFFFFF0u); }, REFUSAL::CORRUPT},
        {"an unknown platform", [](auto& b, std::size_t) { b[36] = 9; }, REFUSAL::CORRUPT},
        {"a language that is not letters", [](auto& b, std::size_t) { b[38] = '/'; }, REFUSAL::CORRUPT},
        // the first setting's key: "SW_LANG" becomes "XW_LANG", a key play does not read
        {"a setting play does not read", [](auto& b, std::size_t) { b[42] = 'X'; }, REFUSAL::CORRUPT},
        {"a header size that is not its own", [](auto& b, std::size_t) { b[6] = static_cast<std::uint8_t>(b[6] - 1); },
         REFUSAL::CORRUPT},
        {"the reserved tag bit", [](auto& b, std::size_t p) { b[p] |= 0x80; }, REFUSAL::CORRUPT},
        {"a first frame that is a run", [](auto& b, std::size_t p) { b[p] = 0x40; }, REFUSAL::CORRUPT},
    };
    for (const Case& c : cases) {
        auto forged = good;
        c.forge(forged, payload);
        // With the checksum right again, the refusal has to come from the check each case names.
        Seal(forged);
        const Recording::Result r = Recording::Parse(forged);
        EXPECT_FALSE(r.recording) << c.what;
        EXPECT_EQ(r.refusal, c.refusal) << c.what << ": " << r.reason;
    }
}

// frame values no device gives, each sealed into an otherwise sound file
TEST(Recording, ImpossibleFramesAreRefused) {
    struct Case {
        const char* what;
        Recording::Frame frame;
    };
    // Each case changes one thing in a frame that is otherwise accepted. The touch count and
    // screenChanged are set along with the bad value, because without them the touch or the screen
    // would not count as part of the frame.
    auto with = [](auto change) {
        Recording::Frame f = Plain(0.016f);
        change(f);
        return f;
    };
    const Case cases[] = {
        {"a negative frame time", Plain(-0.01f)},
        {"a frame of an hour", Plain(3600.0f)},
        {"a frame time that is not a number", Plain(std::numeric_limits<float>::quiet_NaN())},
        {"a mouse at infinity",
         with([](auto& f) { f.input.mousePosition.x = std::numeric_limits<float>::infinity(); })},
        {"a finger far off any screen", with([](auto& f) {
             f.input.touchCount = 1;
             f.input.touches[0].position = {1e9f, 0};
         })},
        {"a screen of no pixels", with([](auto& f) {
             f.screenChanged = true;
             f.screen.width = 0;
         })},
        {"a screen of no dots", with([](auto& f) {
             f.screenChanged = true;
             f.screen.dpi = -1;
         })},
    };
    for (const Case& c : cases) {
        Recording r(SomeHeader());
        r.Add(Plain(0.016f));
        // This relies on Add storing the value as it is: the refusal under test is the reader's.
        // The sound frame before it keeps the bad one from being the first.
        r.Add(c.frame);
        const Recording::Result read = Recording::Parse(r.Bytes());
        EXPECT_EQ(read.refusal, REFUSAL::CORRUPT) << c.what;
    }
}

TEST(Recording, AFileLargerThanAnyRecordingIsRefusedUnread) {
    std::vector<std::uint8_t> huge(Recording::MAX_FILE_BYTES + 1, 0);
    // The magic is right, so the refusal cannot be NOT_A_RECORDING; the size has to be judged
    // before the rest of the content.
    std::memcpy(huge.data(), Recording::MAGIC.data(), 4);
    EXPECT_EQ(Recording::Parse(huge).refusal, REFUSAL::UNREADABLE);
    EXPECT_EQ(Recording::Load("/nonexistent/recording.brec").refusal, REFUSAL::UNREADABLE);
}

TEST(Recording, AddStopsAtTheFrameBound) {
    Recording r(SomeHeader());
    // Equal frames collapse into runs, which keeps the payload small even at the bound.
    for (std::uint32_t i = 0; i < Recording::MAX_FRAMES; ++i) ASSERT_TRUE(r.Add(Plain(1.0f / 60)));
    EXPECT_FALSE(r.Add(Plain(1.0f / 60)));
    EXPECT_EQ(r.frames(), Recording::MAX_FRAMES);
    // The refused frame must leave the recording as it was, and a file with exactly the greatest
    // count must still be accepted.
    EXPECT_TRUE(Recording::Parse(r.Bytes()).recording);
}
