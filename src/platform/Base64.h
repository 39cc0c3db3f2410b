// Base64 (RFC 4648, the standard alphabet, padded), for binary data inside
// JSON: the recordings a games client sends to the scores service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Base64 {

std::string Encode(std::string_view bytes);
// none for anything but canonical padded base64 (whitespace included)
std::optional<std::string> Decode(std::string_view text);

}  // namespace Engine::Base64
