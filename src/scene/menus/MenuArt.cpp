#include "scene/menus/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "scene/art/Canvas.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"

namespace Brascotto::MenuArt {
namespace {

using Engine::Color;
using Engine::TexturePtr;
using Engine::Vector2;
using LANGUAGE = Kestravel::Language::Texts::LANGUAGE;
using Art::Smooth;
using Art::SpriteOf;

// texture pixels per world unit: sharp at 1080 lines (60 pixels a unit), and no more
constexpr float PixelsPerUnit = 64;
constexpr float Pi = 3.14159265f;

// signed distance, in pixels, from a rounded rectangle filling a w x h picture
float RoundRect(float u, float v, float w, float h, float radius, float inset = 0) {
    // The box shrinks by radius and inset, then the last line grows it back by radius alone. With
    // w 100, radius 10 and inset 3, the zero line falls 47 pixels from the middle, 3 inside the
    // picture's border.
    const float px = std::abs(u * w - w / 2) - (w / 2 - radius - inset);
    const float py = std::abs(v * h - h / 2) - (h / 2 - radius - inset);
    return std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - radius;
}

// inside a five-pointed star of outer radius r about (cx, cy), one point up
bool InStar(float x, float y, float cx, float cy, float r, float turn = 0) {
    const float dx = x - cx, dy = y - cy;
    const float d = std::hypot(dx, dy);
    // No part of the star lies beyond its points, so this settles far pixels before the angle
    // work.
    if (d > r) return false;
    const float sector = 2 * Pi / 5;
    float a = std::atan2(dx, dy) - turn;
    // Folds the angle, clockwise from straight up, into half a sector either side of a point.
    // Adding two full turns first keeps the remainder's input positive for a turn of up to a full
    // circle, which the small stars in Flag can ask for.
    a = std::fmod(a + 4 * Pi + sector / 2, sector) - sector / 2;
    // the edge from a point (angle 0, radius r) to the notch (angle sector / 2, radius inner)
    const float inner = r * 0.382f;
    const Vector2 tip(0, r), notch(std::sin(sector / 2) * inner, std::cos(sector / 2) * inner);
    // Taking the angle without its sign mirrors the left half of an arm onto the right, so one
    // edge is enough for the test.
    const Vector2 p(std::sin(std::abs(a)) * d, std::cos(std::abs(a)) * d);
    // which side of the tip-notch line the point lies on
    const Vector2 e = notch - tip, q = p - tip;
    return e.x * q.y - e.y * q.x <= 0;
}

// One unit gives 64 pixels; 0.1 gives 6, which is raised to 8 so that a tiny size still yields a
// picture.
int Pixels(float units) { return std::max(8, static_cast<int>(std::lround(units * PixelsPerUnit))); }

// one texture per kind and size, painted the first time it is asked for
using Key = std::tuple<int, int, int, int>;
template <typename F>
TexturePtr Cached(Key key, F&& paint) {
    // A static in a template belongs to one instantiation, and each caller's lambda has its own
    // type, so each caller gets its own map. Entries stay until the process ends. Nothing here
    // locks the map, so calls must not overlap across threads.
    static std::map<Key, TexturePtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TexturePtr t = paint();
    cache.emplace(key, t);
    return t;
}

// ---- the pizza drawn in icons, u, v in 0..1 of a square
Color PizzaPixel(float u, float v, int eighths) {
    const float x = u - 0.5f, y = v - 0.5f;
    const float r = std::hypot(x, y);
    if (r > 0.47f) return Color(0.55f, 0.3f, 0.12f, 0);
    // the share left, counted clockwise from twelve o'clock
    float a = std::atan2(x, y);
    if (a < 0) a += 2 * Pi;
    const bool kept = a <= eighths * (Pi / 4) + 1e-4f;
    const float edge = 1.0f - Smooth(0.455f, 0.47f, r);
    if (!kept) return Color(1, 0.95f, 0.85f, 0.22f * edge);
    Color c;
    if (r > 0.4f) {
        const float bake = Smooth(0.4f, 0.47f, r);
        c = Color::Lerp(Color(0.93f, 0.68f, 0.32f, 1), Color(0.66f, 0.38f, 0.14f, 1), bake);
    } else if (r > 0.36f) {
        c = Color(0.8f, 0.16f, 0.08f, 1);
    } else {
        c = Color(1, 0.83f, 0.36f, 1);
        // pepperoni in a ring and one in the middle
        const float ring[][2] = {{0, 0.22f},       {0.19f, 0.11f},  {0.19f, -0.11f}, {0, -0.22f},
                                 {-0.19f, -0.11f}, {-0.19f, 0.11f}, {0, 0}};
        for (const auto& p : ring)
            if (std::hypot(x - p[0], y - p[1]) < 0.065f) c = Color(0.72f, 0.14f, 0.1f, 1);
    }
    // the cut lines between the eighths
    const float toLine = std::fmod(a, Pi / 4);
    const float gap = std::min(toLine, Pi / 4 - toLine) * r;
    if (gap < 0.008f && r < 0.4f) c = Color::Lerp(c, Color(0.6f, 0.35f, 0.12f, 1), 0.7f);
    c.a = edge;
    return c;
}

}  // namespace

// ---- buttons

Engine::SpritePtr ButtonFace(Tone tone, Vector2 size) {
    const int w = Pixels(size.x), h = Pixels(size.y);
    // Two sizes that round to the same pixels share a texture; SpriteOf below still receives the
    // exact height.
    TexturePtr t = Cached({0, static_cast<int>(tone), w, h}, [&] {
        static const Color fills[] = {
            {0.29f, 0.63f, 0.24f, 1},  // GO: basil
            {0.86f, 0.33f, 0.16f, 1},  // PLAIN: tomato
            {0.5f, 0.31f, 0.18f, 1},   // QUIET: crust brown
            {0.7f, 0.12f, 0.1f, 1},    // DANGER: deep red
        };
        // The tone's number picks the row, so the table must keep the order of Tone's values, and
        // a new tone needs a row of its own.
        const Color fill = fills[static_cast<int>(tone)];
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float radius = std::min(fw, fh) * 0.32f;
        // The tone alone is enough as the variant: fill follows from it, and the radius follows
        // from the width and height that Paint already keys on.
        return Art::Paint("ButtonFace", Art::Variant() << static_cast<int>(tone), w, h, [=](float u, float v) {
            const float d = RoundRect(u, v, fw, fh, radius);
            // The fade lies mostly inside the edge. A border pixel's middle is half a pixel in, at
            // d = -0.5, and gets an alpha of about 0.74.
            const float alpha = 1.0f - Smooth(-1.0f, 0.5f, d);
            // light from above: brighter top half, a darker foot band
            const float light = 0.82f + 0.3f * Smooth(0.1f, 0.95f, v);
            // Light runs from 0.82 at the foot to 1.12 at the top; the strongest channel in the
            // table, 0.86, reaches about 0.96 and so does not clip.
            Color c(fill.r * light, fill.g * light, fill.b * light, 1);
            // a gloss line under the top rim
            const float gloss = Smooth(0.72f, 0.8f, v) * (1 - Smooth(0.82f, 0.9f, v));
            c = Color::Lerp(c, Color(1, 1, 1, 1), 0.18f * gloss);
            // the rim, a little darker, drawn inside the edge
            const float rim = Smooth(-6.0f, -4.0f, d);
            // Distances are negative inside, so the rim is solid for the outer 4 pixels and blends
            // into the face over the next 2.
            c = Color::Lerp(c, Color(fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1), rim);
            c.a = alpha;
            return c;
        });
    });
    return SpriteOf(t, size.y);
}

Engine::SpritePtr ButtonShadow(Vector2 size) {
    const int w = Pixels(size.x), h = Pixels(size.y);
    TexturePtr t = Cached({1, 0, w, h}, [&] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float radius = std::min(fw, fh) * 0.32f;
        return Art::Paint("ButtonShadow", w, h, [=](float u, float v) {
            // The inset of 3 matches the fade's outer end: d is 3 at the middle of the picture's
            // sides, where alpha reaches zero, so the blur is not cut off at the border.
            const float d = RoundRect(u, v, fw, fh, radius, 3);
            return Color(0.05f, 0.02f, 0.01f, 0.55f * (1.0f - Smooth(-3.0f, 3.0f, d)));
        });
    });
    return SpriteOf(t, size.y);
}

Engine::SpritePtr Board(Vector2 size, bool opaque) {
    // half resolution: a board is large and soft
    const int w = Pixels(size.x) / 2, h = Pixels(size.y) / 2;
    TexturePtr t = Cached({2, opaque ? 1 : 0, w, h}, [&] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float body = opaque ? 1.0f : 0.95f;
        return Art::Paint(opaque ? "SolidBoard" : "MenuBoard", w, h, [=](float u, float v) {
            const float d = RoundRect(u, v, fw, fh, 22);
            const float alpha = 1.0f - Smooth(-1.0f, 0.5f, d);
            // nearly opaque: what lies beneath (the chef's bubble, a menu under an overlay)
            // showing through reads as a mistake, and the dim already keeps the game in sight
            Color c = Color::Lerp(Color(0.2f, 0.11f, 0.06f, body), Color(0.3f, 0.17f, 0.09f, body), v);
            // a cream rim
            const float rim = Smooth(-5.0f, -3.5f, d);
            c = Color::Lerp(c, Color(0.98f, 0.88f, 0.62f, body), rim);
            c.a *= alpha;
            return c;
        });
    });
    return SpriteOf(t, size.y);
}

Engine::SpritePtr BarGroove(Vector2 size) {
    const int w = Pixels(size.x), h = Pixels(size.y);
    TexturePtr t = Cached({9, 0, w, h}, [&] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        return Art::Paint("BarGroove", w, h, [=](float u, float v) {
            const float d = RoundRect(u, v, fw, fh, fh / 2);
            // darker at the top: a groove cut into the board
            Color c = Color::Lerp(Color(0.07f, 0.04f, 0.02f, 1), Color(0.16f, 0.09f, 0.05f, 1), 1 - v);
            c = Color::Lerp(c, Color(0.55f, 0.4f, 0.25f, 1), Smooth(-2.5f, -1.0f, d) * 0.6f);
            c.a = 1.0f - Smooth(-1.0f, 0.5f, d);
            return c;
        });
    });
    return Art::SpriteOf(t, size.y, {0, 0.5f});
}

Engine::SpritePtr BarFill(Vector2 size) {
    const int w = Pixels(size.x), h = Pixels(size.y);
    TexturePtr t = Cached({10, 0, w, h}, [&] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        return Art::Paint("BarFill", w, h, [=](float u, float v) {
            const float d = RoundRect(u, v, fw, fh, fh / 2, 2);
            // tomato to gold along the bar, a gloss across its top
            Color c = Color::Lerp(Color(0.86f, 0.33f, 0.16f, 1), Color(1, 0.78f, 0.25f, 1), u);
            c = Color::Lerp(c, Color(1, 1, 1, 1), 0.3f * Smooth(0.55f, 0.8f, v) * (1 - Smooth(0.8f, 0.95f, v)));
            c.a = 1.0f - Smooth(-1.0f, 0.5f, d);
            return c;
        });
    });
    return Art::SpriteOf(t, size.y, {0, 0.5f});
}

Engine::SpritePtr RowBand(Vector2 size) {
    const int w = Pixels(size.x) / 2, h = Pixels(size.y) / 2;
    TexturePtr t = Cached({11, 0, w, h}, [&] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        return Art::Paint("RowBand", w, h, [=](float u, float v) {
            const float d = RoundRect(u, v, fw, fh, fh * 0.35f);
            return Color(1, 0.9f, 0.7f, 0.08f * (1.0f - Smooth(-1.0f, 0.5f, d)));
        });
    });
    return SpriteOf(t, size.y);
}

Engine::SpritePtr Dim() {
    static TexturePtr t = [] {
        TexturePtr solid = Engine::Texture::Solid(2, 2, 0x0a050399);
        solid->name = "Dim";
        return solid;
    }();
    // Two pixels at two per unit make a sprite one unit square, so its scale is the area covered
    // in units.
    return Engine::Sprite::Whole(t, 2);
}

// ---- icons

Engine::SpritePtr PauseIcon(float size) {
    const int n = Pixels(size);
    TexturePtr t = Cached({3, 0, n, n}, [&] {
        return Art::Paint("PauseIcon", n, [](float u, float v) {
            // The distance to the nearer of the two bar middles lets one test draw both bars.
            const float bar = std::min(std::abs(u - 0.34f), std::abs(u - 0.66f));
            const float inside = (1 - Smooth(0.09f, 0.11f, bar)) * (1 - Smooth(0.33f, 0.35f, std::abs(v - 0.5f)));
            return Color(1, 0.98f, 0.92f, inside);
        });
    });
    return SpriteOf(t, size);
}

Engine::SpritePtr SoundIcon(bool on, float size) {
    const int n = Pixels(size);
    TexturePtr t = Cached({4, on ? 1 : 0, n, n}, [&] {
        return Art::Paint(on ? "SoundOn" : "SoundOff", n, [on](float u, float v) {
            const float x = u - 0.5f, y = v - 0.5f;
            float a = 0;
            // the box and the horn
            if (x > -0.34f && x < -0.18f && std::abs(y) < 0.1f) a = 1;
            if (x >= -0.18f && x < 0.02f && std::abs(y) < 0.1f + (x + 0.18f) * 1.1f) a = 1;
            if (on) {
                // two arcs about the horn's mouth
                const float r = std::hypot(x - 0.02f, y);
                const bool ahead = x > 0.05f && std::abs(y) < (x - 0.02f) * 1.3f;
                if (ahead && (std::abs(r - 0.17f) < 0.035f || std::abs(r - 0.3f) < 0.035f)) a = 1;
            } else {
                // muted: a red badge ringed in cream with a bold cream cross where the
                // waves would be; the cream stands far from the dark face and from the red
                const float cx = x - 0.24f;
                const float r = std::hypot(cx, y);
                if (r < 0.22f) {
                    const bool cross = std::abs(cx) < 0.11f && std::abs(y) < 0.11f &&
                                       (std::abs(cx - y) < 0.05f || std::abs(cx + y) < 0.05f);
                    if (cross || r > 0.185f) return Color(1, 0.98f, 0.92f, 1 - Smooth(0.205f, 0.22f, r));
                    return Color(0.62f, 0.08f, 0.07f, 1);
                }
            }
            return Color(1, 0.98f, 0.92f, a);
        });
    });
    return SpriteOf(t, size);
}

Engine::SpritePtr PizzaShare(int eighths, float size) {
    const int n = Pixels(size);
    TexturePtr t = Cached({5, eighths, n, n}, [&] {
        // The share shapes the pixels, so it is in the variant here as well as in the key above.
        return Art::Paint("PizzaShare", Art::Variant() << eighths, n, n,
                          [eighths](float u, float v) { return PizzaPixel(u, v, eighths); });
    });
    return SpriteOf(t, size);
}

Engine::SpritePtr Star(float size) {
    const int n = Pixels(size);
    TexturePtr t = Cached({6, 0, n, n}, [&] {
        return Art::Paint("Star", n, [](float u, float v) {
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            if (InStar(u, v, 0.5f, 0.5f, 0.42f)) {
                const float shade = 0.85f + 0.15f * v;
                return Color(1 * shade, 0.82f * shade, 0.2f * shade, 1);
            }
            // a warm glow around it
            return Color(1, 0.85f, 0.35f, 0.45f * (1 - Smooth(0.15f, 0.5f, r)));
        });
    });
    return SpriteOf(t, size);
}

Engine::SpritePtr Emblem(float size) {
    const int n = Pixels(size);
    TexturePtr t = Cached({7, 0, n, n}, [&] {
        return Art::Paint("Emblem", n, [](float u, float v) {
            // a basil leaf lying across the top right of the pizza
            const float lx = (u - 0.66f) * 0.8f + (v - 0.7f) * 0.6f, ly = -(u - 0.66f) * 0.6f + (v - 0.7f) * 0.8f;
            // The factors 0.8 and 0.6 form a unit direction, so lx and ly are true lengths along
            // and across the leaf. The divisors are squared half axes, about 0.134 by 0.059.
            if ((lx * lx) / 0.018f + (ly * ly) / 0.0035f < 1) {
                const float vein = std::abs(ly) < 0.006f ? 0.8f : 1.0f;
                return Color(0.2f * vein, 0.55f * vein, 0.18f * vein, 1);
            }
            return PizzaPixel(u, v, 8);
        });
    });
    return SpriteOf(t, size);
}

Engine::SpritePtr AchievementIcon(int tier, float size) {
    tier = std::clamp(tier, 0, 4);
    const int n = Pixels(size);
    TexturePtr t = Cached({12, tier, n, n}, [&] {
        // bronze, silver, gold, ruby, sapphire
        static const Color metals[] = {{0.72f, 0.45f, 0.22f, 1},
                                       {0.78f, 0.8f, 0.84f, 1},
                                       {1, 0.8f, 0.25f, 1},
                                       {0.85f, 0.2f, 0.3f, 1},
                                       {0.3f, 0.5f, 0.95f, 1}};
        const Color metal = metals[tier];
        const int boxes = tier + 1;
        return Art::Paint("AchievementIcon", Art::Variant() << tier, n, n, [=](float u, float v) {
            const float x = u - 0.5f, y = v - 0.5f;
            const float r = std::hypot(x, y);
            const float edge = 1.0f - Smooth(0.46f, 0.48f, r);
            if (edge <= 0) return Color(metal.r, metal.g, metal.b, 0);
            // the rim: the metal, lit from the top left
            const float light = 0.75f + 0.35f * Smooth(-0.5f, 0.5f, y - x);
            Color c(std::min(metal.r * light, 1.0f), std::min(metal.g * light, 1.0f), std::min(metal.b * light, 1.0f),
                    1);
            if (r < 0.39f) {
                // the medal's face, a warm dark, and the stack of boxes on it
                c = Color::Lerp(Color(0.5f, 0.31f, 0.18f, 1), Color(0.36f, 0.21f, 0.12f, 1), Smooth(0.0f, 0.39f, r));
                // fewer boxes stand larger, every stack about the face's middle
                const float boxH = std::min(0.16f, 0.6f / static_cast<float>(boxes)),
                            boxW = 0.5f - 0.025f * static_cast<float>(boxes);
                const float bottom = -0.5f * boxH * static_cast<float>(boxes) - (tier == 4 ? 0.06f : 0.0f);
                for (int b = 0; b < boxes; ++b) {
                    const float y0 = bottom + boxH * static_cast<float>(b), y1 = y0 + boxH * 0.9f;
                    // each box a little askew on the one below
                    const float shift = (b % 2 == 0 ? 1.0f : -1.0f) * 0.018f * static_cast<float>(b);
                    if (y >= y0 && y <= y1 && std::abs(x - shift) <= boxW / 2) {
                        const bool lid = y > y1 - boxH * 0.28f;
                        c = lid ? Color(1, 0.9f, 0.7f, 1) : Color(0.88f, 0.68f, 0.42f, 1);
                        // the lid's seam and a red print on the front
                        if (!lid && std::abs(x - shift) < 0.045f && y < y1 - boxH * 0.4f && y > y0 + boxH * 0.2f)
                            c = Color(0.8f, 0.18f, 0.12f, 1);
                    }
                }
                // the top tier wears a chef's hat on its stack
                if (tier == 4) {
                    const float top = bottom + boxH * static_cast<float>(boxes);
                    const float puff = std::min({std::hypot(x, y - top - 0.07f) - 0.07f,
                                                 std::hypot(x - 0.06f, y - top - 0.05f) - 0.05f,
                                                 std::hypot(x + 0.06f, y - top - 0.05f) - 0.05f});
                    if (puff < 0 || (std::abs(x) < 0.07f && y > top - 0.005f && y < top + 0.04f)) c = Color(1, 1, 1, 1);
                }
            } else if (r < 0.41f) {
                c = Color::Lerp(c, Color(0.1f, 0.05f, 0.02f, 1), 0.6f);
            }
            c.a = edge;
            return c;
        });
    });
    return SpriteOf(t, size);
}

// ---- flags

Engine::SpritePtr Flag(LANGUAGE language, float height) {
    const int h = Pixels(height), w = h * 3 / 2;
    TexturePtr t = Cached({8, static_cast<int>(language), w, h}, [&] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        return Art::Paint("Flag", Art::Variant() << static_cast<int>(language), w, h, [=](float u, float v) {
            auto bands = [](float s, Color a, Color b, Color c) { return s > 2.0f / 3 ? a : s > 1.0f / 3 ? b : c; };
            const Color white(0.97f, 0.97f, 0.97f, 1);
            Color c = white;
            switch (language) {
                case LANGUAGE::ENGLISH: {
                    // the crosses of the union flag, in the flag's own proportions
                    const float x = (u - 0.5f) * 3, y = (v - 0.5f) * 2;
                    const float d1 = std::abs(2 * x - 3 * y) / 3.606f, d2 = std::abs(2 * x + 3 * y) / 3.606f;
                    const float diag = std::min(d1, d2);
                    c = Color(0.0f, 0.14f, 0.41f, 1);
                    if (diag < 0.2f) c = white;
                    if (diag < 0.07f) c = Color(0.78f, 0.06f, 0.18f, 1);
                    if (std::abs(x) < 0.33f || std::abs(y) < 0.33f) c = white;
                    if (std::abs(x) < 0.2f || std::abs(y) < 0.2f) c = Color(0.78f, 0.06f, 0.18f, 1);
                    break;
                }
                case LANGUAGE::RUSSIAN:
                    c = bands(v, white, Color(0.0f, 0.22f, 0.65f, 1), Color(0.84f, 0.17f, 0.12f, 1));
                    break;
                case LANGUAGE::SPANISH:
                    c = std::abs(v - 0.5f) < 0.25f ? Color(1, 0.77f, 0, 1) : Color(0.67f, 0.08f, 0.11f, 1);
                    break;
                case LANGUAGE::FRENCH:
                    c = bands(1 - u, Color(0.0f, 0.14f, 0.58f, 1), white, Color(0.93f, 0.16f, 0.22f, 1));
                    break;
                case LANGUAGE::GERMAN:
                    c = bands(v, Color(0.05f, 0.05f, 0.05f, 1), Color(0.87f, 0, 0, 1), Color(1, 0.81f, 0, 1));
                    break;
                case LANGUAGE::DUTCH:
                    c = bands(v, Color(0.68f, 0.11f, 0.16f, 1), white, Color(0.13f, 0.27f, 0.55f, 1));
                    break;
                case LANGUAGE::ITALIAN:
                    c = bands(1 - u, Color(0, 0.57f, 0.27f, 1), white, Color(0.81f, 0.17f, 0.21f, 1));
                    break;
                case LANGUAGE::CHINESE: {
                    c = Color(0.93f, 0.11f, 0.14f, 1);
                    const float x = u * 1.5f, y = v;
                    const Color gold(1, 0.87f, 0, 1);
                    if (InStar(x, y, 0.25f, 0.75f, 0.15f)) c = gold;
                    const float small[][2] = {{0.5f, 0.9f}, {0.6f, 0.8f}, {0.6f, 0.65f}, {0.5f, 0.55f}};
                    for (const auto& s : small)
                        if (InStar(x, y, s[0], s[1], 0.05f, std::atan2(s[0] - 0.25f, s[1] - 0.75f) + Pi)) c = gold;
                    break;
                }
                case LANGUAGE::PORTUGUESE: {
                    c = u < 0.4f ? Color(0, 0.4f, 0.2f, 1) : Color(1, 0, 0, 1);
                    const float r = std::hypot((u - 0.4f) * 1.5f, v - 0.5f);
                    if (r < 0.25f)
                        c = r < 0.17f ? (r < 0.12f ? Color(0.9f, 0.05f, 0.1f, 1) : white) : Color(1, 0.87f, 0, 1);
                    break;
                }
                default:
                    break;
            }
            // a thin dark frame and rounded corners
            const float d = RoundRect(u, v, fw, fh, 6);
            if (d > -2.0f) c = Color::Lerp(c, Color(0.15f, 0.1f, 0.08f, 1), 0.7f);
            c.a = 1.0f - Smooth(-1.0f, 0.5f, d);
            return c;
        });
    });
    return SpriteOf(t, height);
}

// ---- the splash

TexturePtr SplashTiles() {
    static TexturePtr t = [] {
        TexturePtr tiles = Art::Paint("SplashTiles", 128, [](float u, float v) {
            // a red and cream check, two squares a side, woven threads across
            const bool cream = (u < 0.5f) == (v < 0.5f);
            Color c = cream ? Color(0.99f, 0.93f, 0.8f, 1) : Color(0.78f, 0.16f, 0.12f, 1);
            // Sixteen whole waves fit across the tile, so the weave joins up where the texture
            // repeats.
            const float thread = 0.04f * std::sin(u * 2 * Pi * 16) * std::sin(v * 2 * Pi * 16);
            c = Color(c.r + thread, c.g + thread, c.b + thread, 1);
            if (cream) {
                // a small pizza in the middle of the cream square
                const float su = std::fmod(u * 2, 1.0f), sv = std::fmod(v * 2, 1.0f);
                // Dividing by 0.8 shrinks the pizza about the square's middle, to a radius of
                // 0.376 of the square. Coordinates then run past 0..1, where PizzaPixel returns a
                // clear colour.
                const float iu = (su - 0.5f) / 0.8f + 0.5f, iv = (sv - 0.5f) / 0.8f + 0.5f;
                const Color p = PizzaPixel(iu, iv, 8);
                // The pizza's alpha serves as the mixing weight and the result is given alpha 1,
                // which keeps the tile opaque.
                c = Color::Lerp(c, Color(p.r, p.g, p.b, 1), p.a);
            }
            return c;
        });
        // Paint returns textures that do not repeat, so this is switched on afterwards for the
        // pattern to tile.
        tiles->repeat = true;
        return tiles;
    }();
    return t;
}

}  // namespace Brascotto::MenuArt
