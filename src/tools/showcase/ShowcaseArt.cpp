/*
 * Paints the showcase's pictures from distance functions and builds digit meshes from the same
 * segment table as the digit sprites. Each painter maps u and v to a centred point, gets a shape's
 * distance there, negative inside, and lays colours over one another by how far the shape covers
 * the pixel. The public functions wrap the textures as sprites of a given world size. Digits exist
 * in two forms, sprite and mesh, so a change to the segment table or thickness alters both.
 */
#include "tools/showcase/ShowcaseArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "scene/art/Canvas.h"
#include "scene/art/Layers.h"
#include "scene/art/MeshBuilder.h"
#include "scene/art/Pictures.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"

namespace Brascotto::ShowcaseArt {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// ---- seven segments in a glyph box 0.6 wide and 1 high, centred on the origin
struct SegmentLine {
    // Ends of the centre line, without the thickness. They must differ, because DigitMeshes
    // normalizes b - a.
    Vector2 a, b;
};
// a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
constexpr SegmentLine Segments[7] = {
    {{-0.2f, 0.44f}, {0.2f, 0.44f}},   {{0.26f, 0.06f}, {0.26f, 0.38f}},     {{0.26f, -0.38f}, {0.26f, -0.06f}},
    {{-0.2f, -0.44f}, {0.2f, -0.44f}}, {{-0.26f, -0.38f}, {-0.26f, -0.06f}}, {{-0.26f, 0.06f}, {-0.26f, 0.38f}},
    {{-0.2f, 0.0f}, {0.2f, 0.0f}},
};
// bit k lights segment k (a = bit 0)
constexpr std::uint8_t Lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr float SegmentThickness = 0.11f;
constexpr float GlyphWidth = 0.6f;
// how bright an unlit segment is drawn, as a share of the ink
constexpr float UnlitShare = 0.16f;
constexpr int DigitPixels = 64;

// The digit must be 0 to 9. For 7 the mask 0x07 has bits 0, 1 and 2 set, which lights a, b and c.
bool IsLit(int digit, int segment) { return (Lit[digit] >> segment) & 1; }

Engine::TexturePtr DigitTexture(int digit, const Color& ink) {
    // 64 * 0.6 is 38.4, cut to 38 pixels wide by 64 high.
    const int w = static_cast<int>(DigitPixels * GlyphWidth), h = DigitPixels;
    const Color unlit = Color(ink.r, ink.g, ink.b, UnlitShare);
    // The name tells only the digit, so the ink is passed along as the variant to tell colours
    // apart.
    return Art::Paint("Digit" + std::to_string(digit), Art::Variant() << ink, w, h, [=](float u, float v) {
        const Vector2 p((u - 0.5f) * GlyphWidth, v - 0.5f);
        // One pixel's height in glyph units, the width of the soft edge.
        const float aa = 1.0f / static_cast<float>(h);
        Art::Layers k(ink);
        for (int s = 0; s < 7; ++s) {
            // Taking off half the thickness turns the distance from the centre line into one from
            // the stroke's edge, so points within 0.055 of the line are inside.
            const float d = Art::Segment(p, Segments[s].a, Segments[s].b) - SegmentThickness / 2;
            k.Over(IsLit(digit, s) ? ink : unlit, Art::Cover(d, aa));
        }
        return k.c;
    });
}

// a square tile of `tint` with picture number n's shape on it
Engine::TexturePtr PictureTexture(int number) {
    constexpr Color Tints[PictureCount] = {
        {0.93f, 0.33f, 0.25f, 1}, {0.98f, 0.75f, 0.2f, 1}, {0.35f, 0.8f, 0.4f, 1},
        {0.3f, 0.6f, 0.95f, 1},   {0.75f, 0.45f, 0.9f, 1},
    };
    // Numbers start at 1 and wrap after PictureCount. A number below 1 would give a negative index
    // here.
    const Color tint = Tints[(number - 1) % PictureCount];
    const Color tile{0.14f, 0.16f, 0.22f, 1}, rim{0.85f, 0.87f, 0.92f, 1};
    return Art::Paint("Picture" + std::to_string(number), 96, [=](float u, float v) {
        const Vector2 p(u * 2 - 1, v * 2 - 1);
        // The point spans 2 units over 96 pixels, so this is one pixel; it must follow the size
        // passed to Paint.
        const float aa = 2.0f / 96;
        Art::Layers k(tile);
        k.Shape(Art::RoundedBox(p, {0, 0}, {0.92f, 0.92f}, 0.2f), tile, rim, 0.05f, aa);
        float d = 0;
        switch ((number - 1) % PictureCount) {
            case 0:
                d = Art::Circle(p, {0, 0}, 0.55f);
                break;
            case 1:
                d = Art::RoundedBox(p, {0, 0}, {0.5f, 0.5f}, 0.08f);
                break;
            case 2:
                d = Art::Triangle(p, {-0.6f, -0.5f}, {0.6f, -0.5f}, {0, 0.6f});
                break;
            case 3:
                d = Art::Star(p, 0.68f, 0.3f);
                break;
            default:
                // A ring: the distance from a circle of radius 0.45, less 0.14, is negative
                // between radii 0.31 and 0.59.
                d = std::abs(Art::Circle(p, {0, 0}, 0.45f)) - 0.14f;
                break;
        }
        k.Over(tint, Art::Cover(d, aa));
        return k.c;
    });
}

}  // namespace

std::array<Engine::SpritePtr, 10> DigitSprites(float height, const Color& ink) {
    std::array<Engine::SpritePtr, 10> out;
    for (int d = 0; d < 10; ++d) out[static_cast<std::size_t>(d)] = Art::SpriteOf(DigitTexture(d, ink), height);
    return out;
}

std::array<Engine::MeshPtr, 10> DigitMeshes(const Color& ink) {
    // The sprites dim an unlit segment through an alpha of 0.16; here the ink itself is scaled, by
    // 0.32.
    const Color unlit = Art::Scale(ink, UnlitShare * 2);
    const Vector3 facing(0, 0, -1);
    std::array<Engine::MeshPtr, 10> out;
    for (int digit = 0; digit < 10; ++digit) {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->name = "DigitMesh" + std::to_string(digit);
        Art::MeshBuilder b(*mesh);
        for (int s = 0; s < 7; ++s) {
            const Vector2 a = Segments[s].a, e = Segments[s].b;
            // Half a thickness along the line, 0.055. The top segment, from -0.2 to 0.2, thus
            // becomes a bar from -0.255 to 0.255.
            const Vector2 along = glm::normalize(e - a) * (SegmentThickness / 2);
            // A quarter turn of along, so the four corners go round in the same direction for
            // upright and level segments.
            const Vector2 across(-along.y, along.x);
            const Color c = IsLit(digit, s) ? ink : unlit;
            // a rectangle around the segment's centre line, its ends reaching half a thickness past it
            const Vector2 corners[4] = {a - along - across, e + along - across, e + along + across, a - along + across};
            // Each segment gets its own four vertices, so a lit colour does not run into an unlit
            // neighbour.
            std::uint32_t v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = b.Vertex({corners[i].x, corners[i].y, 0}, facing,
                                {corners[i].x / GlyphWidth + 0.5f, corners[i].y + 0.5f}, c);
            b.Quad(v[0], v[1], v[2], v[3], facing);
        }
        b.Finish();
        out[static_cast<std::size_t>(digit)] = mesh;
    }
    return out;
}

Engine::SpritePtr Picture(int number, float size) { return Art::SpriteOf(PictureTexture(number), size); }

Engine::SpritePtr PanelOf(float width, float height, const Color& fill, const Color& edge) {
    constexpr float PixelsPerUnit = 32;
    // Cut to whole pixels, but at least 8 a side: 4 by 2 units gives 128 by 64, and a width of 0.1
    // gives 8 instead of 3. Only the height goes to SpriteOf, so the shown width follows from this
    // pixel ratio.
    const int w = std::max(8, static_cast<int>(width * PixelsPerUnit)),
              h = std::max(8, static_cast<int>(height * PixelsPerUnit));
    return Art::SpriteOf(Art::Panel(w, h, 10, fill, edge, 3), height);
}

Engine::SpritePtr Arrow(float size, bool right) {
    auto texture = Art::Paint(right ? "ArrowRight" : "ArrowLeft", 64, [right](float u, float v) {
        // The left arrow mirrors u, so one triangle serves both: its tip at x = 0.5 falls on u =
        // 0.75 for right and u = 0.25 for left.
        const Vector2 p((right ? u : 1 - u) * 2 - 1, v * 2 - 1);
        const float aa = 2.0f / 64;
        Art::Layers k(Color(1, 1, 1, 1));
        k.Shape(Art::Circle(p, {0, 0}, 0.9f), Color(0.2f, 0.45f, 0.75f, 1), Color(0.85f, 0.9f, 1, 1), 0.07f, aa);
        k.Over(Color(1, 1, 1, 1), Art::Cover(Art::Triangle(p, {-0.3f, -0.45f}, {-0.3f, 0.45f}, {0.5f, 0}), aa));
        return k.c;
    });
    return Art::SpriteOf(texture, size);
}

Engine::SpritePtr ItemIcon(float size) {
    // Keeps the texture between calls for every size, so the painting must not depend on size.
    static Engine::TexturePtr painted;
    const auto& texture = Art::Once(painted, [] {
        return Art::Paint("ItemIcon", 64, [](float u, float v) {
            const Vector2 p(u * 2 - 1, v * 2 - 1);
            const float aa = 2.0f / 64;
            Art::Layers k(Color(1, 1, 1, 1));
            // a gem: a diamond with a lighter facet on its upper left
            const float gem = Art::Triangle(p, {-0.8f, 0.2f}, {0.8f, 0.2f}, {0, -0.85f});
            const float crown = Art::RoundedBox(p, {0, 0.42f}, {0.62f, 0.22f}, 0.05f);
            // The smaller of two distances joins the shapes, so the rim follows the outline of the
            // whole gem. Greys and white leave the hue to the renderer's colour, which BlockShop
            // sets.
            k.Shape(std::min(gem, crown), Color(0.8f, 0.8f, 0.8f, 1), Color(1, 1, 1, 1), 0.08f, aa);
            k.Over(Color(1, 1, 1, 1), Art::Cover(Art::Triangle(p, {-0.6f, 0.25f}, {-0.1f, 0.25f}, {-0.1f, 0.6f}), aa));
            return k.c;
        });
    });
    return Art::SpriteOf(texture, size);
}

Engine::SpritePtr Disc(float size) {
    static Engine::TexturePtr painted;
    const auto& texture = Art::Once(painted, [] {
        return Art::Paint("Disc", 96, [](float u, float v) {
            const Vector2 p(u * 2 - 1, v * 2 - 1);
            Art::Layers k(Color(1, 1, 1, 1));
            // Light grey with a white rim, so a renderer's tint can colour it; the last argument
            // is one pixel, 2 / 96.
            k.Shape(Art::Circle(p, {0, 0}, 0.9f), Color(0.85f, 0.85f, 0.85f, 1), Color(1, 1, 1, 1), 0.1f, 2.0f / 96);
            return k.c;
        });
    });
    return Art::SpriteOf(texture, size);
}

}  // namespace Brascotto::ShowcaseArt
