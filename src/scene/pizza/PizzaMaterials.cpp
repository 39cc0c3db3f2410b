#include "scene/pizza/PizzaMaterials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "scene/art/Canvas.h"
#include "scene/art/Materials.h"
#include "scene/art/Noise.h"
#include "scene/pizza/PizzaLayout.h"

namespace Brascotto {

namespace {

using Art::Hash;
using Art::Mix;
using Art::Scale;
using Engine::Color;
using Engine::Vector2;
using namespace PizzaLayout;

// radii where the picture changes from cheese to sauce and from sauce to crust
constexpr float CheeseEdge = 1.60f;
constexpr float CrustEdge = 1.72f;

constexpr int TextureSize = 256;
// the sliced flash: the kind's own picture unlit and lifted toward a warm white
constexpr Color FlashTint{1.35f, 1.3f, 1.2f, 1};
constexpr int BoxTextureSize = 128;

// The pizza pictures' noise: its own stretch of the shared noise, on a grid of `cell` world units.
float Noise(float x, float y, float cell, int seed) { return Art::Noise(x, y, cell, seed, 0, 64); }

enum class Kind { Margherita, Pepperoni, MushroomOlive };

// the nearest topping of the whole pizza to a point, with the distance as a fraction of its radius
struct Near {
    const Topping* topping = nullptr;
    float fraction = 2;
};

class ToppingMap {
public:
    ToppingMap() {
        for (int s = 0; s < Sectors; ++s) {
            const auto t = ToppingsOf(s);
            std::copy(t.begin(), t.end(), _all.begin() + s * ToppingsPerSector);
        }
    }
    Near At(float x, float y) const {
        Near best;
        for (const Topping& t : _all) {
            const float f = glm::length(Vector2(x, y) - t.centre) / t.radius;
            if (f < best.fraction) best = {&t, f};
        }
        return best;
    }

private:
    std::array<Topping, Sectors * ToppingsPerSector> _all{};
};

Color ToppingColour(Kind kind, const Topping& t, float f, float x, float y) {
    switch (kind) {
        case Kind::Margherita: {
            // basil leaves, a lighter vein along the middle
            const Color leaf{0.16f, 0.48f, 0.14f};
            const float vein = std::abs((x - t.centre.x) - (y - t.centre.y)) / t.radius;
            return vein < 0.12f ? Color{0.36f, 0.66f, 0.30f} : Scale(leaf, 0.85f + 0.3f * (1 - f));
        }
        case Kind::Pepperoni: {
            const Color slice{0.72f, 0.14f, 0.09f};
            if (f > 0.82f) return Color{0.50f, 0.08f, 0.05f};
            return Hash(static_cast<int>(x * 40), static_cast<int>(y * 40), 7) > 0.93f ? Color{0.90f, 0.55f, 0.45f}
                                                                                       : slice;
        }
        case Kind::MushroomOlive:
            if (t.look == 1) {
                // a black olive ring with the cheese showing through
                if (f < 0.42f) return Color{0.99f, 0.88f, 0.55f};
                return Color{0.10f, 0.10f, 0.11f};
            }
            // a mushroom slice: pale cap, darker gills toward the rim
            return f > 0.78f ? Color{0.52f, 0.40f, 0.30f} : Mix({0.86f, 0.78f, 0.66f}, {0.66f, 0.55f, 0.44f}, f);
    }
    return Color::White();
}

Color CheeseColour(Kind kind, float x, float y) {
    const float blotch = Noise(x, y, 0.35f, static_cast<int>(kind) + 11);
    switch (kind) {
        case Kind::Margherita:
            // tomato showing between big pools of mozzarella
            return blotch > 0.45f ? Mix({0.97f, 0.94f, 0.84f}, {1.0f, 0.98f, 0.92f}, blotch)
                                  : Mix({0.78f, 0.18f, 0.08f}, {0.86f, 0.30f, 0.12f}, blotch * 2);
        case Kind::Pepperoni:
            return Mix({1.0f, 0.78f, 0.34f}, {0.93f, 0.62f, 0.24f}, blotch * blotch);
        case Kind::MushroomOlive:
            return Mix({0.99f, 0.90f, 0.60f}, {0.95f, 0.80f, 0.45f}, blotch);
    }
    return Color::White();
}

// what a kind's texture shows at a point of the pizza's plane
Color PizzaColour(Kind kind, const ToppingMap& toppings, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const Color bread{0.94f, 0.82f, 0.58f};
    // outside the disc: the bottom-right corner is the baked underside, the rest the bread of the cut faces
    if (r > Radius) return x > 0 && y < 0 ? Color{0.70f, 0.48f, 0.24f} : bread;
    if (r > CrustEdge) {
        // golden crust, browner toward the rim, with a few charred blisters
        const float t = (r - CrustEdge) / (Radius - CrustEdge);
        Color c = Mix({0.86f, 0.60f, 0.28f}, {0.64f, 0.38f, 0.15f}, t * t);
        if (Noise(x, y, 0.08f, 3) > 0.82f) c = Scale(c, 0.6f);
        return c;
    }
    if (r > CheeseEdge) return Mix({0.80f, 0.17f, 0.08f}, {0.66f, 0.10f, 0.05f}, Noise(x, y, 0.05f, 5));
    const Near n = toppings.At(x, y);
    if (n.topping && n.fraction <= 1.05f) return ToppingColour(kind, *n.topping, n.fraction, x, y);
    Color c = CheeseColour(kind, x, y);
    // oregano
    if (Hash(static_cast<int>((x + 4) * 30), static_cast<int>((y + 4) * 30), 9) > 0.985f) c = {0.25f, 0.34f, 0.12f};
    // a soft shadow around each topping
    if (n.topping && n.fraction < 1.3f) c = Scale(c, 0.88f + 0.12f * (n.fraction - 1.05f) / 0.25f);
    return c;
}

// the texture square spans the disc
Engine::MaterialPtr KindMaterial(const char* name, Kind kind, const ToppingMap& toppings) {
    auto picture = Art::Paint(name, TextureSize, [&](float u, float v) {
        return PizzaColour(kind, toppings, (u - 0.5f) * 2 * Radius, (v - 0.5f) * 2 * Radius);
    });
    return Art::Lit(Color::White(), std::move(picture), name);
}

Engine::MaterialPtr BadMaterial() {
    auto picture = Art::Paint("PizzaBad", TextureSize, [](float u, float v) {
        const float x = (u - 0.5f) * 2 * Radius, y = (v - 0.5f) * 2 * Radius;
        // charred black with glowing red stripes across it
        const float stripe = std::fmod(std::abs(x + y) * 1.6f, 1.0f);
        if (stripe < 0.32f) return Mix({0.92f, 0.10f, 0.06f}, {0.70f, 0.04f, 0.02f}, Noise(x, y, 0.2f, 21));
        return Mix({0.10f, 0.09f, 0.09f}, {0.24f, 0.20f, 0.18f}, Noise(x, y, 0.12f, 23));
    });
    // unlit, so the warning red stays loud whatever the light
    return Art::Unlit(Color::White(), std::move(picture), false, "PizzaBad");
}

Engine::MaterialPtr BoxMaterial() {
    auto picture = Art::Paint("PizzaBox", BoxTextureSize, [](float u, float v) {
        const Color card = Mix({0.80f, 0.62f, 0.40f}, {0.74f, 0.56f, 0.34f}, Noise(u * 4, v * 4, 0.05f, 31));
        const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        if (edge < 0.06f && edge > 0.035f) return Scale(card, 0.75f);
        // the lid's badge: a red disc with a white ring and a white slice
        const Vector2 p(u - 0.5f, v - 0.5f);
        const float r = glm::length(p);
        if (r < 0.30f) {
            if (r > 0.26f) return Color{0.97f, 0.95f, 0.90f};
            const float a = std::atan2(p.y, p.x) * Engine::Math::Rad2Deg;
            if (r < 0.18f && a > 60 && a < 120) return Color{0.97f, 0.95f, 0.90f};
            return Color{0.78f, 0.12f, 0.10f};
        }
        return card;
    });
    return Art::Lit(Color::White(), std::move(picture), "PizzaBox");
}

}  // namespace

PizzaMaterials MakePizzaMaterials() {
    const ToppingMap toppings;
    PizzaMaterials m;
    m.kinds = {KindMaterial("PizzaMargherita", Kind::Margherita, toppings),
               KindMaterial("PizzaPepperoni", Kind::Pepperoni, toppings),
               KindMaterial("PizzaMushroomOlive", Kind::MushroomOlive, toppings)};
    for (const Engine::MaterialPtr& kind : m.kinds)
        m.slicedKinds.push_back(Art::Unlit(FlashTint, kind->mainTexture, false, kind->name + "Sliced"));
    m.sliced = m.slicedKinds.front();
    m.bad = BadMaterial();
    m.box = BoxMaterial();
    return m;
}

}  // namespace Brascotto
