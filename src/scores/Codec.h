// Scores: the encodings the service speaks: hex, SHA-256, and random bytes
// from the system's generator (base64 is the engine's, platform/Base64.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Scores {

std::string ToHex(std::string_view bytes);
// the raw 32 bytes
std::string Sha256(std::string_view bytes);
// throws std::runtime_error when the system's generator fails
std::string RandomBytes(std::size_t count);
// compares in time that depends only on the lengths
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace Scores
