/*
 * Runs the same inputs through the standard float charconv and the Engine functions and compares
 * error code, text or value, and end pointer, so the standard library supplies the expected
 * results.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/FloatChars.h"

// The C library's stand-ins for float charconv (the web build's) write and
// read what the standard functions do.
TEST(FloatChars, StandInWritesWhatToCharsWrites) {
    for (const float v :
         {0.0f,   1.0f,          -1.0f,           0.1f,      59.94f,   60.0f,       144.0f,       12.5f,
          1e-5f,  3.4028235e38f, 1.17549435e-38f, 123456.0f, 1e6f,     16777216.0f, 0.333333343f, 1.5e7f,
          100.0f, 1234.5f,       0.00123f,        -0.0f,     4.2e-40f, 1e10f,       1.25e12f}) {
        char a[64], b[64];
        // A variable named std doesn't hide the namespace, since lookup before :: skips variables;
        // std::errc below still resolves.
        const auto std = std::to_chars(a, a + sizeof a, v);
        const auto c = Engine::FloatToCharsC(b, b + sizeof b, v);
        ASSERT_EQ(c.ec, std::errc());
        EXPECT_EQ(std::string(b, c.ptr), std::string(a, std.ptr)) << v;
    }
    // "59.94" needs five characters, so two can't hold it.
    char tiny[2];
    EXPECT_EQ(Engine::FloatToCharsC(tiny, tiny + sizeof tiny, 59.94f).ec, std::errc::value_too_large);
}

TEST(FloatChars, StandInReadsWhatFromCharsReads) {
    for (const std::string text : {"0", "0.25", "-3.5", "1e3", "60", "0.5x", "1.5 2", "abc", "", "+1", " 1", "-", ".5",
                                   "0x1p3", "1e", "nan(", "inf"}) {
        // No text in the list reads as -7, so a value still at -7 was not written.
        float a = -7, b = -7;
        const auto std = std::from_chars(text.data(), text.data() + text.size(), a);
        const auto c = Engine::FloatFromCharsC(text.data(), text.data() + text.size(), b);
        EXPECT_EQ(c.ec, std.ec) << '"' << text << '"';
        // Offsets show where reading stopped: 3 for "0.5x", 1 for "0x1p3", 0 for "abc".
        EXPECT_EQ(c.ptr - text.data(), std.ptr - text.data()) << '"' << text << '"';
        if (std.ec == std::errc())
            EXPECT_TRUE(b == a || (std::isnan(a) && std::isnan(b))) << '"' << text << '"';
        else
            EXPECT_EQ(b, -7) << "a failed read leaves the value alone: \"" << text << '"';
    }
}
