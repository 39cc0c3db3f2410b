#include "scores/Players.h"

#include <algorithm>
#include <vector>

#include "platform/Utf8.h"
#include "scores/Codec.h"

namespace Scores::Players {

namespace {
bool IsLowerHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200B'); }
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == U'\u2028' || c == U'\u2029' || c == U'\uFEFF' ||
           (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069');
}
}  // namespace

std::string NewId() { return ToHex(RandomBytes(ID_HEX / 2)); }
std::string NewSecret() { return ToHex(RandomBytes(SECRET_HEX / 2)); }
std::string HashSecret(std::string_view secret) { return ToHex(Sha256(secret)); }

std::optional<Credentials> ParseBearer(std::string_view header) {
    constexpr std::string_view prefix = "Bearer ";
    if (header.substr(0, prefix.size()) != prefix) return std::nullopt;
    header.remove_prefix(prefix.size());
    if (header.size() != ID_HEX + 1 + SECRET_HEX || header[ID_HEX] != '.') return std::nullopt;
    Credentials c{std::string(header.substr(0, ID_HEX)), std::string(header.substr(ID_HEX + 1))};
    if (!IsLowerHex(c.id) || !IsLowerHex(c.secret)) return std::nullopt;
    return c;
}

std::optional<std::string> NameProblem(std::string_view name) {
    if (name.size() > NAME_LONGEST * 4) return "the name is longer than 16 characters";
    const std::vector<char32_t> points = Engine::Utf8::Decode(name);
    if (std::find(points.begin(), points.end(), Engine::Utf8::Replacement) != points.end())
        return "the name is not valid UTF-8";
    if (points.size() < NAME_SHORTEST) return "the name is shorter than 3 characters";
    if (points.size() > NAME_LONGEST) return "the name is longer than 16 characters";
    if (std::any_of(points.begin(), points.end(), IsControl)) return "the name holds a control character";
    if (IsSpace(points.front()) || IsSpace(points.back())) return "the name begins or ends with a space";
    return std::nullopt;
}

}  // namespace Scores::Players
