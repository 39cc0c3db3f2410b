// Scores::Players: anonymous accounts. A player is a random 128-bit id and a
// 256-bit secret, both in hex; the client keeps the secret and sends
// "Authorization: Bearer <id>.<secret>" with each request; the store keeps
// only the secret's SHA-256 (the secret is random and long, so a fast hash
// loses nothing to guessing), compared in constant time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Scores::Players {

inline constexpr std::size_t ID_HEX = 32;
inline constexpr std::size_t SECRET_HEX = 64;
inline constexpr std::size_t NAME_SHORTEST = 3;
inline constexpr std::size_t NAME_LONGEST = 16;

std::string NewId();
std::string NewSecret();
std::string HashSecret(std::string_view secret);

struct Credentials {
    std::string id;
    std::string secret;
};
// the id and secret of an Authorization header's value; none unless well formed
std::optional<Credentials> ParseBearer(std::string_view header);

// why a display name is refused, or none when it is fine: 3 to 16 characters
// of valid UTF-8, no control characters, no spaces at either end
std::optional<std::string> NameProblem(std::string_view name);

}  // namespace Scores::Players
