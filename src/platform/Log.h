// Log lines. There are no levels: a line is a line.
//
// Lines go to stderr and to every installed sink (tests install one to read
// what the game reported).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Log {

void Line(std::string_view text);

// Receives each line after it was written. Only one sink at a time; pass
// nullptr to remove it.
void SetSink(std::function<void(std::string_view)> sink);
// Stops writing to stderr (the sink still gets every line).
void SetQuiet(bool quiet);

}  // namespace Engine::Log
