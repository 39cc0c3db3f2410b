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
Engine::TexturePtr Paint(std::string name, int width, int height,
                         const std::function<Engine::Color(float u, float v)>& shade);
Engine::TexturePtr Paint(std::string name, int size, const std::function<Engine::Color(float u, float v)>& shade);

// a to b, t clamped to 0..1
inline Engine::Color Mix(const Engine::Color& a, const Engine::Color& b, float t) {
    return Engine::Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
// brighter or darker, alpha kept
inline Engine::Color Scale(const Engine::Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

}  // namespace Brascotto::Art
