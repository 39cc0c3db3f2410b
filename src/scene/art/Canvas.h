// Pictures painted pixel by pixel into textures, and the colour arithmetic painters share.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace Brascotto::Art {

// A texture whose every pixel comes from shade(u, v), sampled at the pixel's
// middle, u and v running 0..1 from the bottom-left; filtered linearly, not repeating.
// Large pictures are painted on several threads at once: shade reads its
// arguments and writes nothing.
//
// The pixels are kept in Engine::TextureCache under the painting code's hash,
// the name, the variant and the size, and taken from there when present: the
// name and the variant must tell apart every picture shade can paint, so a
// painter whose shade depends on its arguments passes them as the variant.
Engine::TexturePtr Paint(std::string name, const std::string& variant, int width, int height,
                         const std::function<Engine::Color(float u, float v)>& shade);
Engine::TexturePtr Paint(std::string name, int width, int height,
                         const std::function<Engine::Color(float u, float v)>& shade);
Engine::TexturePtr Paint(std::string name, int size, const std::function<Engine::Color(float u, float v)>& shade);

// a painter's arguments as a variant: each value exactly, floats by their bits
class Variant {
public:
    Variant& operator<<(int v) { return Add(static_cast<long long>(v)); }
    Variant& operator<<(float v);
    Variant& operator<<(const Engine::Color& c) { return *this << c.r << c.g << c.b << c.a; }
    Variant& operator<<(const Engine::Vector2& p) { return *this << p.x << p.y; }
    operator std::string() const { return _text; }

private:
    Variant& Add(long long v);
    std::string _text;
};

// a to b, t clamped to 0..1
inline Engine::Color Mix(const Engine::Color& a, const Engine::Color& b, float t) {
    return Engine::Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
// brighter or darker, alpha kept
inline Engine::Color Scale(const Engine::Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

}  // namespace Brascotto::Art
