// The materials the scene's art is drawn with.
#pragma once

#include <string>

#include "platform/Material.h"
#include "platform/Texture.h"

namespace Brascotto::Art {

// colour times texture, no light; a transparent one blends and leaves the depth buffer alone
Engine::MaterialPtr Unlit(const Engine::Color& color, Engine::TexturePtr texture = nullptr, bool transparent = false,
                          std::string name = {});
// colour times texture, lit by the scene's light
Engine::MaterialPtr Lit(const Engine::Color& color, Engine::TexturePtr texture = nullptr, std::string name = {});

}  // namespace Brascotto::Art
