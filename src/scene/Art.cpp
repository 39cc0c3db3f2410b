/*
 * Paints textures pixel by pixel and wraps them in materials. Paint calls a shade function for
 * each pixel, and the streak, dot and panel are such functions, using Smooth to turn a distance
 * into a soft edge. Unlit and Lit then take a texture, or none, into a new material.
 */
#include "scene/Art.h"

#include <algorithm>
#include <cmath>

namespace Brascotto::Art {
namespace {
// An S-curve from 0 at e0 to 1 at e1, flat at both ends: a quarter of the way gives about 0.156.
// The two edges must differ, or the division is by zero.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

Engine::TexturePtr Paint(int width, int height, const std::function<Engine::Color(float, float)>& shade, bool linear) {
    auto t = std::make_shared<Engine::Texture>();
    t->width = width;
    t->height = height;
    t->linearFilter = linear;
    t->rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Samples at pixel centres: a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, shade((x + 0.5f) / width, (y + 0.5f) / height));
    return t;
}

Engine::TexturePtr Paint(int size, const std::function<Engine::Color(float, float)>& shade, bool linear) {
    return Paint(size, size, shade, linear);
}

Engine::TexturePtr Streak(int size) {
    auto t = Paint(size, [](float u, float v) {
        // distance from the rising diagonal, and position along it
        const float across = std::abs(u - v) * 0.7071f;
        const float along = (u + v) * 0.5f;
        const float taper = std::sin(along * 3.14159f);
        // The 0.002 keeps the width above zero at the ends, where taper vanishes and Smooth would
        // divide by zero.
        const float width = 0.05f * taper + 0.002f;
        const float a = (1.0f - Smooth(0.0f, width, across)) * taper;
        return Engine::Color(1, 1, 1, a);
    });
    t->name = "Streak";
    return t;
}

Engine::TexturePtr SoftDot(int size) {
    auto t = Paint(size, [](float u, float v) {
        // Scaled so that r is 1 at the middle of each side; the corners lie beyond that and stay
        // clear.
        const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        return Engine::Color(1, 1, 1, 1.0f - Smooth(0.55f, 1.0f, r));
    });
    t->name = "SoftDot";
    return t;
}

Engine::TexturePtr Panel(int width, int height, float radius, const Engine::Color& fill, const Engine::Color& edge,
                         float edgeWidth) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto t = Paint(width, height, [=](float u, float v) {
        // signed distance to a rounded rectangle, in pixels
        const float px = std::abs(u * w - w / 2) - (w / 2 - radius);
        const float py = std::abs(v * h - h / 2) - (h / 2 - radius);
        // Negative inside. At the centre of a 100 by 50 panel with radius 10, px is -40 and py
        // -15, so this gives -25, the distance to the nearest side.
        const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - radius;
        const float alpha = 1.0f - Smooth(-1.0f, 0.5f, outside);
        // With an edgeWidth of 4, the fill turns into the edge colour between 5 and 4 pixels
        // inside the outline.
        const float rim = Smooth(-edgeWidth - 1.0f, -edgeWidth, outside);
        Engine::Color c = Engine::Color::Lerp(fill, edge, rim);
        c.a *= alpha;
        return c;
    });
    t->name = "Panel";
    return t;
}

Engine::MaterialPtr Unlit(const Engine::Color& color, Engine::TexturePtr texture, bool transparent) {
    auto m = std::make_shared<Engine::Material>();
    m->shader = Engine::ShaderKind::Unlit;
    m->color = color;
    m->mainTexture = std::move(texture);
    m->transparent = transparent;
    // A see-through surface leaves depth unwritten, so it does not hide what is drawn behind it
    // later.
    m->depthWrite = !transparent;
    return m;
}

Engine::MaterialPtr Lit(const Engine::Color& color, Engine::TexturePtr texture) {
    auto m = std::make_shared<Engine::Material>();
    m->shader = Engine::ShaderKind::Lit;
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
}

}  // namespace Brascotto::Art
