// Holds the window's frames to the target frame rate (Time::TargetFrameRate):
// each frame waits until one period has passed since the one before it began,
// the deadlines following each other so rounding does not drift.
#pragma once

#include <cstdint>

namespace Engine {

class FramePacer {
public:
    // At the end of the frame that began at frameStart (performance-counter
    // ticks). displayRefresh: the display's rate in Hz when the driver already
    // waits for it on swap (vsync), 0 when it does not.
    void Pace(std::uint64_t frameStart, int displayRefresh);

private:
    // returns at the deadline (performance-counter ticks), having slept all but the last moments
    static void SleepUntil(std::uint64_t deadline);

    // when the frame under way should end; 0 when no series of deadlines runs
    std::uint64_t _deadline = 0;
};

}  // namespace Engine
