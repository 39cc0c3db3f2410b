/*
 * Builds sprites that show a whole texture and computes a sprite's world box from its size, pivot
 * and flips.
 */
#include "platform/SpriteRenderer.h"

#include "platform/GameObject.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Whole(TexturePtr texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->width = static_cast<float>(texture->width);
        s->height = static_cast<float>(texture->height);
    }
    // Moved only after the size was read, because the move leaves the parameter null.
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform().position(), Vector3(0));
    const Vector2 size = sprite->worldSize();
    // the picture runs from -pivot to 1 - pivot of its size; a flip mirrors that about the origin
    float x0 = -sprite->pivot.x * size.x, x1 = (1 - sprite->pivot.x) * size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = (1 - sprite->pivot.y) * size.y;
    // With a width of 4 and a pivot of 0.25, x runs from -1 to 3; flipped, it runs from -3 to 1.
    // Swapping the ends while negating them keeps x0 the smaller one.
    if (flipX) {
        const float left = x0;
        x0 = -x1;
        x1 = -left;
    }
    if (flipY) {
        const float bottom = y0;
        y0 = -y1;
        y1 = -bottom;
    }
    Bounds local;
    local.SetMinMax({x0, y0, 0}, {x1, y1, 0});
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace Engine
