/*
 * Paints the chef and his speech bubbles pixel by pixel and wraps the paintings as sprites. Shapes
 * are signed distances, negative inside: min joins two, max keeps their overlap, and subtracting a
 * number widens one. Layers go down back to front, so the order of the drawing calls decides what
 * covers what. A bubble asks FrameOf for its bounds twice, to map pixels to body units and to
 * place the sprite's origin, and both must get the same arguments.
 */
#include "scene/playing/ChefArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/art/Canvas.h"
#include "scene/art/Layers.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"
#include "scene/playing/Ink.h"

namespace Brascotto::PlayingScreenArt {
namespace {

using Art::Circle;
using Art::Cover;
using Art::Ellipse;
using Art::Layers;
using Art::Mix;
using Art::Once;
using Art::RoundedBox;
using Art::Segment;
using Art::Smooth;
using Art::SpriteOf;
using Art::Triangle;
using Art::Turn;
using Engine::Color;
using Engine::Vector2;

// The picture is 1 wide and 1.2 high, the ratio of 300 to 360 pixels, so circles stay round;
// change H and the pixel size together.
Engine::TexturePtr PaintChef() {
    constexpr float H = 1.2f;
    constexpr float aa = 1.0f / 300.0f;
    constexpr float line = 0.012f;
    return Art::Paint("Chef", 300, 360, [](float u, float v) {
        const Vector2 p(u, v * H);
        Layers k(Ink);
        const Color white{0.98f, 0.98f, 0.97f}, cloth{0.80f, 0.83f, 0.88f};
        const Color skin{0.99f, 0.81f, 0.66f}, skinShade{0.90f, 0.64f, 0.50f};
        const Color hair{0.30f, 0.17f, 0.08f};

        // the jacket, double-breasted
        const float jacket = RoundedBox(p, {0.5f, 0.1f}, {0.44f, 0.25f}, 0.2f);
        k.Shape(jacket, Mix(white, cloth, Smooth(0.12f, 0.45f, std::abs(p.x - 0.5f))), Ink, line, aa);
        if (jacket < 0) {
            k.Over(cloth, Cover(Segment(p, {0.5f, 0.33f}, {0.5f, -0.1f}) - 0.004f, aa));
            for (float bx : {0.40f, 0.60f})
                for (float by : {0.20f, 0.08f})
                    k.Shape(Circle(p, {bx, by}, 0.018f), {0.55f, 0.58f, 0.64f}, Ink, 0.006f, aa);
        }
        // neck and neckerchief
        k.Shape(RoundedBox(p, {0.5f, 0.37f}, {0.085f, 0.07f}, 0.03f), skinShade, Ink, line, aa);
        k.Shape(Triangle(p, {0.37f, 0.355f}, {0.63f, 0.355f}, {0.5f, 0.2f}), {0.86f, 0.16f, 0.12f}, Ink, line, aa);
        k.Shape(Circle(p, {0.5f, 0.34f}, 0.038f), {0.74f, 0.11f, 0.09f}, Ink, line * 0.7f, aa);
        // ears, then the head
        for (float s : {-1.0f, 1.0f}) {
            const Vector2 ear(0.5f + s * 0.222f, 0.565f);
            k.Shape(Circle(p, ear, 0.048f), skin, Ink, line, aa);
            k.Over(skinShade, Cover(Circle(p, ear + Vector2(s * 0.01f, 0), 0.022f), aa));
        }
        const float head = Ellipse(p, {0.5f, 0.565f}, {0.215f, 0.235f});
        const float shade = Smooth(-0.05f, 0.3f, (p.x - 0.5f) * 0.6f - (p.y - 0.6f) * 0.9f);
        k.Shape(head, Mix(skin, skinShade, shade * 0.7f), Ink, line, aa);
        // hair showing at the temples
        for (float s : {-1.0f, 1.0f})
            k.Shape(std::max(Ellipse(p, {0.5f + s * 0.19f, 0.675f}, {0.045f, 0.07f}), head), hair, Ink, line * 0.6f,
                    aa);
        // rosy cheeks
        for (float s : {-1.0f, 1.0f})
            k.Over({0.97f, 0.52f, 0.48f, 0.5f}, Cover(Circle(p, {0.5f + s * 0.125f, 0.49f}, 0.04f), 0.04f));
        // eyes looking toward the bubble on his right (the screen's left), and brows
        for (float s : {-1.0f, 1.0f}) {
            const Vector2 eye(0.5f + s * 0.08f, 0.605f);
            k.Shape(Ellipse(p, eye, {0.038f, 0.045f}), white, Ink, line * 0.8f, aa);
            // The shift has no s in it: both pupils move the same way, so the eyes look to one
            // side instead of crossing.
            k.Over({0.14f, 0.09f, 0.07f}, Cover(Circle(p, eye + Vector2(-0.012f, -0.006f), 0.023f), aa));
            k.Over(white, Cover(Circle(p, eye + Vector2(-0.004f, 0.006f), 0.008f), aa));
            // gently arched brows: a friendly look
            const Vector2 outer = eye + Vector2(s * 0.045f, 0.068f), top = eye + Vector2(s * 0.005f, 0.084f),
                          inner = eye + Vector2(-s * 0.04f, 0.074f);
            k.Over(hair, Cover(std::min(Segment(p, outer, top), Segment(p, top, inner)) - 0.015f, aa));
        }
        // an open smile under the moustache
        const float mouth = std::max(Ellipse(p, {0.5f, 0.41f}, {0.065f, 0.04f}), p.y - 0.42f);
        // The cut at y 0.42 leaves the ellipse's part from 0.37 to 0.42, a straight upper lip over
        // a round lower one.
        k.Shape(mouth, {0.48f, 0.10f, 0.08f}, Ink, line * 0.8f, aa);
        k.Over({0.93f, 0.45f, 0.45f}, Cover(std::max(Circle(p, {0.5f, 0.37f}, 0.03f), mouth), aa));
        // the moustache: two drooping lobes with curled tips
        float tache = 1e9f;
        // Lobes and curls are gathered into one distance first, so a single outline goes round the
        // whole moustache; drawn one by one, they would show ink lines where they overlap.
        for (float s : {-1.0f, 1.0f}) {
            const Vector2 lobe = Turn(p - Vector2(0.5f + s * 0.082f, 0.455f), s * 14.0f);
            tache = std::min(tache, Ellipse(lobe, {0, 0}, {0.092f, 0.042f}));
            tache = std::min(tache, Circle(p, {0.5f + s * 0.178f, 0.468f}, 0.026f));
        }
        k.Shape(tache, hair, Ink, line, aa);
        k.Over({0.50f, 0.32f, 0.18f}, Cover(std::max(tache + 0.018f, 0.47f - p.y), aa));
        // the nose
        k.Shape(Ellipse(p, {0.5f, 0.515f}, {0.052f, 0.046f}), {0.96f, 0.67f, 0.55f}, Ink, line, aa);
        k.Over({1, 1, 1, 0.6f}, Cover(Circle(p, {0.486f, 0.532f}, 0.012f), aa));
        // the hat: a pleated puff over a band
        float puff = RoundedBox(p, {0.5f, 0.86f}, {0.19f, 0.07f}, 0.03f);
        puff = std::min(puff, Circle(p, {0.355f, 0.9f}, 0.12f));
        puff = std::min(puff, Circle(p, {0.5f, 0.95f}, 0.145f));
        puff = std::min(puff, Circle(p, {0.645f, 0.9f}, 0.12f));
        k.Shape(puff, Mix(white, cloth, Smooth(0.95f, 0.78f, p.y) * 0.8f + Smooth(0.55f, 0.75f, p.x) * 0.3f), Ink, line,
                aa);
        // puff + 0.02 ends the pleats short of the hat's outline. Their feet at y 0.82 go under
        // the band, which reaches up to 0.825 and so has to be drawn after them.
        for (float px : {0.43f, 0.57f})
            k.Over(cloth, Cover(std::max(Segment(p, {px, 0.82f}, {px, 0.99f}) - 0.005f, puff + 0.02f), aa));
        k.Shape(RoundedBox(p, {0.5f, 0.775f}, {0.215f, 0.05f}, 0.02f),
                Mix(white, cloth, Smooth(0.4f, 0.72f, p.x) * 0.5f), Ink, line, aa);
        return k.c;
    });
}

struct BubbleFrame {
    // the texture's extent in the body's units, the body centred on the origin
    float x0, x1, y0, y1;
};

// Left and top depend on the body alone, while right and bottom move out when the tail passes
// them. A 6 x 4 body with its tail at (5, -1) gets x from -3.3 to 5.3 and y from -2.3 to 2.3.
BubbleFrame FrameOf(float width, float height, Vector2 tail) {
    constexpr float Margin = 0.3f;
    return {-width / 2 - Margin, std::max(width / 2, tail.x) + Margin, std::min(-height / 2, tail.y) - Margin,
            height / 2 + Margin};
}

// pixels per world unit of the bubbles
constexpr float BubblePixels = 48;

// The variant carries size and tail, since all bubbles are painted under one name. The 6 x 4
// example spans 8.6 x 4.6 units, which rounds to 413 x 221 pixels.
Engine::TexturePtr PaintBubble(float width, float height, Vector2 tail) {
    const BubbleFrame f = FrameOf(width, height, tail);
    const int w = static_cast<int>(std::lround((f.x1 - f.x0) * BubblePixels));
    const int h = static_cast<int>(std::lround((f.y1 - f.y0) * BubblePixels));
    const float aa = 1.0f / BubblePixels;
    return Art::Paint("SpeechBubble", Art::Variant() << width << height << tail, w, h, [=](float u, float v) {
        const Vector2 p(f.x0 + u * (f.x1 - f.x0), f.y0 + v * (f.y1 - f.y0));
        const auto shape = [&](Vector2 q) {
            // Capping the radius at half the height lets a low body end in half circles: a height
            // of 1.2 gives 0.6 instead of 0.9.
            const float body = RoundedBox(q, {0, 0}, {width / 2, height / 2}, std::min(0.9f, height / 2));
            // The tail's root, 0.7 in from the right edge and 0.3 to 1.1 above the bottom, lies
            // within the body, so min fuses the two with no line between them. The body has to be
            // taller than 1.1 for that.
            const Vector2 a(width / 2 - 0.7f, -height / 2 + 0.3f), b(width / 2 - 0.7f, -height / 2 + 1.1f);
            return std::min(body, Triangle(q, a, b, tail));
        };
        const float d = shape(p);
        Layers k(Ink);
        // a soft shadow below and to the right
        k.Over({0, 0, 0, 0.28f}, Cover(shape(p - Vector2(0.12f, -0.16f)), 0.25f));
        const Color paper = Mix({1.0f, 0.99f, 0.95f}, {0.93f, 0.90f, 0.83f}, Smooth(height / 2, -height / 2, p.y));
        k.Shape(d, paper, Ink, 0.1f, aa);
        return k.c;
    });
}

}  // namespace

Engine::SpritePtr Chef(float height) {
    static Engine::TexturePtr t;
    return SpriteOf(Once(t, PaintChef), height, {0.5f, 0});
}

Engine::SpritePtr Bubble(float width, float height, Vector2 tail) {
    // a few shapes are asked for, each painted once
    struct Painted {
        float width, height;
        Vector2 tail;
        Engine::TexturePtr texture;
    };
    static std::vector<Painted> painted;
    Engine::TexturePtr texture;
    // Sizes and tail are compared exactly, so a value off by a rounding error counts as a new
    // bubble, which is painted and kept as well.
    for (const Painted& p : painted)
        if (p.width == width && p.height == height && p.tail == tail) texture = p.texture;
    if (!texture) {
        texture = PaintBubble(width, height, tail);
        painted.push_back({width, height, tail, texture});
    }
    const BubbleFrame f = FrameOf(width, height, tail);
    // The height passed is the frame's, margins included, so the body comes out at the size asked
    // for. The origin is the body's middle as a fraction of the frame: 3.3 / 8.6 = 0.38 across and
    // 2.3 / 4.6 = 0.5 up in FrameOf's example.
    return SpriteOf(texture, f.y1 - f.y0, {-f.x0 / (f.x1 - f.x0), -f.y0 / (f.y1 - f.y0)});
}

}  // namespace Brascotto::PlayingScreenArt
