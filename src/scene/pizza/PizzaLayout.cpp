/*
 * Turns polar offsets from a sector's first edge into its three topping centres.
 */
#include "scene/pizza/PizzaLayout.h"

#include "scene/art/Shapes.h"

namespace Brascotto::PizzaLayout {

std::array<Topping, ToppingsPerSector> ToppingsOf(int sector) {
    const float a0 = StartAngle(sector);
    const bool odd = sector % 2 == 1;
    // 12 and 33 add up to 45, so swapping them mirrors the layout about 22.5 degrees.
    const float inner = 22.5f, outerA = odd ? 33.0f : 12.0f, outerB = odd ? 12.0f : 33.0f;
    const auto at = [&](float r, float a) { return Art::Polar(r, a0 + a); };
    return {{{at(0.72f, inner), 0.20f, 0}, {at(1.28f, outerA), 0.20f, 1}, {at(1.24f, outerB), 0.16f, 0}}};
}

}  // namespace Brascotto::PizzaLayout
