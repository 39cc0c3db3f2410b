// A short account of one JSON value for a log line about a bad file.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine {

// A scalar as written, cut to maxChars; an array or object by its kind and
// size only. It never walks into a value, so a file nested as deep as it
// likes cannot exhaust the stack here, whatever the value holds.
std::string JsonBrief(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace Engine
