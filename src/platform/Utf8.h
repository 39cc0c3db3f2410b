// UTF-8 decoding for text layout.
//
// Invalid input never stops decoding: each maximal ill-formed subsequence
// (a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate, a value past U+10FFFF) comes out as one U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

constexpr char32_t Replacement = U'\uFFFD';

// The code point starting at text[i]; advances i past it (at least one byte).
// Call only with i < text.size().
char32_t Next(std::string_view text, std::size_t& i);
// all code points of text, appended to out
void Decode(std::string_view text, std::vector<char32_t>& out);
std::vector<char32_t> Decode(std::string_view text);
// number of code points, counting each U+FFFD as one
std::size_t Length(std::string_view text);

}  // namespace Engine::Utf8
