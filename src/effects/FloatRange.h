// Kestravel::Core::Random::FloatRange: a min/max pair that draws a value between them.
#pragma once

namespace Kestravel::Core::Random {

struct FloatRange {
    float Min = 0;
    float Max = 0;

    // Min when both bounds are equal, without drawing; otherwise a uniform draw
    // in the closed range between the smaller and the larger bound, so a
    // reversed pair works like an ordered one.
    float GetRandomValue() const;
};

}  // namespace Kestravel::Core::Random
