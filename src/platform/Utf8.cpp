#include "platform/Utf8.h"

namespace Engine::Utf8 {

char32_t Next(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;

    int more;
    char32_t cp;
    // the allowed range of the first continuation byte rules out overlong
    // forms, surrogates and values past U+10FFFF in one check
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        // a continuation byte without a lead, or a lead that can never start a valid sequence
        return Replacement;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= text.size()) return Replacement;
        const unsigned char c = byte(i);
        if (c < lo || c > hi) return Replacement;  // not consumed: it may start the next character
        cp = (cp << 6) | (c & 0x3F);
        ++i;
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

void Decode(std::string_view text, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
}

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    Decode(text, out);
    return out;
}

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

}  // namespace Engine::Utf8
