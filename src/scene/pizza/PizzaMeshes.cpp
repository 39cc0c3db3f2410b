#include "scene/pizza/PizzaMeshes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "scene/art/MeshBuilder.h"
#include "scene/art/Shapes.h"

namespace Brascotto {

namespace {

using Art::Polar;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using namespace PizzaLayout;

// the top surface from the centre out: (radius, z); cheese, sauce band, crust
constexpr Vector2 Profile[] = {
    {0.00f, -0.120f}, {1.58f, -0.120f}, {1.64f, -0.115f}, {1.72f, -0.130f},
    {1.80f, -0.210f}, {1.90f, TopZ},    {1.97f, -0.200f}, {Radius, -0.120f},
};
constexpr int ProfilePoints = static_cast<int>(std::size(Profile));
// arc steps per sector
constexpr int ArcSteps = 6;
// Small on screen the sector is drawn with coarser arcs, its crust's and its
// toppings': while a unit spans fewer pixels than this (a whole pizza under
// 90 pixels across its radius), the chords of the coarse arcs stray less than
// 0.8 pixel from the fine ones.
constexpr float CoarseBelowPixels = 45;
constexpr int CoarseArcSteps = 3;
// toppings stand on the cheese
constexpr float ToppingTopZ = -0.165f;
constexpr float ToppingBaseZ = -0.115f;
constexpr int ToppingSteps = 10;
constexpr int CoarseToppingSteps = 8;
// texture spots outside the disc: bread for the cut faces, baked for the underside
constexpr Vector2 BreadUv{0.04f, 0.04f};
constexpr Vector2 UndersideUv{0.96f, 0.04f};

// the box, before the bumper's 0.5 depth scale
constexpr float BoxWidth = 4.6f;
constexpr float BoxDepth = 1.0f;

// texture coordinates straight down the view: the disc fills the texture square
std::uint32_t Planar(Art::MeshBuilder& b, const Vector3& p, const Vector3& n, const Color& c = Color::White()) {
    return b.Vertex(p, n, {p.x / (2 * Radius) + 0.5f, p.y / (2 * Radius) + 0.5f}, c);
}

// the top surface's normal at profile point k, facing the camera
Vector3 ProfileNormal(int k, float degrees) {
    const Vector2 prev = Profile[std::max(k - 1, 0)];
    const Vector2 next = Profile[std::min(k + 1, ProfilePoints - 1)];
    const Vector2 t = next - prev;
    // perpendicular to the profile's run, on the camera's side
    Vector2 n(t.y, -t.x);
    n = glm::length(n) > 0 ? glm::normalize(n) : Vector2(0, -1);
    if (k == 0) return {0, 0, -1};
    const Vector2 radial = Polar(1, degrees);
    return glm::normalize(Vector3(radial.x * n.x, radial.y * n.x, n.y));
}

Engine::MeshPtr MakeSectorMesh(int sector, int arcSteps, int toppingSteps, const char* name) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = name + std::to_string(sector);
    Art::MeshBuilder b(*mesh);
    const float a0 = StartAngle(sector), a1 = a0 + SectorDegrees;
    const Vector3 toCamera{0, 0, -1};

    // top: cheese, sauce and crust, ring by ring
    std::array<std::array<std::uint32_t, ArcSteps + 1>, ProfilePoints> ring{};
    for (int k = 0; k < ProfilePoints; ++k)
        for (int j = 0; j <= arcSteps; ++j) {
            const float a = a0 + SectorDegrees * static_cast<float>(j) / arcSteps;
            ring[k][j] = Planar(b, Polar(Profile[k].x, a, Profile[k].y), ProfileNormal(k, a));
        }
    for (int j = 0; j < arcSteps; ++j) b.Tri(ring[0][0], ring[1][j], ring[1][j + 1], toCamera);
    for (int k = 1; k + 1 < ProfilePoints; ++k)
        for (int j = 0; j < arcSteps; ++j) {
            const float a = a0 + SectorDegrees * (static_cast<float>(j) + 0.5f) / arcSteps;
            b.Quad(ring[k][j], ring[k + 1][j], ring[k + 1][j + 1], ring[k][j + 1], ProfileNormal(k, a));
        }

    // the crust's outer wall
    for (int j = 0; j < arcSteps; ++j) {
        const float aj = a0 + SectorDegrees * static_cast<float>(j) / arcSteps;
        const float ak = a0 + SectorDegrees * static_cast<float>(j + 1) / arcSteps;
        const Vector3 nj = Polar(1, aj, 0), nk = Polar(1, ak, 0);
        const Color shade{0.85f, 0.85f, 0.85f};
        b.Quad(Planar(b, Polar(Radius, aj, Profile[ProfilePoints - 1].y), nj),
               Planar(b, Polar(Radius, ak, Profile[ProfilePoints - 1].y), nk),
               Planar(b, Polar(Radius, ak, BottomZ), nk, shade), Planar(b, Polar(Radius, aj, BottomZ), nj, shade),
               Polar(1, (aj + ak) / 2, 0));
    }

    // underside
    {
        const Vector3 away{0, 0, 1};
        const std::uint32_t centre = b.Vertex({0, 0, BottomZ}, away, UndersideUv);
        for (int j = 0; j < arcSteps; ++j) {
            const float aj = a0 + SectorDegrees * static_cast<float>(j) / arcSteps;
            const float ak = a0 + SectorDegrees * static_cast<float>(j + 1) / arcSteps;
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
    cutFace(a0, Polar(1, a0 - 90, 0));
    cutFace(a1, Polar(1, a1 + 90, 0));

    // toppings: low discs on the cheese, coloured by the kind's texture
    for (const Topping& t : ToppingsOf(sector)) {
        const Vector3 c(t.centre.x, t.centre.y, ToppingTopZ);
        const std::uint32_t centre = Planar(b, c, toCamera);
        std::array<std::uint32_t, ToppingSteps + 1> rim{}, rimSide{}, base{};
        for (int j = 0; j <= toppingSteps; ++j) {
            const float a = 360.0f * static_cast<float>(j) / toppingSteps;
            const Vector3 out = Polar(1, a, 0);
            const Vector3 p = c + out * t.radius;
            rim[j] = Planar(b, p, toCamera);
            const Vector3 side = glm::normalize(out + Vector3(0, 0, -0.5f));
            rimSide[j] = Planar(b, p, side);
            base[j] = Planar(b, Vector3(p.x, p.y, ToppingBaseZ) + out * 0.02f, side, {0.8f, 0.8f, 0.8f});
        }
        for (int j = 0; j < toppingSteps; ++j) {
            b.Tri(centre, rim[j], rim[j + 1], toCamera);
            const Vector3 out = Polar(1, 360.0f * (static_cast<float>(j) + 0.5f) / toppingSteps, 0);
            b.Quad(rimSide[j], rimSide[j + 1], base[j + 1], base[j], out);
        }
    }

    b.Finish();
    return mesh;
}

Engine::MeshPtr MakeBoxMesh() {
    auto mesh = Art::StretchedCube("PizzaBox", {BoxWidth, BoxWidth, BoxDepth});
    // the lid keeps the whole texture; the rest is plain card from its corner, a little darker
    const Vector2 edgeUv{0.02f, 0.02f};
    mesh->colors.resize(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const bool lid = mesh->normals[i].z < 0;
        mesh->colors[i] = lid ? Color::White() : Color{0.8f, 0.8f, 0.8f};
        if (!lid) mesh->uv[i] = edgeUv;
    }
    return mesh;
}

}  // namespace

PizzaMeshes PizzaMeshes::Make() {
    PizzaMeshes m;
    for (int i = 0; i < Sectors; ++i) {
        m.sectors[i] = MakeSectorMesh(i, ArcSteps, ToppingSteps, "PizzaSector");
        m.sectors[i]->coarser = MakeSectorMesh(i, CoarseArcSteps, CoarseToppingSteps, "PizzaSectorCoarse");
        m.sectors[i]->coarserBelowPixels = CoarseBelowPixels;
    }
    m.box = MakeBoxMesh();
    return m;
}

}  // namespace Brascotto
