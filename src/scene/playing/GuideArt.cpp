#include "scene/playing/GuideArt.h"

#include <cmath>

#include "scene/art/Canvas.h"
#include "scene/art/Layers.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"

namespace Brascotto::PlayingScreenArt {
namespace {

using Art::Circle;
using Art::Cover;
using Art::Layers;
using Art::Once;
using Art::Segment;
using Art::Smooth;
using Engine::Color;
using Engine::Vector2;

// the fingertip's touch point, in the picture's 0..1 square
constexpr Vector2 Tip{0.3f, 0.72f};

Engine::TexturePtr PaintFinger() {
    constexpr int Size = 128;
    constexpr float aa = 1.5f / Size;
    return Art::Paint("GhostFinger", Size, [](float u, float v) {
        const Vector2 p(u, v);
        const Color skin{1, 0.97f, 0.93f, 0.92f};
        const Color outline{0.2f, 0.12f, 0.08f, 0.85f};
        Layers k(skin);
        // the ring the touch leaves
        const float ring = std::abs(Circle(p, Tip, 0.2f)) - 0.022f;
        k.Over({1, 1, 1, 0.75f}, Cover(ring, aa));
        // the hand below: a rounded fist with its knuckles, the finger pointing out of it
        const float fist =
            std::min(Art::RoundedBox(p, {0.7f, 0.2f}, {0.17f, 0.14f}, 0.08f), Circle(p, {0.62f, 0.33f}, 0.085f));
        const float finger = Segment(p, {0.6f, 0.3f}, Tip + Vector2(0.02f, -0.02f)) - 0.095f;
        const float hand = std::min(fist, finger);
        // a soft shadow under it, off to the lower right
        k.Over({0, 0, 0, 0.3f}, Cover(std::min(Art::RoundedBox(p, {0.73f, 0.17f}, {0.17f, 0.14f}, 0.08f),
                                               Segment(p, {0.63f, 0.27f}, Tip + Vector2(0.05f, -0.05f)) - 0.095f),
                                      0.05f));
        k.Shape(hand, skin, outline, 0.025f, aa);
        // the knuckles' creases
        for (float kx : {0.62f, 0.74f})
            k.Over(outline, 0.6f * Cover(Segment(p, {kx, 0.24f}, {kx + 0.02f, 0.32f}) - 0.008f, aa));
        // the nail near the tip
        const float nail = Circle(p, Tip + Vector2(0.035f, -0.005f), 0.04f);
        k.Over({0.98f, 0.8f, 0.78f, 0.9f}, Cover(nail, aa));
        return k.c;
    });
}

Engine::TexturePtr PaintLine() {
    constexpr int Width = 512, Height = 16;
    return Art::Paint("GuideLine", Width, Height, [](float u, float v) {
        // eleven dashes, rounded off across the line
        const float dash = std::abs(std::fmod(u * 11, 1.0f) - 0.5f);
        const float across = std::abs(v - 0.5f) * 2;
        const float a = (1 - Smooth(0.28f, 0.34f, dash)) * (1 - Smooth(0.55f, 1.0f, across));
        return Color(1, 1, 1, a);
    });
}

}  // namespace

Engine::SpritePtr GhostFinger(float height) {
    static Engine::TexturePtr painted;
    return Art::SpriteOf(Once(painted, PaintFinger), height, Tip);
}

Engine::SpritePtr GuideLine(float length) {
    static Engine::TexturePtr painted;
    return Engine::Sprite::Whole(Once(painted, PaintLine), 512.0f / length);
}

}  // namespace Brascotto::PlayingScreenArt
