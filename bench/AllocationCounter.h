// Counts heap allocations made by this process, to show that per-frame work allocates nothing.
#pragma once

#include <cstdint>

namespace Bench {
// allocations since the program started
std::uint64_t Allocations();
}  // namespace Bench
