// 2-D pictures placed in the world.
#pragma once

#include <memory>

#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace Engine {

struct Sprite {
    TexturePtr texture;
    // the part of the texture shown, in pixels from the bottom-left
    float x = 0, y = 0, width = 0, height = 0;
    // where the object's origin sits in the picture, 0..1 from the bottom-left
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // size in world units at scale 1
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // a sprite showing the whole texture
    static std::shared_ptr<Sprite> Whole(TexturePtr texture, float pixelsPerUnit = 100);
};

using SpritePtr = std::shared_ptr<Sprite>;

class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    // multiplies the sprite's pixels and the material's colour
    Color color = Color::White();
    bool flipX = false, flipY = false;

    Bounds bounds() const override;
};

}  // namespace Engine
