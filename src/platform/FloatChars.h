// Engine::FloatToChars / FloatFromChars: std::to_chars and std::from_chars for
// float (shortest round trip, locale-free). Where the C++ library has no
// floating-point charconv (the web build's libc++ 13) the C library stands in
// (FloatToCharsC / FloatFromCharsC, which the tests hold to the standard ones):
// the fewest significant digits that read back to the same float, and strtof,
// which the browser build runs in the "C" locale.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Engine {

inline std::to_chars_result FloatToCharsC(char* first, char* last, float value) {
    char out[64];
    int n = 0;
    if (!std::isfinite(value)) {
        n = std::snprintf(out, sizeof out, "%g", static_cast<double>(value));
    } else {
        // the fewest significant digits that read back to the same float
        char sci[32];
        int digits = 1;
        for (; digits < 9; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            if (std::strtof(sci, nullptr) == value) break;
        }
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        // those digits and the exponent, written out without one, as to_chars would
        const char* p = sci;
        char fixed[64];
        int f = 0;
        if (*p == '-') fixed[f++] = *p++;
        char mantissa[16];
        int m = 0;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa[m++] = *p;
        const int exponent = std::atoi(p + 1);
        if (exponent < 0) {
            fixed[f++] = '0';
            fixed[f++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
            for (int i = 0; i < m; ++i) fixed[f++] = mantissa[i];
        } else {
            for (int i = 0; i <= exponent || i < m; ++i) {
                if (i == exponent + 1) fixed[f++] = '.';
                fixed[f++] = i < m ? mantissa[i] : '0';
            }
        }
        // the shorter of the two; fixed when they are as long
        const int sciLength = static_cast<int>(std::strlen(sci));
        const char* pick = f <= sciLength ? fixed : sci;
        n = f <= sciLength ? f : sciLength;
        std::memcpy(out, pick, static_cast<std::size_t>(n));
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, out, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

inline std::from_chars_result FloatFromCharsC(const char* first, const char* last, float& value) {
    char text[64];
    const std::size_t n = static_cast<std::size_t>(last - first);
    // from_chars takes no leading space or '+'
    if (n == 0 || n >= sizeof text || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, std::errc::invalid_argument};
    std::memcpy(text, first, n);
    text[n] = '\0';
    // nor a hex prefix: "0x1p3" reads as 0, up to the 'x'
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) text[sign + 1] = '\0';
    char* end = nullptr;
    const float parsed = std::strtof(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    value = parsed;
    return {first + (end - text), std::errc()};
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return FloatToCharsC(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return FloatFromCharsC(first, last, value);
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
