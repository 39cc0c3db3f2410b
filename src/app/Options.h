// The program's command-line options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    // quit after this many seconds of frames; none runs until quit
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// Parses argv. Returns an exit code when the program should stop at once
// (0 after --help, 2 after a bad option or value, with the message printed).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
