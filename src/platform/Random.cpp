#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/Stash.h"

namespace Engine {
namespace {

// mt19937's output is fixed by the standard; the distributions in <random> are
// not, so the mappings below are written here to give one sequence per seed on
// every platform and standard library.
// the generator's own default seed, until the program seeds it
constexpr std::mt19937::result_type DefaultSeed = 5489u;

std::mt19937& Generator() {
    static std::mt19937 g(DefaultSeed);
    return g;
}

std::uint32_t Draw() { return static_cast<std::uint32_t>(Generator()()); }

}  // namespace

void Random::Park(Stash& stash) { stash.Keep(Generator(), std::mt19937(DefaultSeed)); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // reject the top partial block so every value is equally likely
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t x = 0;
    do x = Draw();
    while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Value() { return static_cast<float>(Draw() * (1.0 / 4294967295.0)); }

float Random::Range(float min, float max) {
    const double v = Draw() * (1.0 / 4294967295.0);
    const double r = min + (static_cast<double>(max) - min) * v;
    // rounding to float may step just past an end
    return std::clamp(static_cast<float>(r), std::min(min, max), std::max(min, max));
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

std::uint32_t Random::SeedFromClock() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                       static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    Seed(seed);
    return seed;
}

}  // namespace Engine
