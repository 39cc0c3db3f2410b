// One pixel of a picture built up in layers.
#pragma once

#include "platform/Math.h"
#include "scene/art/Shapes.h"

namespace Brascotto::Art {

// Layers put one over the other, straight alpha. A clear pixel keeps the
// colour it was seeded with, so filtering at a picture's rim blends toward
// the rim's own colour rather than black.
struct Layers {
    // the pixel so far
    Engine::Color c;

    explicit Layers(const Engine::Color& seed) : c(seed.r, seed.g, seed.b, 0) {}
    // src over what is there, on `coverage` of the pixel
    void Over(const Engine::Color& src, float coverage) {
        const float a = src.a * coverage;
        if (a <= 0) return;
        const float out = a + c.a * (1 - a);
        const float keep = c.a * (1 - a);
        c = {(src.r * a + c.r * keep) / out, (src.g * a + c.g * keep) / out, (src.b * a + c.b * keep) / out, out};
    }
    // a shape at distance d with an outline `width` wide around it; `aa` is the pixel's width
    void Shape(float d, const Engine::Color& fill, const Engine::Color& line, float width, float aa) {
        Over(line, Cover(d - width, aa));
        Over(fill, Cover(d, aa));
    }
};

}  // namespace Brascotto::Art
