/*
 * Paints small pictures by handing Art::Paint a shade function that turns each pixel's position
 * into a distance and the distance into alpha through Smooth.
 */
#include "scene/art/Pictures.h"

#include <cmath>

#include "scene/art/Canvas.h"
#include "scene/art/Shapes.h"

namespace Brascotto::Art {

Engine::TexturePtr Streak(int size) {
    return Paint("Streak", size, [](float u, float v) {
        // distance from the rising diagonal, and position along it
        const float across = std::abs(u - v) * 0.7071f;
        const float along = (u + v) * 0.5f;
        const float taper = std::sin(along * 3.14159f);
        // The small constant keeps the ramp from having no width at the ends, where taper is zero
        // and Smooth would divide by zero.
        const float width = 0.05f * taper + 0.002f;
        const float a = (1.0f - Smooth(0.0f, width, across)) * taper;
        return Engine::Color(1, 1, 1, a);
    });
}

Engine::TexturePtr SoftDot(int size) {
    return Paint("SoftDot", size, [](float u, float v) {
        // Doubled so r is 1 at the middle of each side; the corners lie beyond that and stay
        // clear.
        const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        return Engine::Color(1, 1, 1, 1.0f - Smooth(0.55f, 1.0f, r));
    });
}

Engine::TexturePtr Panel(int width, int height, float radius, const Engine::Color& fill, const Engine::Color& edge,
                         float edgeWidth) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Everything shade captures besides the size goes into the variant, so two panels of different
    // looks keep separate pixels.
    return Paint("Panel", Variant() << radius << fill << edge << edgeWidth, width, height, [=](float u, float v) {
        // in pixels
        const Engine::Vector2 half(w / 2, h / 2);
        const float outside = RoundedBox({u * w, v * h}, half, half, radius);
        const float alpha = 1.0f - Smooth(-1.0f, 0.5f, outside);
        // With edgeWidth 3 the fill ends at -4 and the edge colour is full from -3 outward.
        const float rim = Smooth(-edgeWidth - 1.0f, -edgeWidth, outside);
        Engine::Color c = Engine::Color::Lerp(fill, edge, rim);
        c.a *= alpha;
        return c;
    });
}

}  // namespace Brascotto::Art
