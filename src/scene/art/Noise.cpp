/*
 * Blends the hashed values at a lattice cell's four corners, easing the weights so the slope has
 * no crease where cells meet.
 */
#include "scene/art/Noise.h"

#include <cmath>

namespace Brascotto::Art {

float Noise(float x, float y, float cell, int seed, int period, float origin) {
    const float gx = x / cell + origin, gy = y / cell + origin;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const float fx = gx - static_cast<float>(ix), fy = gy - static_cast<float>(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The remainder keeps a negative index negative, hence the positive origin; with period 4,
    // indices 259 and 260 become 3 and 0.
    const auto at = [&](int i, int j) { return period > 0 ? Hash(i % period, j % period, seed) : Hash(i, j, seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

}  // namespace Brascotto::Art
