// Sprites over pictures painted once per process.
//
// Tests build many scenes; painting each picture once and sharing it keeps
// that cheap. The sprites handed out are small records over the shared
// textures, sized in world units.
#pragma once

#include "platform/Math.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace Brascotto::Art {

// the whole texture, `worldHeight` units tall, its origin at `pivot` (0..1 from the bottom-left)
inline Engine::SpritePtr SpriteOf(const Engine::TexturePtr& texture, float worldHeight,
                                  Engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto sprite = Engine::Sprite::Whole(texture, static_cast<float>(texture->height) / worldHeight);
    sprite->pivot = pivot;
    return sprite;
}

// the picture in `slot`, painted by `paint` the first time it is asked for
template <typename F>
const Engine::TexturePtr& Once(Engine::TexturePtr& slot, F&& paint) {
    if (!slot) slot = paint();
    return slot;
}

}  // namespace Brascotto::Art
