/*
 * Paints the pictures of the playing screen in code and hands them out as textures, sprites and
 * meshes. The painters pass Art::Paint a function of u and v, which maps them to the picture's own
 * units, measures signed distances to simple shapes, turns these into pixel coverage and lays
 * colours over one another from back to front. The public functions at the end keep finished
 * textures in function statics, so a picture is painted on its first request and shared
 * afterwards. PaintCardboard and BoxMesh must agree on one texture layout, as PaintBubble and
 * Bubble must on FrameOf.
 */
#include "scene/PlayingScreenArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "scene/Art.h"

namespace Brascotto::PlayingScreenArt {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// ---- shapes as signed distances (negative inside), in the picture's own units

float Smooth(float e0, float e1, float x) {
    // The edges may be given in falling order: Smooth(0.95, 0.78, y) is 0 at y = 0.95 and rises to
    // 1 at 0.78. They must differ, since their difference is the divisor.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// how much of a pixel `aa` units wide a shape at distance d covers
float Cover(float d, float aa) { return std::clamp(0.5f - d / aa, 0.0f, 1.0f); }

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
// close to the true distance for the gentle ellipses used here
float Ellipse(Vector2 p, Vector2 c, Vector2 radii) {
    // The rim is exact, but off the rim the distance is scaled by the smaller radius. With radii
    // 0.10 and 0.05, a point 0.01 beyond the long end reads (1.1 - 1) * 0.05 = 0.005, so outlines
    // come out thinner there.
    return (glm::length((p - c) / radii) - 1) * std::min(radii.x, radii.y);
}
float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    // `half` includes the rounded corners, so a larger radius does not grow the box. The radius
    // must not exceed the smaller half side, or the shape no longer reaches its stated size.
    const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    // The clamp holds the nearest point between the two ends. Subtracting a half-width from the
    // result therefore gives a stroke with round caps.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
float Triangle(Vector2 p, Vector2 p0, Vector2 p1, Vector2 p2) {
    const Vector2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const Vector2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    const Vector2 q0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const Vector2 q1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const Vector2 q2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // s is the winding of the corners, so they may be given in either order. Below, d.x gathers
    // the least squared distance to an edge and d.y the least side test, which is positive only
    // when p is inside all three edges.
    const float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.0f : -1.0f;
    const Vector2 d = glm::min(glm::min(Vector2(glm::dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                                        Vector2(glm::dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                               Vector2(glm::dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0 ? 1.0f : -1.0f);
}
Vector2 Turn(Vector2 p, float degrees) {
    // Positive degrees turn counter-clockwise with y up. Turning the sample point turns the
    // picture the other way, so painters pass the opposite of the turn they want to see.
    const float a = degrees * Engine::Math::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
Vector2 Polar(float radius, float degrees) {
    const float a = degrees * Engine::Math::Deg2Rad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// ---- noise

float Hash(int x, int y, int seed) {
    // The casts to unsigned make negative coordinates and the overflowing products wrap in a
    // defined way. The result depends on nothing but the arguments, so a repaint gives the same
    // pattern.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Uses the low 16 bits, so the result lies in 0 to 1 with both ends possible.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}
// smooth value noise on a grid of `cell` units that repeats every `period` cells (0: never)
float Noise(float x, float y, float cell, int seed, int period = 0) {
    // The shift by 256 cells keeps the indices positive for slightly negative coordinates, such as
    // those left of a pizza's middle. Without it `%` would give negative remainders and the repeat
    // would break at zero.
    const float gx = x / cell + 256, gy = y / cell + 256;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const float fx = gx - static_cast<float>(ix), fy = gy - static_cast<float>(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // Wrapping the corner indices, not the coordinates, lets the last cell blend into the first.
    // The pattern repeats after cell * period units on both axes, so 0.375 with 16 cells repeats
    // every 6 units.
    const auto at = [&](int i, int j) { return period > 0 ? Hash(i % period, j % period, seed) : Hash(i, j, seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Clamps t, so callers may pass weights that overshoot, such as the cheese's blotch * 1.2 - 0.1,
// which runs from -0.1 to 1.1 and gives flat patches at both ends.
Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Scale(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Layers put one over the other, straight alpha. A clear pixel keeps the
// colour it was seeded with, so filtering at a picture's rim blends toward
// the rim's own colour rather than black.
struct Canvas {
    Color c;
    explicit Canvas(const Color& seed) : c(seed.r, seed.g, seed.b, 0) {}
    void Over(const Color& src, float coverage) {
        const float a = src.a * coverage;
        // Leaves the seeded colour alone where nothing is painted, and avoids dividing by a zero
        // `out` on a pixel that is still clear.
        if (a <= 0) return;
        // Source over destination with straight alpha: the colours are averaged by their share of
        // the final alpha. A half-covered opaque colour over an opaque one gives a = 0.5, keep =
        // 0.5 and out = 1.
        const float out = a + c.a * (1 - a);
        const float keep = c.a * (1 - a);
        c = {(src.r * a + c.r * keep) / out, (src.g * a + c.g * keep) / out, (src.b * a + c.b * keep) / out, out};
    }
    // a shape at distance d with an outline `width` wide around it
    void Shape(float d, const Color& fill, const Color& line, float width, float aa) {
        // The outline is laid first as a whole shape grown by `width`, and the fill then covers
        // all but the rim. A fill with alpha below 1 would let the line colour show through.
        Over(line, Cover(d - width, aa));
        Over(fill, Cover(d, aa));
    }
};

Engine::SpritePtr SpriteOf(const Engine::TexturePtr& texture, float worldHeight, Vector2 pivot = {0.5f, 0.5f}) {
    // Turns the wanted height into pixels per unit; the width follows from the picture's shape. A
    // chef 360 pixels high asked for at 3 units gets 120 pixels per unit, so his 300 pixels span
    // 2.5 units.
    auto sprite = Engine::Sprite::Whole(texture, static_cast<float>(texture->height) / worldHeight);
    sprite->pivot = pivot;
    return sprite;
}

Engine::TexturePtr Named(Engine::TexturePtr t, const char* name) {
    t->name = name;
    return t;
}

// ---- the pizza seen from above, for the pictures and the life icons

// the top of a pizza at q, in a disc of radius 1 around its middle; one
// pepperoni in every eighth and a basil leaf in every other, each wholly
// inside its eighth so no cut line crosses one
Color PizzaTop(Vector2 q) {
    // Works from the rim inward and returns at the first match: crust, sauce ring, pepperoni,
    // leaf, then cheese. The order of the tests decides what lies on top.
    const float r = glm::length(q);
    if (r > 0.86f) {
        // t runs from 0 at the crust's inner edge to 1 at the rim. Points slightly beyond radius 1
        // get the dark rim colour, because Mix clamps, so the soft edge of the disc needs no
        // special case.
        const float t = (r - 0.86f) / 0.14f;
        Color crust = Mix({0.93f, 0.68f, 0.33f}, {0.70f, 0.42f, 0.17f}, t * t);
        if (Noise(q.x, q.y, 0.05f, 3) > 0.8f) crust = Scale(crust, 0.78f);
        return crust;
    }
    if (r > 0.80f) return Mix({0.82f, 0.18f, 0.08f}, {0.66f, 0.10f, 0.05f}, Noise(q.x, q.y, 0.04f, 5));
    float angle = std::atan2(q.y, q.x) * Engine::Math::Rad2Deg;
    if (angle < 0) angle += 360;
    // The limit of 7 catches a tiny negative angle that rounds to exactly 360 once 360 is added,
    // which would give an eighth of 8. An angle of 100 falls in eighth 2, whose middle is 112.5.
    const int eighth = std::min(static_cast<int>(angle / 45), 7);
    const float middle = static_cast<float>(eighth) * 45 + 22.5f;
    // At radius 0.55 the middle of an eighth is 0.55 * sin(22.5°), about 0.21, from either cut
    // line. That leaves room for the pepperoni's 0.15 and its shade, which ends at 0.2.
    const Vector2 pepperoni = Polar(0.55f, middle);
    const float dp = glm::length(q - pepperoni);
    if (dp < 0.15f) {
        if (dp > 0.125f) return {0.52f, 0.08f, 0.05f};
        return Hash(static_cast<int>(q.x * 60), static_cast<int>(q.y * 60), 7) > 0.9f ? Color{0.93f, 0.58f, 0.48f}
                                                                                      : Color{0.78f, 0.16f, 0.10f};
    }
    if (eighth % 2 == 0) {
        // Moves the leaf's middle to the origin and turns its radial direction onto the x axis.
        // The ellipse can then be tested unturned, and a small leaf.y marks the central vein.
        const Vector2 leaf = Turn(q - Polar(0.27f, middle), -middle);
        const float dl = Ellipse(leaf, {0, 0}, {0.10f, 0.05f});
        if (dl < 0) return std::abs(leaf.y) < 0.008f ? Color{0.40f, 0.70f, 0.32f} : Color{0.16f, 0.50f, 0.15f};
    }
    const float blotch = Noise(q.x, q.y, 0.16f, 11);
    Color cheese = Mix({1.0f, 0.93f, 0.66f}, {0.97f, 0.80f, 0.42f}, blotch * 1.2f - 0.1f);
    if (Noise(q.x, q.y, 0.07f, 13) > 0.82f) cheese = Mix(cheese, {0.86f, 0.30f, 0.12f}, 0.55f);
    // soft shade around the pepperoni
    if (dp < 0.2f) cheese = Scale(cheese, 0.86f + 0.14f * (dp - 0.15f) / 0.05f);
    return cheese;
}

const Color Ink{0.22f, 0.12f, 0.07f, 1};

// ---- the stroke digits of the count pictures: centre lines in a box 0.62 wide, 1 high

using Stroke = std::vector<Vector2>;

// Appends steps + 1 points including both ends, and runs clockwise when `to` is less than `from`.
// Points already in the stroke are joined to the arc's start by a straight line.
void Arc(Stroke& s, Vector2 c, float r, float from, float to, int steps = 14) {
    for (int i = 0; i <= steps; ++i) s.push_back(c + Polar(r, from + (to - from) * static_cast<float>(i) / steps));
}
// A quadratic Bézier curve from a to c; b pulls the line toward itself without lying on it.
void Curve(Stroke& s, Vector2 a, Vector2 b, Vector2 c, int steps = 12) {
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        s.push_back(a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t));
    }
}

// Each Stroke is one unbroken line through its points. Digits with a closed ring store it as a
// separate stroke, because carrying on in the same one would draw a joining line. A number outside
// 2 to 9 gives no strokes.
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
            Arc(s, {0.30f, 0.75f}, 0.22f, 150, -90);
            Arc(s, {0.30f, 0.27f}, 0.26f, 90, -150);
            break;
        case 4:
            // One line without lifting: up the stem, down the slant to the left, then along the
            // bar across the stem.
            s = {{0.47f, 0.0f}, {0.47f, 1.0f}, {0.02f, 0.32f}, {0.62f, 0.32f}};
            break;
        case 5:
            s = {{0.57f, 1.0f}, {0.13f, 1.0f}, {0.09f, 0.55f}};
            Arc(s, {0.31f, 0.31f}, 0.28f, 125, -145);
            break;
        case 6:
            Curve(s, {0.55f, 0.98f}, {0.05f, 0.82f}, {0.04f, 0.30f});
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
    // Starts far away, so a glyph without strokes covers no pixel.
    float d = 1e9f;
    for (const Stroke& s : glyph)
        for (std::size_t i = 1; i < s.size(); ++i) d = std::min(d, Segment(p, s[i - 1], s[i]));
    return d;
}

// ---- textures, painted once

Engine::TexturePtr PaintWall() {
    // The patch is two tiles wide and four rows high. The row count must stay even, or the
    // half-tile shift of the odd rows would not match where the texture repeats upward.
    auto t = Art::Paint(256, [](float u, float v) {
        const float x = u * WallPatch.x, y = v * WallPatch.y;
        constexpr float TileW = WallPatch.x / 2, TileH = WallPatch.y / 4;
        const int row = static_cast<int>(y / TileH);
        // Odd rows are shifted by half a tile and wrapped at the patch's width, so a tile cut by
        // the right edge carries on at the left with the same column and colour. At 0.9 of the
        // width, the shift gives 1.15, wrapped to 0.15, which is column 0.
        const float xo = std::fmod(x + (row % 2 ? TileW / 2 : 0), WallPatch.x);
        const int col = static_cast<int>(xo / TileW);
        const float tx = std::fmod(xo, TileW), ty = std::fmod(y, TileH);
        // Distance to the nearest side of the tile. Grout is taken from both neighbouring tiles,
        // so a limit of 0.05 makes a joint 0.1 wide.
        const float edge = std::min(std::min(tx, TileW - tx), std::min(ty, TileH - ty));
        // dark and quiet, so the pizzas stand out: little contrast between tiles and grout
        const Color grout{0.16f, 0.095f, 0.07f};
        if (edge < 0.05f) return grout;
        Color tile = Mix({0.34f, 0.19f, 0.125f}, {0.40f, 0.23f, 0.15f}, Hash(col, row, 17));
        // The noise repeats every 16 * 0.375 = 6 units. The patch's sides must be whole multiples
        // of that for the tint to carry on across the texture's seam.
        tile = Mix(tile, Scale(tile, 0.88f), Noise(x, y, 0.375f, 19, 16));
        // glazed: lighter toward the top of each tile, a bevel darkening the rim
        tile = Scale(tile, 0.92f + 0.1f * ty / TileH);
        tile = Scale(tile, 0.8f + 0.2f * Smooth(0.05f, 0.16f, edge));
        if (ty > TileH - 0.22f && edge > 0.09f) tile = Mix(tile, {0.62f, 0.42f, 0.30f}, 0.12f);
        return tile;
    });
    // ShadedPanel gives texture coordinates above 1 on panels larger than the patch, so the
    // texture has to repeat.
    t->repeat = true;
    return Named(t, "KitchenWall");
}

Engine::TexturePtr PaintWood() {
    auto t = Art::Paint(512, 256, [](float u, float v) {
        const float x = u * WoodPatch.x, y = v * WoodPatch.y;
        constexpr float Board = 1.5f;
        const int board = static_cast<int>(y / Board);
        const float by = std::fmod(y, Board);
        // each board has one end joint somewhere along the patch
        const float joint = std::fmod(static_cast<float>(board) * 4.7f + 2.0f, WoodPatch.x);
        // Board 0 has its joint at x = 2.0, board 1 at 6.7 and board 2 at 11.4, each wrapped at
        // the patch's width, so joints in neighbouring boards do not line up.
        const float toJoint = std::abs(x - joint);
        if (by < 0.05f || toJoint < 0.03f) return Color{0.16f, 0.09f, 0.05f};
        // Squeezing x and stretching y makes long streaks: a cell is 2 units along the board and
        // about 0.08 across. Six cells repeat every 12 units along x, as do the 48 cells of
        // `fine`; change scale, cell and period together to keep that length. The board number in
        // the seed gives each board its own grain.
        const float grain = Noise(x * 0.25f, y * 6.0f, 0.5f, 23 + board, 6);
        const float fine = Noise(x * 2.0f, y * 24.0f, 0.5f, 29, 48);
        Color wood = Mix({0.40f, 0.24f, 0.13f}, {0.56f, 0.36f, 0.20f}, grain * 0.8f + fine * 0.3f);
        // One hash per board shifts its brightness between 0.86 and 1.04, so boards can be told
        // apart.
        wood = Scale(wood, 0.86f + 0.18f * Hash(board, 0, 31));
        // rounded board edges
        wood = Scale(wood, 0.8f + 0.2f * Smooth(0.05f, 0.2f, std::min(by, Board - by)));
        return wood;
    });
    t->repeat = true;
    return Named(t, "CounterWood");
}

Engine::TexturePtr PaintCardboard() {
    // One texture serves the whole box: the lid fills the left half and the sides use a band in
    // the right half. BoxMesh has these same limits written into its texture coordinates, so
    // change both together.
    auto t = Art::Paint(256, [](float u, float v) {
        const Color card = Mix({0.70f, 0.53f, 0.33f}, {0.62f, 0.46f, 0.28f}, Noise(u * 8, v * 8, 0.12f, 37));
        const Color red{0.72f, 0.13f, 0.10f}, cream{0.96f, 0.92f, 0.82f};
        if (u < 0.5f) {
            // the lid: a pressed rim and a round badge with a white slice
            const Vector2 s(u * 2, v);
            const float edge = std::min(std::min(s.x, 1 - s.x), std::min(s.y, 1 - s.y));
            if (edge < 0.07f && edge > 0.045f) return Scale(card, 0.78f);
            const Vector2 p = s - Vector2(0.5f);
            const float r = glm::length(p);
            if (r < 0.3f) {
                if (r > 0.26f) return cream;
                const float a = std::atan2(p.y, p.x) * Engine::Math::Rad2Deg;
                // The wedge between 60 and 120 degrees has its tip at the badge's middle and opens
                // upward.
                if (r < 0.19f && a > 60 && a < 120) return cream;
                return red;
            }
            return card;
        }
        // the sides: dark edges and a red band around the middle
        if (v > 0.49f && v < 0.51f) return red;
        // BoxMesh stretches this strip, v from 0.375 to 0.625, over the thickness of a side. The
        // red stripe tested just before lies inside it and takes 0.02 / 0.25, or 8 percent, of
        // that thickness.
        if (v > 0.375f && v < 0.625f) {
            const float e = std::min(v - 0.375f, 0.625f - v);
            return Scale(card, 0.72f + 0.28f * Smooth(0.0f, 0.03f, e));
        }
        return card;
    });
    return Named(t, "PileBox");
}

Engine::TexturePtr PaintChef() {
    // The picture is 1 unit wide and 1.2 high on 300 by 360 pixels, so units are square and aa is
    // exactly one pixel. Parts are painted from back to front, and moving one changes what it
    // hides.
    constexpr float H = 1.2f;
    constexpr float aa = 1.0f / 300.0f;
    constexpr float line = 0.012f;
    auto t = Art::Paint(300, 360, [](float u, float v) {
        const Vector2 p(u, v * H);
        Canvas k(Ink);
        const Color white{0.98f, 0.98f, 0.97f}, cloth{0.80f, 0.83f, 0.88f};
        const Color skin{0.99f, 0.81f, 0.66f}, skinShade{0.90f, 0.64f, 0.50f};
        const Color hair{0.30f, 0.17f, 0.08f};

        // the jacket, double-breasted
        const float jacket = Box(p, {0.5f, 0.1f}, {0.44f, 0.25f}, 0.2f);
        // The jacket's box reaches down to y = -0.15, below the picture, so its rounded foot and
        // lower outline are cut off. Chef puts the pivot on that bottom edge.
        k.Shape(jacket, Mix(white, cloth, Smooth(0.12f, 0.45f, std::abs(p.x - 0.5f))), Ink, line, aa);
        if (jacket < 0) {
            k.Over(cloth, Cover(Segment(p, {0.5f, 0.33f}, {0.5f, -0.1f}) - 0.004f, aa));
            for (float bx : {0.40f, 0.60f})
                for (float by : {0.20f, 0.08f}) k.Shape(Circle(p, {bx, by}, 0.018f), {0.55f, 0.58f, 0.64f}, Ink, 0.006f, aa);
        }
        // neck and neckerchief
        k.Shape(Box(p, {0.5f, 0.37f}, {0.085f, 0.07f}, 0.03f), skinShade, Ink, line, aa);
        k.Shape(Triangle(p, {0.37f, 0.355f}, {0.63f, 0.355f}, {0.5f, 0.2f}), {0.86f, 0.16f, 0.12f}, Ink, line, aa);
        k.Shape(Circle(p, {0.5f, 0.34f}, 0.038f), {0.74f, 0.11f, 0.09f}, Ink, line * 0.7f, aa);
        // ears, then the head
        for (float s : {-1.0f, 1.0f}) {
            // The ears are centred just outside the head's side, so the head painted next hides
            // their inner parts.
            const Vector2 ear(0.5f + s * 0.222f, 0.565f);
            k.Shape(Circle(p, ear, 0.048f), skin, Ink, line, aa);
            k.Over(skinShade, Cover(Circle(p, ear + Vector2(s * 0.01f, 0), 0.022f), aa));
        }
        const float head = Ellipse(p, {0.5f, 0.565f}, {0.215f, 0.235f});
        const float shade = Smooth(-0.05f, 0.3f, (p.x - 0.5f) * 0.6f - (p.y - 0.6f) * 0.9f);
        k.Shape(head, Mix(skin, skinShade, shade * 0.7f), Ink, line, aa);
        // hair showing at the temples
        for (float s : {-1.0f, 1.0f})
            k.Shape(std::max(Ellipse(p, {0.5f + s * 0.19f, 0.675f}, {0.045f, 0.07f}), head), hair, Ink, line * 0.6f, aa);
        // rosy cheeks
        for (float s : {-1.0f, 1.0f}) k.Over({0.97f, 0.52f, 0.48f, 0.5f}, Cover(Circle(p, {0.5f + s * 0.125f, 0.49f}, 0.04f), 0.04f));
        // eyes looking toward the bubble on his right (the screen's left), and brows
        for (float s : {-1.0f, 1.0f}) {
            // The eyes are mirrored through s, but the pupils below shift left by the same amount
            // in both, which is what turns the gaze.
            const Vector2 eye(0.5f + s * 0.08f, 0.605f);
            k.Shape(Ellipse(p, eye, {0.038f, 0.045f}), white, Ink, line * 0.8f, aa);
            k.Over({0.14f, 0.09f, 0.07f}, Cover(Circle(p, eye + Vector2(-0.012f, -0.006f), 0.023f), aa));
            k.Over(white, Cover(Circle(p, eye + Vector2(-0.004f, 0.006f), 0.008f), aa));
            // gently arched brows: a friendly look
            const Vector2 outer = eye + Vector2(s * 0.045f, 0.068f), top = eye + Vector2(s * 0.005f, 0.084f),
                          inner = eye + Vector2(-s * 0.04f, 0.074f);
            k.Over(hair, Cover(std::min(Segment(p, outer, top), Segment(p, top, inner)) - 0.015f, aa));
        }
        // an open smile under the moustache
        const float mouth = std::max(Ellipse(p, {0.5f, 0.41f}, {0.065f, 0.04f}), p.y - 0.42f);
        k.Shape(mouth, {0.48f, 0.10f, 0.08f}, Ink, line * 0.8f, aa);
        k.Over({0.93f, 0.45f, 0.45f}, Cover(std::max(Circle(p, {0.5f, 0.37f}, 0.03f), mouth), aa));
        // the moustache: two drooping lobes with curled tips
        float tache = 1e9f;
        for (float s : {-1.0f, 1.0f}) {
            // The sample point is turned by 14 degrees with opposite signs on the two sides, so
            // both lobes droop at their outer ends.
            const Vector2 lobe = Turn(p - Vector2(0.5f + s * 0.082f, 0.455f), s * 14.0f);
            tache = std::min(tache, Ellipse(lobe, {0, 0}, {0.092f, 0.042f}));
            tache = std::min(tache, Circle(p, {0.5f + s * 0.178f, 0.468f}, 0.026f));
        }
        k.Shape(tache, hair, Ink, line, aa);
        // Adding 0.018 shrinks the moustache, and 0.47 - p.y keeps only the part above y = 0.47,
        // leaving a lighter streak along the top that stays off the outline.
        k.Over({0.50f, 0.32f, 0.18f}, Cover(std::max(tache + 0.018f, 0.47f - p.y), aa));
        // the nose
        k.Shape(Ellipse(p, {0.5f, 0.515f}, {0.052f, 0.046f}), {0.96f, 0.67f, 0.55f}, Ink, line, aa);
        k.Over({1, 1, 1, 0.6f}, Cover(Circle(p, {0.486f, 0.532f}, 0.012f), aa));
        // the hat: a pleated puff over a band
        float puff = Box(p, {0.5f, 0.86f}, {0.19f, 0.07f}, 0.03f);
        // Joins the box and three circles into one distance before painting, so a single outline
        // runs around the puff and no lines show between its parts.
        puff = std::min(puff, Circle(p, {0.355f, 0.9f}, 0.12f));
        puff = std::min(puff, Circle(p, {0.5f, 0.95f}, 0.145f));
        puff = std::min(puff, Circle(p, {0.645f, 0.9f}, 0.12f));
        k.Shape(puff, Mix(white, cloth, Smooth(0.95f, 0.78f, p.y) * 0.8f + Smooth(0.55f, 0.75f, p.x) * 0.3f), Ink, line, aa);
        for (float px : {0.43f, 0.57f})
            k.Over(cloth, Cover(std::max(Segment(p, {px, 0.82f}, {px, 0.99f}) - 0.005f, puff + 0.02f), aa));
        // Painted after the puff and pleats so the band covers their lower ends.
        k.Shape(Box(p, {0.5f, 0.775f}, {0.215f, 0.05f}, 0.02f), Mix(white, cloth, Smooth(0.4f, 0.72f, p.x) * 0.5f), Ink,
                line, aa);
        return k.c;
    });
    return Named(t, "Chef");
}

struct BubbleFrame {
    // the texture's extent in the body's units, the body centred on the origin
    float x0, x1, y0, y1;
};

BubbleFrame FrameOf(float width, float height, Vector2 tail) {
    // Leaves room for the outline of 0.1 and for the shadow, which reaches 0.16 down plus half its
    // 0.25 blur, or 0.285. Only the right and bottom sides follow the tail, so it must not point
    // past the left or top. For 7 by 3 with the tail at (4, -2.5), x runs from -3.8 to 4.3 and y
    // from -2.8 to 1.8.
    constexpr float Margin = 0.3f;
    return {-width / 2 - Margin, std::max(width / 2, tail.x) + Margin, std::min(-height / 2, tail.y) - Margin,
            height / 2 + Margin};
}

// pixels per world unit of the bubbles
constexpr float BubblePixels = 48;

Engine::TexturePtr PaintBubble(float width, float height, Vector2 tail) {
    const BubbleFrame f = FrameOf(width, height, tail);
    // Rounded to whole pixels: a frame 8.1 by 4.6 units gives 388.8 by 220.8, so 389 by 221.
    const int w = static_cast<int>(std::lround((f.x1 - f.x0) * BubblePixels));
    const int h = static_cast<int>(std::lround((f.y1 - f.y0) * BubblePixels));
    const float aa = 1.0f / BubblePixels;
    auto t = Art::Paint(w, h, [=](float u, float v) {
        const Vector2 p(f.x0 + u * (f.x1 - f.x0), f.y0 + v * (f.y1 - f.y0));
        // Body and tail as one distance, so the outline does not cross where they meet. It is
        // evaluated a second time at a shifted point for the shadow.
        const auto shape = [&](Vector2 q) {
            const float body = Box(q, {0, 0}, {width / 2, height / 2}, std::min(0.9f, height / 2));
            // The tail's root lies inside the body near its lower right corner, between 0.3 and
            // 1.1 above the bottom edge. A body much smaller than that would let the root stick
            // out.
            const Vector2 a(width / 2 - 0.7f, -height / 2 + 0.3f), b(width / 2 - 0.7f, -height / 2 + 1.1f);
            return std::min(body, Triangle(q, a, b, tail));
        };
        const float d = shape(p);
        Canvas k(Ink);
        // a soft shadow below and to the right
        k.Over({0, 0, 0, 0.28f}, Cover(shape(p - Vector2(0.12f, -0.16f)), 0.25f));
        const Color paper = Mix({1.0f, 0.99f, 0.95f}, {0.93f, 0.90f, 0.83f}, Smooth(height / 2, -height / 2, p.y));
        k.Shape(d, paper, Ink, 0.1f, aa);
        return k.c;
    });
    return Named(t, "SpeechBubble");
}

Engine::TexturePtr PaintCutPicture(PartList::CONFIGURATION config) {
    // the pieces the cut makes, as (first eighth, eighths): halves, then quarters, then slices
    PartList demand;
    // SetConfig fills in how many halves, quarters and slices the configuration asks for; the
    // counts are read right after.
    demand.SetConfig(config);
    std::vector<std::pair<int, int>> pieces;
    int next = 0;
    // Lays pieces counter-clockwise from angle 0, measured in eighths, and stops before passing 8.
    // One half, one quarter and two slices become (0,4), (4,2), (6,1) and (7,1).
    const auto add = [&](int count, int eighths) {
        for (int i = 0; i < count && next + eighths <= 8; ++i, next += eighths) pieces.emplace_back(next, eighths);
    };
    add(demand.Halves, 4);
    add(demand.Quarters, 2);
    add(demand.Slices, 1);
    // If the pieces do not fill the circle exactly, the picture shows one uncut pizza.
    if (next != 8) pieces.assign(1, {0, 8});

    constexpr int Size = 200;
    // R + Gap + Line is 0.985, so a piece moved outward still fits with its outline inside the
    // picture's half-width of 1.
    constexpr float R = 0.78f, Gap = 0.17f, Line = 0.035f;
    constexpr float aa = 2.0f / Size;
    auto t = Art::Paint(Size, [&](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        Canvas k(Ink);
        for (const auto& [first, eighths] : pieces) {
            const float a0 = static_cast<float>(first) * 45, a1 = a0 + static_cast<float>(eighths) * 45;
            // each piece moved out along its middle, so the gaps show the cut lines
            const Vector2 q = eighths == 8 ? p : p - Polar(Gap, (a0 + a1) / 2);
            float d = glm::length(q) - R;
            if (eighths < 8) {
                const Vector2 e0 = Polar(1, a0), e1 = Polar(1, a1);
                // Each value is negative on the piece's side of one cut line, and the larger one
                // keeps the overlap of the two. This works up to a half circle. A whole pizza
                // skips it, since its two cut lines coincide and the overlap would be empty.
                const float side0 = -(e0.x * q.y - e0.y * q.x), side1 = e1.x * q.y - e1.y * q.x;
                d = std::max(d, std::max(side0, side1));
            }
            if (d - Line > aa) continue;
            k.Over({0, 0, 0, 0.25f}, Cover(d - Line - 0.02f, 0.06f));
            // The topping is looked up at q, before the piece's shift, so pepperoni and leaves
            // travel with their piece. Dividing by R brings the piece to PizzaTop's radius of 1.
            k.Shape(d, PizzaTop(q / R), Ink, Line, aa);
        }
        return k.c;
    });
    return Named(t, "CutExample");
}

Engine::TexturePtr PaintCount(int count) {
    constexpr int W = 168, H = 120;
    constexpr float aa = 1.0f / H;
    const std::vector<Stroke> digit = Digit(count);
    const std::vector<Stroke> times = {{{0.0f, 0.0f}, {0.42f, 0.42f}}, {{0.0f, 0.42f}, {0.42f, 0.0f}}};
    auto t = Art::Paint(W, H, [&](float u, float v) {
        // canvas units: one unit is the picture's height
        const Vector2 p(u * W / H, v);
        constexpr float Glyph = 0.66f, Base = 0.17f;
        // The point is scaled into the glyph's own box to measure, and the distance is multiplied
        // back into canvas units. The 0.045 subtracted last is half the stroke's thickness and so
        // does not depend on Glyph.
        const float dt = StrokeDistance((p - Vector2(0.12f, Base + 0.1f)) / Glyph, times) * Glyph - 0.045f;
        const float dd = StrokeDistance((p - Vector2(0.62f, Base)) / Glyph, digit) * Glyph - 0.062f;
        const float d = std::min(dt, dd);
        Canvas k(Ink);
        k.Over({0, 0, 0, 0.3f}, Cover(d - 0.05f, 0.08f));
        k.Shape(d, Mix({1.0f, 0.42f, 0.18f}, {0.86f, 0.16f, 0.08f}, Smooth(0.85f, 0.2f, p.y)), Ink, 0.04f, aa);
        return k.c;
    });
    return Named(t, "Count");
}

Engine::TexturePtr PaintLifeIcon() {
    constexpr int Size = 96;
    constexpr float aa = 2.0f / Size;
    auto t = Art::Paint(Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const float d = glm::length(p) - 0.84f;
        Canvas k(Ink);
        k.Over({0, 0, 0, 0.35f}, Cover(glm::length(p - Vector2(0.05f, -0.07f)) - 0.9f, 0.1f));
        // Turning the sample by +10 degrees shows the pizza turned 10 degrees clockwise. Radius
        // and outline add up to 0.91, inside the picture's edge.
        k.Shape(d, PizzaTop(Turn(p, 10) / 0.84f), Ink, 0.07f, aa);
        return k.c;
    });
    return Named(t, "LifeIcon");
}

Engine::TexturePtr PaintLifeSlot() {
    constexpr int Size = 96;
    constexpr float aa = 2.0f / Size;
    auto t = Art::Paint(Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const float d = glm::length(p) - 0.84f;
        // Seeded white rather than Ink, because the slot's rim is a pale ring without a dark
        // outline.
        Canvas k({1, 1, 1, 0});
        k.Over({0, 0, 0, 0.32f}, Cover(d, aa));
        // The absolute value turns the disc into a ring 0.06 wide, from radius 0.77 to 0.83. The
        // disc has the same 0.84 radius as PaintLifeIcon, so icon and slot line up when asked for
        // at the same size.
        k.Over({1, 0.9f, 0.8f, 0.3f}, Cover(std::abs(d + 0.04f) - 0.03f, aa));
        return k.c;
    });
    return Named(t, "LifeSlot");
}

Engine::TexturePtr PaintClockFace() {
    constexpr int Size = 128;
    constexpr float aa = 2.0f / Size;
    auto t = Art::Paint(Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const float r = glm::length(p);
        const Color navy{0.08f, 0.18f, 0.32f}, cyan{0.25f, 0.80f, 0.96f};
        Canvas k(navy);
        k.Shape(r - 0.9f, cyan, navy, 0.06f, aa);
        k.Shape(r - 0.72f, Mix({1, 1, 1}, {0.84f, 0.94f, 1.0f}, r / 0.72f), navy, 0.03f, aa);
        for (int i = 0; i < 12; ++i) {
            // Starts at twelve o'clock, 90 degrees, and steps by 30; every third mark is longer
            // and thicker.
            const Vector2 dir = Polar(1, static_cast<float>(i) * 30 + 90);
            const bool big = i % 3 == 0;
            k.Over(navy, Cover(Segment(p, dir * (big ? 0.5f : 0.56f), dir * 0.64f) - (big ? 0.045f : 0.025f), aa));
        }
        // the short hand stays at ten
        k.Over(navy, Cover(Segment(p, {0, 0}, Polar(0.36f, 150)) - 0.05f, aa));
        return k.c;
    });
    return Named(t, "ClockFace");
}

Engine::TexturePtr PaintClockHand() {
    constexpr int Size = 128;
    constexpr float aa = 2.0f / Size;
    auto t = Art::Paint(Size, [](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        const Color navy{0.08f, 0.18f, 0.32f};
        Canvas k(navy);
        // The hand points at twelve when unturned, and its hub is at the middle of the picture.
        // SpriteOf's default pivot is that middle, so rotating the sprite turns the hand about the
        // hub.
        k.Over(navy, Cover(Segment(p, {0, -0.12f}, {0, 0.6f}) - 0.035f, aa));
        k.Shape(Circle(p, {0, 0}, 0.08f), {0.92f, 0.22f, 0.15f}, navy, 0.03f, aa);
        return k.c;
    });
    return Named(t, "ClockHand");
}

Engine::TexturePtr PaintVignette() {
    auto t = Art::Paint(64, [](float u, float v) {
        const float x = std::abs(u * 2 - 1), y = std::abs(v * 2 - 1);
        // The fourth powers make rounded-square contours instead of circles: r is 1 at the middle
        // of each side and about 1.19 in the corners. Alpha rises from 0.15 in the centre to 0.80
        // from r = 1 outward.
        const float r = std::pow(std::pow(x, 4.0f) + std::pow(y, 4.0f), 0.25f);
        return Color(1, 0.12f, 0.06f, 0.15f + 0.65f * Smooth(0.45f, 1.0f, r));
    });
    return Named(t, "Flash");
}

template <typename F>
const Engine::TexturePtr& Once(Engine::TexturePtr& slot, F&& paint) {
    // The slot is the caller's static, so the texture lives as long as the program. Every sprite
    // made from it shares it, and a change to the texture shows in all of them.
    if (!slot) slot = paint();
    return slot;
}

}  // namespace

Engine::TexturePtr WallTiles() {
    static Engine::TexturePtr t;
    return Once(t, PaintWall);
}

Engine::TexturePtr WoodBoards() {
    static Engine::TexturePtr t;
    return Once(t, PaintWood);
}

// Builds a grid with its lower left corner at the origin and asks `shade` for a colour at each
// vertex; more columns and rows follow a curved shade more closely. Four columns and two rows give
// 15 vertices and 8 quads.
Engine::MeshPtr ShadedPanel(float width, float height, Vector2 patch, int columns, int rows,
                            const std::function<Color(float, float)>& shade) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "ShadedPanel";
    // At least one cell each way, because both counts are divisors below.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const float x = width * static_cast<float>(i) / columns, y = height * static_cast<float>(j) / rows;
            mesh->vertices.push_back({x, y, 0});
            mesh->normals.push_back({0, 0, -1});
            // Dividing by the patch's size keeps the pattern at the same scale on any panel: a
            // panel twice the patch's width shows it twice.
            mesh->uv.push_back({x / patch.x, y / patch.y});
            mesh->colors.push_back(shade(x, y));
        }
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // the same winding as Mesh::Quad: facing -z
            const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
        }
    mesh->RecalculateBounds();
    return mesh;
}

Engine::TexturePtr BoxCardboard() {
    static Engine::TexturePtr t;
    return Once(t, PaintCardboard);
}

Engine::MeshPtr BoxMesh(float side, float thickness) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "PileBox";
    const Vector3 size{side / 2, side / 2, thickness / 2};
    // each face: its outward normal and its up direction seen from outside; the lid is +z
    const Vector3 faces[6][2] = {{{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}},
                                 {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}}};
    for (const auto& f : faces) {
        const Vector3 n = f[0], up = f[1];
        // For the face looking along -z with y up this gives +x, so the corners run in the same
        // order as ShadedPanel's quads. Swapping the operands would reverse the winding.
        const Vector3 right = glm::cross(n, up);
        const Vector3 c = n * size, r = right * size, u = up * size;
        const bool lid = n.z > 0, bottom = n.z < 0;
        // lid: the left half of the texture; sides: the band across the right half; bottom: plain card
        const auto uv = [&](float s, float t) {
            // Sides have +z as up, so t grows toward the lid. The bottom takes a single point of
            // plain card, well below the side band.
            if (lid) return Vector2(s * 0.5f, t);
            if (bottom) return Vector2(0.75f, 0.1f);
            return Vector2(0.5f + s * 0.5f, 0.375f + t * 0.25f);
        };
        // Taken before the corners are added, so the indices point at this face's own four. Faces
        // share no vertices, 24 in all, because normals and texture coordinates differ at the
        // box's edges.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {c - r - u, c + r - u, c + r + u, c - r + u});
        mesh->normals.insert(mesh->normals.end(), 4, n);
        mesh->uv.insert(mesh->uv.end(), {uv(0, 0), uv(1, 0), uv(1, 1), uv(0, 1)});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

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
    // Looked up by exact equality, so callers should pass the same constants each time; a size
    // that differs by a rounding error paints and keeps another texture.
    static std::vector<Painted> painted;
    Engine::TexturePtr texture;
    for (const Painted& p : painted)
        if (p.width == width && p.height == height && p.tail == tail) texture = p.texture;
    if (!texture) {
        texture = PaintBubble(width, height, tail);
        painted.push_back({width, height, tail, texture});
    }
    const BubbleFrame f = FrameOf(width, height, tail);
    auto sprite = Engine::Sprite::Whole(texture, static_cast<float>(texture->height) / (f.y1 - f.y0));
    // Puts the pivot on the body's centre, not the texture's, so the tail does not shift the
    // bubble. In the 7 by 3 example it is 3.8 / 8.1 = 0.47 across and 2.8 / 4.6 = 0.61 up.
    sprite->pivot = {-f.x0 / (f.x1 - f.x0), -f.y0 / (f.y1 - f.y0)};
    return sprite;
}

Engine::SpritePtr CutPicture(PartList::CONFIGURATION config, float size) {
    static std::array<Engine::TexturePtr, PartList::TOTAL> painted;
    // A configuration out of range shows the nearest valid one. The clamped value picks both the
    // slot and the picture, so a slot cannot hold another configuration's picture.
    const int i = std::clamp(static_cast<int>(config), 0, PartList::TOTAL - 1);
    const auto shown = static_cast<PartList::CONFIGURATION>(i);
    return SpriteOf(Once(painted[static_cast<std::size_t>(i)], [&] { return PaintCutPicture(shown); }), size);
}

Engine::SpritePtr CountPicture(int count, float height) {
    static std::array<Engine::TexturePtr, LastCount - FirstCount + 1> painted;
    // Counts outside the range show the first or last badge, which also keeps the index inside the
    // array.
    const int c = std::clamp(count, FirstCount, LastCount);
    return SpriteOf(Once(painted[static_cast<std::size_t>(c - FirstCount)], [&] { return PaintCount(c); }), height);
}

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
    // The result is not needed here: Once fills t through its reference. The corner radius of H /
    // 2 - 1 = 39 pixels rounds the ends into near half circles.
    Once(t, [] {
        return Named(Art::Panel(W, H, H / 2.0f - 1, {0.10f, 0.05f, 0.04f, 0.62f}, {1, 0.9f, 0.8f, 0.22f}, 3), "Pill");
    });
    return SpriteOf(t, height);
}

Engine::SpritePtr FlashVignette() {
    static Engine::TexturePtr t;
    // One unit on each side, so the scale given to the sprite's object equals the size it covers.
    return SpriteOf(Once(t, PaintVignette), 1);
}

}  // namespace Brascotto::PlayingScreenArt
