// Plain pictures the scene's effects and panels draw with.
#pragma once

#include "platform/Math.h"
#include "platform/Texture.h"

namespace Brascotto::Art {

// a white streak along the texture's rising diagonal, bright in the middle, fading at both ends
Engine::TexturePtr Streak(int size);
// a soft round dot, white, alpha falling to the rim
Engine::TexturePtr SoftDot(int size);
// a rounded panel with a border: fill inside, edge colour on the rim
Engine::TexturePtr Panel(int width, int height, float radius, const Engine::Color& fill, const Engine::Color& edge,
                         float edgeWidth);

}  // namespace Brascotto::Art
