// Pictures generated in code for the scene: streaks, discs, panels, icons.
#pragma once

#include <functional>

#include "platform/Material.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace Brascotto::Art {

// a square texture whose every pixel comes from shade(u, v) with u, v in 0..1 from the bottom-left
Engine::TexturePtr Paint(int size, const std::function<Engine::Color(float u, float v)>& shade, bool linear = true);
Engine::TexturePtr Paint(int width, int height, const std::function<Engine::Color(float u, float v)>& shade,
                         bool linear = true);

// a white streak along the texture's rising diagonal, bright in the middle, fading at both ends
Engine::TexturePtr Streak(int size);
// a soft round dot, white, alpha falling to the rim
Engine::TexturePtr SoftDot(int size);
// a rounded panel with a border: fill inside, edge colour on the rim
Engine::TexturePtr Panel(int width, int height, float radius, const Engine::Color& fill, const Engine::Color& edge,
                         float edgeWidth);

Engine::MaterialPtr Unlit(const Engine::Color& color, Engine::TexturePtr texture = nullptr, bool transparent = false);
Engine::MaterialPtr Lit(const Engine::Color& color, Engine::TexturePtr texture = nullptr);

}  // namespace Brascotto::Art
