#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"

namespace {

TEST(Utf8, DecodesAndReplacesEachIllFormedPiece) {
    constexpr char32_t R = Engine::Utf8::Replacement;
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"Az", {U'A', U'z'}},
        {"\xD0\x96", {U'\u0416'}},                             // Ж
        {"\xE4\xB8\xAD\xE6\x96\x87", {U'\u4E2D', U'\u6587'}},  // 中文
        {"\xF0\x9F\x8D\x95", {U'\U0001F355'}},
        {"a\xFF"
         "b",
         {U'a', R, U'b'}},     // never a lead byte
        {"\x80\x80", {R, R}},  // stray continuations
        {"\xE4\xB8"
         "a",
         {R, U'a'}},                         // truncated, the next char survives
        {"\xE4\xB8", {R}},                   // truncated at the end
        {"\xC0\xAF", {R, R}},                // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},         // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}},         // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Utf8::Decode(c.bytes), c.expected) << "case with " << c.bytes.size() << " bytes";
        EXPECT_EQ(Engine::Utf8::Length(c.bytes), c.expected.size());
    }
}

}  // namespace
