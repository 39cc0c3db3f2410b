/*
 * Paints the top bar's small pictures and the red flash, and hands them out as sprites. The
 * painters written out here map u and v to -1..1 around the picture's middle, where a length minus
 * a radius is negative inside a disc, and later layers cover earlier ones. The public functions
 * keep their textures in statics, so sprites of different sizes share one painting.
 */
#include "scene/playing/HudArt.h"

#include <cmath>

#include "scene/art/Canvas.h"
#include "scene/art/Layers.h"
#include "scene/art/Pictures.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"
#include "scene/playing/Ink.h"
#include "scene/playing/PizzaTop.h"

namespace Brascotto::PlayingScreenArt {
namespace {

using Art::Circle;
using Art::Cover;
using Art::Layers;
using Art::Mix;
using Art::Once;
using Art::Polar;
using Art::Segment;
using Art::Smooth;
using Art::SpriteOf;
using Art::Turn;
using Engine::Color;
using Engine::Vector2;

Engine::TexturePtr PaintLifeIcon() {
    constexpr int Size = 96;
    constexpr float aa = 2.0f / Size;
    return Art::Paint("LifeIcon", Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const float d = glm::length(p) - 0.84f;
        Layers k(Ink);
        k.Over({0, 0, 0, 0.35f}, Cover(glm::length(p - Vector2(0.05f, -0.07f)) - 0.9f, 0.1f));
        // Dividing by 0.84 brings the disc's edge to length 1 in the coordinates PizzaTop gets.
        k.Shape(d, PizzaTop(Turn(p, 10) / 0.84f), Ink, 0.07f, aa);
        return k.c;
    });
}

// The disc has the same 0.84 radius as the life icon's, so at equal sizes the slot matches the
// pizza it replaces.
Engine::TexturePtr PaintLifeSlot() {
    constexpr int Size = 96;
    constexpr float aa = 2.0f / Size;
    return Art::Paint("LifeSlot", Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const float d = glm::length(p) - 0.84f;
        Layers k({1, 1, 1, 0});
        k.Over({0, 0, 0, 0.32f}, Cover(d, aa));
        // abs turns the disc into a ring 0.06 wide around radius 0.80, from 0.77 to 0.83, just
        // inside the rim.
        k.Over({1, 0.9f, 0.8f, 0.3f}, Cover(std::abs(d + 0.04f) - 0.03f, aa));
        return k.c;
    });
}

Engine::TexturePtr PaintClockFace() {
    constexpr int Size = 128;
    constexpr float aa = 2.0f / Size;
    return Art::Paint("ClockFace", Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const float r = glm::length(p);
        const Color navy{0.08f, 0.18f, 0.32f}, cyan{0.25f, 0.80f, 0.96f};
        Layers k(navy);
        k.Shape(r - 0.9f, cyan, navy, 0.06f, aa);
        k.Shape(r - 0.72f, Mix({1, 1, 1}, {0.84f, 0.94f, 1.0f}, r / 0.72f), navy, 0.03f, aa);
        // Marks start at twelve o'clock, 90 degrees; i = 0, 3, 6 and 9 get the longer, thicker
        // ones. Even those end at 0.64 + 0.045 = 0.685, inside the dial's 0.72.
        for (int i = 0; i < 12; ++i) {
            const Vector2 dir = Polar(1, static_cast<float>(i) * 30 + 90);
            const bool big = i % 3 == 0;
            k.Over(navy, Cover(Segment(p, dir * (big ? 0.5f : 0.56f), dir * 0.64f) - (big ? 0.045f : 0.025f), aa));
        }
        // the short hand stays at ten
        k.Over(navy, Cover(Segment(p, {0, 0}, Polar(0.36f, 150)) - 0.05f, aa));
        return k.c;
    });
}

// The hub sits at the picture's middle, so turning the sprite about its origin swings the hand
// round it. Drawn at the face's size, the tip at 0.6 + 0.035 = 0.635 stays on the dial.
Engine::TexturePtr PaintClockHand() {
    constexpr int Size = 128;
    constexpr float aa = 2.0f / Size;
    return Art::Paint("ClockHand", Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const Color navy{0.08f, 0.18f, 0.32f};
        Layers k(navy);
        k.Over(navy, Cover(Segment(p, {0, -0.12f}, {0, 0.6f}) - 0.035f, aa));
        k.Shape(Circle(p, {0, 0}, 0.08f), {0.92f, 0.22f, 0.15f}, navy, 0.03f, aa);
        return k.c;
    });
}

Engine::TexturePtr PaintVignette() {
    return Art::Paint("Flash", 64, [](float u, float v) {
        const float x = std::abs(u * 2 - 1), y = std::abs(v * 2 - 1);
        // Fourth powers give a squarish frame where a plain length would give a round one. The
        // middle of an edge has r = 1 and a corner 1.19, so the whole border reaches full
        // strength.
        const float r = std::pow(std::pow(x, 4.0f) + std::pow(y, 4.0f), 0.25f);
        // The colour is constant and alpha alone varies: 0.15 up to r = 0.45, rising to 0.8 at r =
        // 1.
        return Color(1, 0.12f, 0.06f, 0.15f + 0.65f * Smooth(0.45f, 1.0f, r));
    });
}

}  // namespace

Engine::SpritePtr LifeIcon(float size) {
    static Engine::TexturePtr t;
    return SpriteOf(Once(t, PaintLifeIcon), size);
}

Engine::SpritePtr LifeSlot(float size) {
    static Engine::TexturePtr t;
    return SpriteOf(Once(t, PaintLifeSlot), size);
}

Engine::SpritePtr ClockFace(float size) {
    static Engine::TexturePtr t;
    return SpriteOf(Once(t, PaintClockFace), size);
}

Engine::SpritePtr ClockHand(float size) {
    static Engine::TexturePtr t;
    return SpriteOf(Once(t, PaintClockHand), size);
}

Engine::SpritePtr Pill(float height) {
    static Engine::TexturePtr t;
    constexpr int W = 224, H = 80;
    Once(t, [] {
        auto pill = Art::Panel(W, H, H / 2.0f - 1, {0.10f, 0.05f, 0.04f, 0.62f}, {1, 0.9f, 0.8f, 0.22f}, 3);
        pill->name = "Pill";
        return pill;
    });
    return SpriteOf(t, height);
}

Engine::SpritePtr FlashVignette() {
    static Engine::TexturePtr t;
    auto sprite = SpriteOf(Once(t, PaintVignette), 1);
    // Stretched over the whole view it is by far the largest thing drawn, and
    // sampling its texture at every pixel made each flash cost as much as the
    // rest of the play. It is smooth, so its colours at the corners of a grid
    // draw it: 32 cells a side stay within 2/255 of its alpha filtered.
    sprite->gradientCells = 32;
    return sprite;
}

}  // namespace Brascotto::PlayingScreenArt
