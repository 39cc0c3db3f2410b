// Repeatable noise for painted pictures: the same picture on every run and machine.
#pragma once

#include <cstdint>

namespace Brascotto::Art {

// a hash of one lattice point, in [0, 1]
inline float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth value noise in [0, 1] on a grid of `cell` units that repeats every
// `period` cells (0: never). The lattice starts `origin` cells below and left
// of (0, 0), so the pictures' coordinates, negative ones too, fall on positive
// lattice points; a different origin shows another stretch of the same noise.
float Noise(float x, float y, float cell, int seed, int period = 0, float origin = 256);

}  // namespace Brascotto::Art
