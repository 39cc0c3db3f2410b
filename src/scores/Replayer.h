// Scores::Replayer: plays a recorded game back in a separate process of the
// game itself and reads the summary it prints.
//
// The game keeps process-wide state, so a replay never runs in the service's
// own process. The child is started without a shell, with fixed arguments
//   <program> --headless --replay <file> --summary --data-dir <folder>
// where the file and the folder live in a private temporary folder (mode 0700)
// made for this replay alone and removed after it. It runs under a CPU-time
// limit (setrlimit; SIGXCPU, then SIGKILL a second later), a wall-clock limit
// (its process group is killed), bounds on its output and on the files it
// writes, in its own process group, with an environment of our choosing
// (HOME and TMPDIR its private folder, the picture cache Config::cacheFolder).
//
// At most `inFlight` replays run at once; a request beyond that waits up to
// `queueWait` for a slot and is then answered BUSY.
#pragma once

#include <chrono>
#include <cstddef>
#include <semaphore>
#include <string>

#include <nlohmann/json.hpp>

namespace Scores {

struct ReplayOutcome {
    enum class KIND {
        // the game replayed; summary holds its figures
        VERIFIED,
        // the game refused the recording (malformed, from another version...)
        BAD_RECORDING,
        // the replay ran out of its CPU or wall-clock budget
        OVER_BUDGET,
        // no slot came free in time
        BUSY,
        // the replay could not be run or gave no summary (the service's fault)
        FAILED,
    };
    KIND kind = KIND::FAILED;
    nlohmann::json summary;
    // for the client: why a recording was refused
    std::string reason;
    // for the log only: what went wrong, in detail
    std::string detail;
};

class Replayer {
public:
    struct Config {
        std::string program;
        double cpuSeconds = 60;
        double wallSeconds = 120;
        std::size_t inFlight = 4;
        std::chrono::milliseconds queueWait{2000};
        // where the private folders are made; empty: $TMPDIR or /tmp
        std::string tempRoot;
        // The game's cache of painted pictures, shared by every replay (the game
        // checks what it reads there, and nothing in a recording reaches a
        // picture); empty: each replay paints its own afresh, which costs it
        // about as much CPU again as the replay itself.
        std::string cacheFolder;
    };

    // the exit codes with which the game refuses a recording: not a sound
    // recording; a recording of another format or rules version
    static constexpr int REFUSED_EXIT_CODE = 3;
    static constexpr int OTHER_VERSION_EXIT_CODE = 4;

    explicit Replayer(Config config);

    ReplayOutcome Run(const std::string& recording);

    const Config& config() const { return _config; }

private:
    ReplayOutcome RunIn(const std::string& folder, const std::string& recording);

    Config _config;
    std::counting_semaphore<1024> _slots;
};

}  // namespace Scores
