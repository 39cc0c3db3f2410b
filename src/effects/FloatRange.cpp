/*
 * Orders the bounds before drawing, so Min 5 with Max 2 draws between 2 and 5.
 */
#include "effects/FloatRange.h"

#include <algorithm>

#include "platform/Random.h"

namespace Kestravel::Core::Random {

float FloatRange::GetRandomValue() const {
    if (Min == Max) return Min;
    return Engine::Random::Range(std::min(Min, Max), std::max(Min, Max));
}

}  // namespace Kestravel::Core::Random
