// The program's command-line options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    // the longest --seconds: a year of game time
    static constexpr double MAX_SECONDS = 365.0 * 24 * 60 * 60;

    bool headless = false;
    // quit after this many seconds of frames, in (0, MAX_SECONDS]; none runs until quit
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    // never empty when given: empty is the user's own data folder
    std::string dataDir;
    std::string screenshot;
    // window: the number of frames drawn so far, kept in this file; empty for none
    std::string frameFile;
    // the window's size; headless, the screen's
    int width = 1280;
    int height = 720;
    // the screen's dots per inch, as a phone's would be (96 is one CSS pixel a pixel);
    // none takes the window system's (headless: 96)
    std::optional<float> dpi;
    bool fullscreen = false;
    // lower-case code of one of the nine languages overriding the system's ("en", "zh", ...); empty keeps the system's
    std::string lang;
    // report a phone platform and read touches instead of the mouse
    bool touch = false;
    // window: an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    bool gles = false;
    // draw the rendering benchmark scene and print frame timings at the end
    bool bench = false;
    // the engine's demo scene instead of the game
    bool demo = false;
    // the framework showcase instead of the game
    bool showcase = false;
    // the built-in player plays through the real input path (the mouse, or a finger with touch)
    bool autoplay = false;
    // one line of JSON on standard output when quitting
    bool summary = false;
    // the game keeps this many pizzas in the air and loses no lives (a measuring mode), in
    // [Crowd::MIN, Crowd::MAX]; 0 is the game itself
    int crowd = 0;
    // timed input replayed frame by frame (see InputScript); empty for none
    std::string inputScript;
    // window: a PNG of every screen the main flow shows, into this folder; empty for none
    std::string screens;
    // a recorded session to play again instead of playing (see Recording); empty for none
    std::string replay;
    // the session's recording, written here when the program quits; empty for none
    std::string record;
};

// exit codes of --replay besides 0 and 2 (see docs/recordings.md)
constexpr int EXIT_RECORDING_REFUSED = 3;
constexpr int EXIT_RECORDING_OTHER_VERSION = 4;

// Parses argv. Returns an exit code when the program should stop at once
// (0 after --help, 2 after a bad option or value, with the message printed).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
