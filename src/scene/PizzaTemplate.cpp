#include "scene/PizzaTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/Bumper.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/AnimationCurve.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "slicing/SliceTrigger.h"

namespace Brascotto {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using namespace PizzaLayout;

// ---- shape of the disc, in the whole's space (z toward the camera is negative)

// the top surface from the centre out: (radius, z); cheese, sauce band, crust
constexpr Vector2 Profile[] = {
    {0.00f, -0.120f}, {1.58f, -0.120f}, {1.64f, -0.115f}, {1.72f, -0.130f},
    {1.80f, -0.210f}, {1.90f, -0.240f}, {1.97f, -0.200f}, {Radius, -0.120f},
};
constexpr int ProfilePoints = static_cast<int>(std::size(Profile));
// radii where the texture changes from cheese to sauce and from sauce to crust
constexpr float CheeseEdge = 1.60f;
constexpr float CrustEdge = 1.72f;
// the crust's highest point and the underside
constexpr float TopZ = -0.240f;
constexpr float BottomZ = 0.050f;
// arc steps per sector
constexpr int ArcSteps = 6;
// toppings stand on the cheese
constexpr float ToppingTopZ = -0.165f;
constexpr float ToppingBaseZ = -0.115f;
constexpr int ToppingSteps = 10;
// texture spots outside the disc: bread for the cut faces, baked for the underside
constexpr Vector2 BreadUv{0.04f, 0.04f};
constexpr Vector2 UndersideUv{0.96f, 0.04f};

// the box, before the bumper's 0.5 depth scale
constexpr float BoxWidth = 4.6f;
constexpr float BoxDepth = 1.0f;
// the bump: up by a quarter and back within the 0.3 s the box shows
constexpr float BumpSeconds = 0.3f;
constexpr float BumpPeak = 0.25f;

// The launch's spin impulse bounds. The engine gives every body a unit
// inertia; a disc of radius 2 and mass 1 has an inertia of 2 about its axis,
// so half the spawner's default +-10 gives the spin such a disc would get.
constexpr float SpinImpulse = 5;

// the points for splitting a piece show in front of it
constexpr Vector3 ScoreOffset{0, 0.3f, -1.0f};

constexpr int TextureSize = 256;
constexpr int BoxTextureSize = 128;

float Rad(float degrees) { return degrees * Engine::Math::Deg2Rad; }
Vector3 Polar(float radius, float degrees, float z = 0) {
    return {radius * std::cos(Rad(degrees)), radius * std::sin(Rad(degrees)), z};
}
// the sector's first edge, in degrees
float StartAngle(int sector) { return static_cast<float>(sector) * SectorDegrees; }

struct Topping {
    Vector2 centre;
    float radius;
    // which of a kind's two topping looks
    int look;
};

// Three toppings per sector, each wholly inside it so a cut never halves one;
// odd sectors mirror the layout so neighbours differ.
std::array<Topping, 3> ToppingsOf(int sector) {
    const float a0 = StartAngle(sector);
    const bool odd = sector % 2 == 1;
    const float inner = 22.5f, outerA = odd ? 33.0f : 12.0f, outerB = odd ? 12.0f : 33.0f;
    const auto at = [&](float r, float a) {
        const Vector3 p = Polar(r, a0 + a);
        return Vector2(p.x, p.y);
    };
    return {{{at(0.72f, inner), 0.20f, 0}, {at(1.28f, outerA), 0.20f, 1}, {at(1.24f, outerB), 0.16f, 0}}};
}

// ---- mesh building

class MeshBuilder {
public:
    explicit MeshBuilder(Engine::Mesh& mesh) : _m(mesh) {}

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c = Color::White()) {
        _m.vertices.push_back(p);
        _m.normals.push_back(n);
        _m.uv.push_back(uv);
        _m.colors.push_back(c);
        return static_cast<std::uint32_t>(_m.vertices.size() - 1);
    }
    // texture coordinates straight down the view: the disc fills the texture square
    std::uint32_t Planar(const Vector3& p, const Vector3& n, const Color& c = Color::White()) {
        return Vertex(p, n, {p.x / (2 * Radius) + 0.5f, p.y / (2 * Radius) + 0.5f}, c);
    }
    // a triangle turned to face along `facing` (counter-clockwise seen from there)
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& facing) {
        const Vector3& pa = _m.vertices[a];
        const Vector3 face = glm::cross(_m.vertices[c] - pa, _m.vertices[b] - pa);
        if (glm::dot(face, facing) < 0) std::swap(b, c);
        _m.indices.insert(_m.indices.end(), {a, b, c});
    }
    // a, b, c, d around the quad's edge
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vector3& facing) {
        Tri(a, b, c, facing);
        Tri(a, c, d, facing);
    }
    void Finish() {
        Engine::Bounds b;
        if (!_m.vertices.empty()) {
            Vector3 mn = _m.vertices.front(), mx = mn;
            for (const Vector3& v : _m.vertices) {
                mn = glm::min(mn, v);
                mx = glm::max(mx, v);
            }
            b.SetMinMax(mn, mx);
        }
        _m.bounds = b;
        ++_m.version;
    }

private:
    Engine::Mesh& _m;
};

// the top surface's normal at profile point k, facing the camera
Vector3 ProfileNormal(int k, float degrees) {
    const Vector2 prev = Profile[std::max(k - 1, 0)];
    const Vector2 next = Profile[std::min(k + 1, ProfilePoints - 1)];
    const Vector2 t = next - prev;
    // perpendicular to the profile's run, on the camera's side
    Vector2 n(t.y, -t.x);
    n = glm::length(n) > 0 ? glm::normalize(n) : Vector2(0, -1);
    if (k == 0) return {0, 0, -1};
    const Vector3 radial = Polar(1, degrees);
    return glm::normalize(Vector3(radial.x * n.x, radial.y * n.x, n.y));
}

Engine::MeshPtr MakeSectorMesh(int sector) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "PizzaSector" + std::to_string(sector);
    MeshBuilder b(*mesh);
    const float a0 = StartAngle(sector), a1 = a0 + SectorDegrees;
    const Vector3 toCamera{0, 0, -1};

    // top: cheese, sauce and crust, ring by ring
    std::array<std::array<std::uint32_t, ArcSteps + 1>, ProfilePoints> ring{};
    for (int k = 0; k < ProfilePoints; ++k)
        for (int j = 0; j <= ArcSteps; ++j) {
            const float a = a0 + SectorDegrees * static_cast<float>(j) / ArcSteps;
            ring[k][j] = b.Planar(Polar(Profile[k].x, a, Profile[k].y), ProfileNormal(k, a));
        }
    for (int j = 0; j < ArcSteps; ++j) b.Tri(ring[0][0], ring[1][j], ring[1][j + 1], toCamera);
    for (int k = 1; k + 1 < ProfilePoints; ++k)
        for (int j = 0; j < ArcSteps; ++j) {
            const float a = a0 + SectorDegrees * (static_cast<float>(j) + 0.5f) / ArcSteps;
            b.Quad(ring[k][j], ring[k + 1][j], ring[k + 1][j + 1], ring[k][j + 1], ProfileNormal(k, a));
        }

    // the crust's outer wall
    for (int j = 0; j < ArcSteps; ++j) {
        const float aj = a0 + SectorDegrees * static_cast<float>(j) / ArcSteps;
        const float ak = a0 + SectorDegrees * static_cast<float>(j + 1) / ArcSteps;
        const Vector3 nj = Polar(1, aj), nk = Polar(1, ak);
        const Color shade{0.85f, 0.85f, 0.85f};
        b.Quad(b.Planar(Polar(Radius, aj, Profile[ProfilePoints - 1].y), nj),
               b.Planar(Polar(Radius, ak, Profile[ProfilePoints - 1].y), nk),
               b.Planar(Polar(Radius, ak, BottomZ), nk, shade), b.Planar(Polar(Radius, aj, BottomZ), nj, shade),
               Polar(1, (aj + ak) / 2));
    }

    // underside
    {
        const Vector3 away{0, 0, 1};
        const std::uint32_t centre = b.Vertex({0, 0, BottomZ}, away, UndersideUv);
        for (int j = 0; j < ArcSteps; ++j) {
            const float aj = a0 + SectorDegrees * static_cast<float>(j) / ArcSteps;
            const float ak = a0 + SectorDegrees * static_cast<float>(j + 1) / ArcSteps;
            b.Tri(centre, b.Vertex(Polar(Radius, aj, BottomZ), away, UndersideUv),
                  b.Vertex(Polar(Radius, ak, BottomZ), away, UndersideUv), away);
        }
    }

    // the two cut faces: bread under a line of cheese, seen when the pieces part
    const auto cutFace = [&](float a, const Vector3& facing) {
        const Color top{1.0f, 0.93f, 0.62f}, low{0.92f, 0.86f, 0.76f};
        for (int k = 0; k + 1 < ProfilePoints; ++k) {
            b.Quad(b.Vertex(Polar(Profile[k].x, a, Profile[k].y), facing, BreadUv, top),
                   b.Vertex(Polar(Profile[k + 1].x, a, Profile[k + 1].y), facing, BreadUv, top),
                   b.Vertex(Polar(Profile[k + 1].x, a, BottomZ), facing, BreadUv, low),
                   b.Vertex(Polar(Profile[k].x, a, BottomZ), facing, BreadUv, low), facing);
        }
    };
    cutFace(a0, Polar(1, a0 - 90));
    cutFace(a1, Polar(1, a1 + 90));

    // toppings: low discs on the cheese, coloured by the kind's texture
    for (const Topping& t : ToppingsOf(sector)) {
        const Vector3 c(t.centre.x, t.centre.y, ToppingTopZ);
        const std::uint32_t centre = b.Planar(c, toCamera);
        std::array<std::uint32_t, ToppingSteps + 1> rim{}, rimSide{}, base{};
        for (int j = 0; j <= ToppingSteps; ++j) {
            const float a = 360.0f * static_cast<float>(j) / ToppingSteps;
            const Vector3 out = Polar(1, a);
            const Vector3 p = c + out * t.radius;
            rim[j] = b.Planar(p, toCamera);
            const Vector3 side = glm::normalize(out + Vector3(0, 0, -0.5f));
            rimSide[j] = b.Planar(p, side);
            base[j] = b.Planar(Vector3(p.x, p.y, ToppingBaseZ) + out * 0.02f, side, {0.8f, 0.8f, 0.8f});
        }
        for (int j = 0; j < ToppingSteps; ++j) {
            b.Tri(centre, rim[j], rim[j + 1], toCamera);
            const Vector3 out = Polar(1, 360.0f * (static_cast<float>(j) + 0.5f) / ToppingSteps);
            b.Quad(rimSide[j], rimSide[j + 1], base[j + 1], base[j], out);
        }
    }

    b.Finish();
    return mesh;
}

// a closed pizza box, lid toward the camera; the lid carries the whole texture
Engine::MeshPtr MakeBoxMesh() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "PizzaBox";
    MeshBuilder b(*mesh);
    const float h = BoxWidth / 2, d = BoxDepth / 2;
    const Vector2 edgeUv{0.02f, 0.02f};
    const Vector3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                                 {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (const auto& f : faces) {
        const Vector3 n = f[0], up = f[1];
        const Vector3 right = glm::cross(n, up);
        const Vector3 size{h, h, d};
        const Vector3 c = n * size, r = right * size, u = up * size;
        const bool lid = n.z < 0;
        const Color shade = lid ? Color::White() : Color{0.8f, 0.8f, 0.8f};
        const auto uv = [&](float s, float t) { return lid ? Vector2(s, t) : edgeUv; };
        b.Quad(b.Vertex(c - r - u, n, uv(0, 0), shade), b.Vertex(c + r - u, n, uv(1, 0), shade),
               b.Vertex(c + r + u, n, uv(1, 1), shade), b.Vertex(c - r + u, n, uv(0, 1), shade), n);
    }
    b.Finish();
    return mesh;
}

// ---- textures

// a repeatable hash noise in [0, 1]
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// smooth value noise over a grid of `cell` world units
float Noise(float x, float y, float cell, int seed) {
    const float gx = x / cell + 64, gy = y / cell + 64;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const float fx = gx - static_cast<float>(ix), fy = gy - static_cast<float>(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return Engine::Math::Lerp(Engine::Math::Lerp(a, b, sx), Engine::Math::Lerp(c, d, sx), sy);
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Scale(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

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
            std::copy(t.begin(), t.end(), _all.begin() + s * 3);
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
    std::array<Topping, Sectors * 3> _all{};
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

// paints f(x, y) over the pizza's plane, the texture square spanning the disc
template <typename F>
Engine::TexturePtr Paint(const std::string& name, int size, F&& f) {
    auto t = std::make_shared<Engine::Texture>();
    t->name = name;
    t->width = t->height = size;
    t->rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // rows run bottom-up, so row 0 is the bottom of the picture
            const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(size);
            t->SetPixel(px, py, f(u, v));
        }
    return t;
}

Engine::MaterialPtr KindMaterial(const char* name, Kind kind, const ToppingMap& toppings) {
    auto m = std::make_shared<Engine::Material>();
    m->name = name;
    m->shader = Engine::ShaderKind::Lit;
    m->mainTexture = Paint(name, TextureSize, [&](float u, float v) {
        return PizzaColour(kind, toppings, (u - 0.5f) * 2 * Radius, (v - 0.5f) * 2 * Radius);
    });
    return m;
}

Engine::MaterialPtr BadMaterial() {
    auto m = std::make_shared<Engine::Material>();
    m->name = "PizzaBad";
    // unlit, so the warning red stays loud whatever the light
    m->shader = Engine::ShaderKind::Unlit;
    m->mainTexture = Paint("PizzaBad", TextureSize, [](float u, float v) {
        const float x = (u - 0.5f) * 2 * Radius, y = (v - 0.5f) * 2 * Radius;
        // charred black with glowing red stripes across it
        const float stripe = std::fmod(std::abs(x + y) * 1.6f, 1.0f);
        if (stripe < 0.32f) return Mix({0.92f, 0.10f, 0.06f}, {0.70f, 0.04f, 0.02f}, Noise(x, y, 0.2f, 21));
        return Mix({0.10f, 0.09f, 0.09f}, {0.24f, 0.20f, 0.18f}, Noise(x, y, 0.12f, 23));
    });
    return m;
}

Engine::MaterialPtr BoxMaterial() {
    auto m = std::make_shared<Engine::Material>();
    m->name = "PizzaBox";
    m->shader = Engine::ShaderKind::Lit;
    m->mainTexture = Paint("PizzaBox", BoxTextureSize, [](float u, float v) {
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
    return m;
}

// ---- the tree

Engine::Rigidbody& AddBody(Engine::GameObject& go) {
    auto& body = go.AddComponent<Engine::Rigidbody>();
    body.mass = 1;
    body.drag = 0;
    body.useGravity = true;
    // parked until the launch frees the whole, or a split its sub-pieces
    body.isKinematic = true;
    return body;
}

PizzaPart& AddPiece(Engine::Scene& scene, Engine::Transform& root, const std::string& name,
                    PizzaPart::PART_TYPE type, const PizzaMaterials& materials) {
    auto& go = scene.CreateObject(name, &root);
    auto& part = go.AddComponent<PizzaPart>();
    part.PartType = type;
    part.Body = &AddBody(go);
    auto& score = scene.CreateObject("ScorePos", &go.transform());
    score.transform().SetLocalPosition(ScoreOffset);
    part.ScorePos = &score.transform();
    part._slicedMaterial = materials.sliced;
    part._slicedBadMaterial = materials.bad;
    return part;
}

Engine::GameObject& Marker(Engine::Scene& scene, Engine::Transform& parent, const char* name, const Vector3& at) {
    auto& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    return go;
}

PizzaSlice& AddSector(Engine::Scene& scene, Engine::Transform& whole, int i, const PizzaMaterials& materials,
                      const PizzaMeshes& meshes) {
    auto& go = scene.CreateObject("Sector" + std::to_string(i), &whole);
    const float a0 = StartAngle(i), a1 = a0 + SectorDegrees;

    go.AddComponent<Engine::MeshFilter>().mesh = meshes.sectors[i];
    auto& renderer = go.AddComponent<Engine::MeshRenderer>();
    renderer.sharedMaterial = materials.kinds.empty() ? nullptr : materials.kinds.front();

    auto& collider = go.AddComponent<Engine::ConvexCollider>();
    for (float z : {TopZ, BottomZ}) {
        collider.points.push_back(Polar(ColliderInnerRadius, a0, z));
        collider.points.push_back(Polar(ColliderInnerRadius, a1, z));
        for (int j = 0; j <= 3; ++j) collider.points.push_back(Polar(Radius, a0 + SectorDegrees * j / 3.0f, z));
    }
    auto& trigger = go.AddComponent<SliceTrigger>();

    Marker(scene, go.transform(), "A", Polar(Radius, a1));
    Marker(scene, go.transform(), "B", Polar(Radius, a0));
    Marker(scene, go.transform(), "Left", Polar(PushMarkerDistance, a0 - 90));
    Marker(scene, go.transform(), "Right", Polar(PushMarkerDistance, a0 + 135));

    auto& slice = go.AddComponent<PizzaSlice>();
    slice._trigger = &trigger;
    slice._collider = &collider;
    slice._renderer = &renderer;
    slice.SetAB();
    slice.SetLeftRight();
    return slice;
}

}  // namespace

PizzaMeshes PizzaMeshes::Make() {
    PizzaMeshes m;
    for (int i = 0; i < Sectors; ++i) m.sectors[i] = MakeSectorMesh(i);
    m.box = MakeBoxMesh();
    return m;
}

PizzaMaterials MakePizzaMaterials() {
    const ToppingMap toppings;
    PizzaMaterials m;
    m.kinds = {KindMaterial("PizzaMargherita", Kind::Margherita, toppings),
               KindMaterial("PizzaPepperoni", Kind::Pepperoni, toppings),
               KindMaterial("PizzaMushroomOlive", Kind::MushroomOlive, toppings)};
    m.sliced = std::make_shared<Engine::Material>();
    m.sliced->name = "PizzaSliced";
    // a flash: unlit white over the whole piece
    m.sliced->shader = Engine::ShaderKind::Unlit;
    m.sliced->color = Color::White();
    m.bad = BadMaterial();
    m.box = BoxMaterial();
    return m;
}

Engine::GameObject& BuildPizza(Engine::Scene& scene, Engine::Transform* parent, const PizzaMaterials& materials,
                               const PizzaMeshes& meshes) {
    scene.BeginBuild();
    auto& rootGo = scene.CreateObject("Pizza", parent);
    Engine::Transform& root = rootGo.transform();

    // pieces, parents before children so a split's sub-pieces start in the same frame
    std::vector<PizzaPart*> parts;
    parts.push_back(&AddPiece(scene, root, "Whole", PizzaPart::WHOLE, materials));
    for (int i = 0; i < 2; ++i)
        parts.push_back(&AddPiece(scene, root, "Half" + std::to_string(i), PizzaPart::HALF, materials));
    for (int i = 0; i < 4; ++i)
        parts.push_back(&AddPiece(scene, root, "Quarter" + std::to_string(i), PizzaPart::QUARTER, materials));
    for (int i = 0; i < 8; ++i)
        parts.push_back(&AddPiece(scene, root, "SlicePiece" + std::to_string(i), PizzaPart::SLICE, materials));
    PizzaPart& whole = *parts[0];
    whole.Parts = {parts[1], parts[2]};
    for (int h = 0; h < 2; ++h) parts[1 + h]->Parts = {parts[3 + 2 * h], parts[4 + 2 * h]};
    for (int q = 0; q < 4; ++q) parts[3 + q]->Parts = {parts[7 + 2 * q], parts[8 + 2 * q]};

    std::vector<PizzaSlice*> slices;
    for (int i = 0; i < Sectors; ++i) slices.push_back(&AddSector(scene, whole.transform(), i, materials, meshes));
    whole.Slices = slices;

    // the box
    auto& box = scene.CreateObject("Box", &root);
    auto& model = scene.CreateObject("BoxModel", &box.transform());
    // the bumper always leaves z at 0.5; start there too
    model.transform().SetLocalScale({1, 1, 0.5f});
    model.AddComponent<Engine::MeshFilter>().mesh = meshes.box;
    auto& boxRenderer = model.AddComponent<Engine::MeshRenderer>();
    if (materials.box) {
        boxRenderer.sharedMaterial = materials.box;
    } else {
        boxRenderer.sharedMaterial = std::make_shared<Engine::Material>();
        boxRenderer.sharedMaterial->color = {0.78f, 0.60f, 0.38f};
    }
    boxRenderer.SetEnabled(false);
    auto& bumper = model.AddComponent<Bumper>();
    bumper._curve = Engine::AnimationCurve({{0, 0, 0, 2}, {0.35f, BumpPeak, 0, 0}, {1, 0, 0, 0}});
    bumper._duration = BumpSeconds;

    // Every piece and the box will hold up to all eight sectors as children.
    // Passing the sectors through each of them once here grows their child
    // lists to that size now, so no split or boxing allocates during play.
    std::vector<Engine::Transform*> holders;
    for (PizzaPart* p : parts) holders.push_back(&p->transform());
    holders.push_back(&box.transform());
    for (Engine::Transform* holder : holders) {
        for (PizzaSlice* s : slices) s->transform().SetParent(holder, false);
        for (PizzaSlice* s : slices) s->transform().SetParent(&whole.transform(), false);
    }

    auto& pizza = rootGo.AddComponent<Pizza>();
    pizza._body = whole.Body;
    pizza.TorqueMin = -SpinImpulse;
    pizza.TorqueMax = SpinImpulse;
    pizza.Parts = parts;
    pizza._slices = slices;
    pizza._pizzaMaterials = materials.kinds;
    pizza._bumper = &bumper;
    pizza._pizzaBoxRenderer = &boxRenderer;
    pizza._pizzaBox = &box.transform();

    // a copy waits switched off until its pool hands it out
    rootGo.SetActive(false);
    scene.EndBuild();
    return rootGo;
}

Engine::Scene::Template PizzaTemplate(PizzaMaterials materials) {
    auto meshes = std::make_shared<const PizzaMeshes>(PizzaMeshes::Make());
    auto shared = std::make_shared<const PizzaMaterials>(std::move(materials));
    return [meshes, shared](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPizza(scene, parent, *shared, *meshes);
    };
}

}  // namespace Brascotto
