/*
 * Paints the wave's cut pizza and the count badge pixel by pixel and hands them out as sprites.
 * CutPicture and CountPicture clamp their argument, use it to pick a slot in a static texture
 * array and let Once fill that slot, so the asked size touches only the sprite and not the
 * painting. A cut picture turns the config into a row of wedges measured in eighths and colours
 * each through PizzaTop. A count badge builds its digit as polylines and inks the pixels close
 * enough to them.
 */
#include "scene/playing/CutPictureArt.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "scene/art/Canvas.h"
#include "scene/art/Layers.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"
#include "scene/playing/Ink.h"
#include "scene/playing/PizzaTop.h"

namespace Brascotto::PlayingScreenArt {
namespace {

using Art::Cover;
using Art::Layers;
using Art::Mix;
using Art::Once;
using Art::Polar;
using Art::Segment;
using Art::Smooth;
using Art::SpriteOf;
using Engine::Vector2;

// ---- the stroke digits of the count pictures: centre lines in a box 0.62 wide, 1 high

using Stroke = std::vector<Vector2>;

// Angles are in degrees, and both ends are included. Points are appended to whatever the stroke
// already holds, so a straight line joins the previous point to the arc's start; a `to` below
// `from` runs clockwise.
void Arc(Stroke& s, Vector2 c, float r, float from, float to, int steps = 14) {
    for (int i = 0; i <= steps; ++i) s.push_back(c + Polar(r, from + (to - from) * static_cast<float>(i) / steps));
}
void Curve(Stroke& s, Vector2 a, Vector2 b, Vector2 c, int steps = 12) {
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        s.push_back(a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t));
    }
}

std::vector<Stroke> Digit(int n) {
    std::vector<Stroke> g;
    Stroke s;
    switch (n) {
        case 2:
            Arc(s, {0.31f, 0.71f}, 0.25f, 160, -35);
            s.push_back({0.04f, 0.0f});
            s.push_back({0.60f, 0.0f});
            break;
        case 3:
            // The two bowls meet without a seam: the upper arc ends at 0.75 - 0.22 = 0.53 and the
            // lower one starts at 0.27 + 0.26 = 0.53, both at x 0.30.
            Arc(s, {0.30f, 0.75f}, 0.22f, 150, -90);
            Arc(s, {0.30f, 0.27f}, 0.26f, 90, -150);
            break;
        case 4:
            s = {{0.47f, 0.0f}, {0.47f, 1.0f}, {0.02f, 0.32f}, {0.62f, 0.32f}};
            break;
        case 5:
            s = {{0.57f, 1.0f}, {0.13f, 1.0f}, {0.09f, 0.55f}};
            Arc(s, {0.31f, 0.31f}, 0.28f, 125, -145);
            break;
        case 6:
            Curve(s, {0.55f, 0.98f}, {0.05f, 0.82f}, {0.04f, 0.30f});
            // The loop must be a stroke of its own. In one stroke, a line would cut across the
            // digit from the curve's end (0.04, 0.30) to the loop's start (0.58, 0.29).
            g.push_back(s);
            s.clear();
            Arc(s, {0.31f, 0.29f}, 0.27f, 0, 360, 28);
            break;
        case 7:
            s = {{0.02f, 1.0f}, {0.60f, 1.0f}, {0.22f, 0.0f}};
            break;
        case 8:
            Arc(s, {0.31f, 0.76f}, 0.21f, 0, 360, 24);
            g.push_back(s);
            s.clear();
            Arc(s, {0.31f, 0.27f}, 0.26f, 0, 360, 28);
            break;
        case 9:
            Arc(s, {0.31f, 0.71f}, 0.27f, 0, 360, 28);
            g.push_back(s);
            s.clear();
            Curve(s, {0.58f, 0.71f}, {0.59f, 0.12f}, {0.10f, 0.0f});
            break;
        default:
            break;
    }
    if (!s.empty()) g.push_back(std::move(s));
    return g;
}

float StrokeDistance(Vector2 p, const std::vector<Stroke>& glyph) {
    // An empty glyph keeps this huge distance, so a count without a digit leaves the badge blank.
    float d = 1e9f;
    for (const Stroke& s : glyph)
        for (std::size_t i = 1; i < s.size(); ++i) d = std::min(d, Segment(p, s[i - 1], s[i]));
    return d;
}

Engine::TexturePtr PaintCutPicture(PartList::CONFIGURATION config) {
    // the pieces the cut makes, as (first eighth, eighths): halves, then quarters, then slices
    PartList demand;
    demand.SetConfig(config);
    std::vector<std::pair<int, int>> pieces;
    int next = 0;
    const auto add = [&](int count, int eighths) {
        // A piece that would run past the eighth eighth is dropped. One half, one quarter and two
        // slices give (0,4), (4,2), (6,1), (7,1).
        for (int i = 0; i < count && next + eighths <= 8; ++i, next += eighths) pieces.emplace_back(next, eighths);
    };
    add(demand.Halves, 4);
    add(demand.Quarters, 2);
    add(demand.Slices, 1);
    // Anything that doesn't fill the circle exactly, including a config with no cut pieces, is
    // shown as one whole pizza.
    if (next != 8) pieces.assign(1, {0, 8});

    constexpr int Size = 200;
    // R + Gap + Line is 0.985, so a piece moved outward still keeps its outline inside the
    // picture's edge at 1.
    constexpr float R = 0.78f, Gap = 0.17f, Line = 0.035f;
    constexpr float aa = 2.0f / Size;
    Art::Variant pieceList;
    for (const auto& [first, eighths] : pieces) pieceList << first << eighths;
    return Art::Paint("CutExample", pieceList, Size, Size, [&](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        Layers k(Ink);
        for (const auto& [first, eighths] : pieces) {
            const float a0 = static_cast<float>(first) * 45, a1 = a0 + static_cast<float>(eighths) * 45;
            // each piece moved out along its middle, so the gaps show the cut lines
            const Vector2 q = eighths == 8 ? p : p - Polar(Gap, (a0 + a1) / 2);
            float d = glm::length(q) - R;
            // A whole pizza must skip this: its two edges coincide, and the side tests together
            // would leave only a line.
            if (eighths < 8) {
                const Vector2 e0 = Polar(1, a0), e1 = Polar(1, a1);
                // Cross products with unit edge directions give signed distances to the two cut
                // lines, negative inside the piece. Their maximum with the disc's distance is the
                // wedge; this holds up to 180 degrees, and a half is the widest piece cut.
                const float side0 = -(e0.x * q.y - e0.y * q.x), side1 = e1.x * q.y - e1.y * q.x;
                d = std::max(d, std::max(side0, side1));
            }
            if (d - Line > aa) continue;
            k.Over({0, 0, 0, 0.25f}, Cover(d - Line - 0.02f, 0.06f));
            // Sampling at q rather than p moves the toppings with the piece. Cuts fall on
            // multiples of 45 degrees and PizzaTop centres a pepperoni in each eighth, so no cut
            // runs through one.
            k.Shape(d, PizzaTop(q / R), Ink, Line, aa);
        }
        return k.c;
    });
}

// A cream digit on a round dark badge: a count of pizzas still wanted, which must not
// read like the score multiplier's orange "×N" at the top of the screen.
Engine::TexturePtr PaintCount(int count) {
    constexpr int Size = 120;
    constexpr float aa = 1.0f / Size;
    const std::vector<Stroke> digit = Digit(count);
    return Art::Paint("CountBadge", Art::Variant() << count, Size, Size, [&](float u, float v) {
        const Vector2 p(u, v);
        constexpr float Glyph = 0.5f;
        // the digit's box (0.62 by 1 glyph units) centred on the badge
        const Vector2 digitAt(0.5f - 0.31f * Glyph, 0.5f - 0.5f * Glyph);
        const float disc = Art::Circle(p, {0.5f, 0.5f}, 0.44f);
        // The distance is measured in glyph units, then scaled back to badge units; 0.055 is half
        // the stroke's thickness.
        const float dd = StrokeDistance((p - digitAt) / Glyph, digit) * Glyph - 0.055f;
        Layers k(Ink);
        k.Over({0, 0, 0, 0.25f}, Cover(Art::Circle(p, {0.52f, 0.48f}, 0.46f), 0.06f));
        k.Shape(disc, Mix({0.42f, 0.2f, 0.1f}, {0.26f, 0.12f, 0.06f}, Smooth(0.9f, 0.1f, p.y)), Ink, 0.03f, aa);
        k.Over({1.0f, 0.96f, 0.86f, 1}, Cover(dd, aa));
        return k.c;
    });
}

}  // namespace

Engine::SpritePtr CutPicture(PartList::CONFIGURATION config, float size) {
    static std::array<Engine::TexturePtr, PartList::TOTAL> painted;
    const int i = std::clamp(static_cast<int>(config), 0, PartList::TOTAL - 1);
    const auto shown = static_cast<PartList::CONFIGURATION>(i);
    return SpriteOf(Once(painted[static_cast<std::size_t>(i)], [&] { return PaintCutPicture(shown); }), size);
}

Engine::SpritePtr CountPicture(int count, float height) {
    static std::array<Engine::TexturePtr, LastCount - FirstCount + 1> painted;
    // Keeps the index inside the array: 5 lands in slot 3, while 1 shows as 2 and 12 as 9.
    const int c = std::clamp(count, FirstCount, LastCount);
    return SpriteOf(Once(painted[static_cast<std::size_t>(c - FirstCount)], [&] { return PaintCount(c); }), height);
}

}  // namespace Brascotto::PlayingScreenArt
