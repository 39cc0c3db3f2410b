#include "platform/window/FramePacer.h"

#include <SDL.h>

#include <cerrno>
#include <ctime>

#include "platform/Time.h"

namespace Engine {

void FramePacer::Pace(std::uint64_t frameStart, int displayRefresh) {
#ifdef __EMSCRIPTEN__
    // the browser calls each frame at its display's pace; waiting here would stall the page
    (void)frameStart;
    (void)displayRefresh;
    return;
#endif
    const int fps = Time::TargetFrameRate();
    // vsync already holds frames to the display's rate; waiting on top of it would miss refreshes
    const bool displayPaces = displayRefresh > 0 && fps >= displayRefresh - 1;
    if (fps <= 0 || displayPaces) {
        _deadline = 0;
        return;
    }
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / static_cast<std::uint64_t>(fps);
    // deadlines follow each other so rounding does not drift; a late frame starts a new series
    const std::uint64_t now = SDL_GetPerformanceCounter();
    _deadline = _deadline && _deadline + period > now ? _deadline + period : frameStart + period;
    if (_deadline <= now) return;
    SleepUntil(_deadline);
}

// Sleeps to within MaxSpin of the deadline, then spins the rest: a sleep may
// wake late by the scheduler's slack, a spin costs a core for as long as it runs.
void FramePacer::SleepUntil(std::uint64_t deadline) {
    constexpr double MaxSpin = 0.0002;
    // read again: a thread preempted since its caller looked may wake past the deadline
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    const double wait =
        static_cast<double>(deadline - now) / static_cast<double>(SDL_GetPerformanceFrequency()) - MaxSpin;
    if (wait > 0) {
#if defined(__linux__)
        // to an absolute time, so being preempted between reading the clock and sleeping costs nothing
        timespec until{};
        clock_gettime(CLOCK_MONOTONIC, &until);
        const auto nanos = static_cast<long long>(until.tv_nsec) + static_cast<long long>(wait * 1e9);
        until.tv_sec += static_cast<time_t>(nanos / 1000000000);
        until.tv_nsec = static_cast<long>(nanos % 1000000000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
#else
        // whole milliseconds, rounded down, so the sleep never passes the deadline
        SDL_Delay(static_cast<Uint32>(wait * 1000.0));
#endif
    }
    while (SDL_GetPerformanceCounter() < deadline) {}
}

}  // namespace Engine
