// The one shared random generator.
#pragma once

#include <cstdint>

namespace Engine {

class Stash;

class Random {
public:
    // keeps this state aside for a second scene (Engine::Stash), leaving it fresh
    static void Park(Stash& stash);
    // uniform in [min, max); min when max <= min
    static int Range(int min, int max);
    // uniform in [min, max]
    static float Range(float min, float max);
    // uniform in [0, 1]
    static float Value();
    static void Seed(std::uint32_t seed);
    // seeds from the clock; returns the seed used
    static std::uint32_t SeedFromClock();
};

}  // namespace Engine
