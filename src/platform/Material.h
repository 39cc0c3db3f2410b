// How a renderer colours what it draws.
#pragma once

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace Engine {

enum class ShaderKind {
    // colour times texture, no light
    Unlit,
    // colour times texture, lit by the scene's one directional light and an ambient term
    Lit,
};

struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    // none draws the colour alone
    TexturePtr mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    // blended over what is behind it; drawn after the opaque objects, back to front
    bool transparent = false;
    // transparent things usually leave the depth buffer alone
    bool depthWrite = true;
    bool depthTest = true;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
