// Scores: the encodings the service speaks: hex, base64 (RFC 4648, padded),
// SHA-256, and random bytes from the system's generator.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Scores {

std::string ToHex(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
// none for anything but canonical padded base64 (whitespace included)
std::optional<std::string> Base64Decode(std::string_view text);
// the raw 32 bytes
std::string Sha256(std::string_view bytes);
// throws std::runtime_error when the system's generator fails
std::string RandomBytes(std::size_t count);
// compares in time that depends only on the lengths
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace Scores
