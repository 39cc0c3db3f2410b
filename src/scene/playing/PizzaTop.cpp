/*
 * Gives the colour of a pizza seen from above at a point of the unit disc. The tests run from the
 * rim inward and from the top layer down, and the first match returns: crust, sauce, pepperoni,
 * leaf, then cheese. Callers scale their own radius to 1 and draw the outline themselves.
 */
#include "scene/playing/PizzaTop.h"

#include <algorithm>
#include <cmath>

#include "scene/art/Canvas.h"
#include "scene/art/Noise.h"
#include "scene/art/Shapes.h"

namespace Brascotto::PlayingScreenArt {

using Art::Ellipse;
using Art::Hash;
using Art::Mix;
using Art::Noise;
using Art::Polar;
using Art::Scale;
using Art::Turn;
using Engine::Color;
using Engine::Vector2;

Color PizzaTop(Vector2 q) {
    const float r = glm::length(q);
    if (r > 0.86f) {
        const float t = (r - 0.86f) / 0.14f;
        Color crust = Mix({0.93f, 0.68f, 0.33f}, {0.70f, 0.42f, 0.17f}, t * t);
        if (Noise(q.x, q.y, 0.05f, 3) > 0.8f) crust = Scale(crust, 0.78f);
        return crust;
    }
    if (r > 0.80f) return Mix({0.82f, 0.18f, 0.08f}, {0.66f, 0.10f, 0.05f}, Noise(q.x, q.y, 0.04f, 5));
    float angle = std::atan2(q.y, q.x) * Engine::Math::Rad2Deg;
    if (angle < 0) angle += 360;
    // A tiny negative angle can round to exactly 360 after the shift, which would give an eighth
    // of 8; the limit keeps it at 7.
    const int eighth = std::min(static_cast<int>(angle / 45), 7);
    const float middle = static_cast<float>(eighth) * 45 + 22.5f;
    const Vector2 pepperoni = Polar(0.55f, middle);
    const float dp = glm::length(q - pepperoni);
    if (dp < 0.15f) {
        if (dp > 0.125f) return {0.52f, 0.08f, 0.05f};
        return Hash(static_cast<int>(q.x * 60), static_cast<int>(q.y * 60), 7) > 0.9f ? Color{0.93f, 0.58f, 0.48f}
                                                                                      : Color{0.78f, 0.16f, 0.10f};
    }
    if (eighth % 2 == 0) {
        // Moves the point into the leaf's own frame, its long axis pointing outward.
        const Vector2 leaf = Turn(q - Polar(0.27f, middle), -middle);
        const float dl = Ellipse(leaf, {0, 0}, {0.10f, 0.05f});
        if (dl < 0) return std::abs(leaf.y) < 0.008f ? Color{0.40f, 0.70f, 0.32f} : Color{0.16f, 0.50f, 0.15f};
    }
    const float blotch = Noise(q.x, q.y, 0.16f, 11);
    Color cheese = Mix({1.0f, 0.93f, 0.66f}, {0.97f, 0.80f, 0.42f}, blotch * 1.2f - 0.1f);
    if (Noise(q.x, q.y, 0.07f, 13) > 0.82f) cheese = Mix(cheese, {0.86f, 0.30f, 0.12f}, 0.55f);
    // soft shade around the pepperoni
    if (dp < 0.2f) cheese = Scale(cheese, 0.86f + 0.14f * (dp - 0.15f) / 0.05f);
    return cheese;
}

}  // namespace Brascotto::PlayingScreenArt
