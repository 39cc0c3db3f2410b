// Engine::FloatToChars / FloatFromChars: std::to_chars and std::from_chars for
// float, shortest round trip and locale-free. Where the C++ library has no
// floating-point charconv (the web build's libc++ 13), the C library stands in:
// the fewest significant digits that read back to the same float, and strtof
// in the "C" locale the browser build always runs in.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Engine {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    char text[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    char text[64];
    const std::size_t n = static_cast<std::size_t>(last - first);
    // from_chars takes no leading space, sign '+', or hex prefix; strtof would
    if (n == 0 || n >= sizeof text || *first == ' ' || *first == '+' || *first == '\t')
        return {first, std::errc::invalid_argument};
    std::memcpy(text, first, n);
    text[n] = '\0';
    char* end = nullptr;
    const float parsed = std::strtof(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    value = parsed;
    return {first + (end - text), std::errc()};
}
#else
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace Engine
