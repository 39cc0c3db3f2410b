#include "scene/playing/KitchenArt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "scene/art/Canvas.h"
#include "scene/art/MeshBuilder.h"
#include "scene/art/Noise.h"
#include "scene/art/Shapes.h"
#include "scene/art/Sprites.h"

namespace Brascotto::PlayingScreenArt {
namespace {

using Art::Hash;
using Art::Mix;
using Art::Noise;
using Art::Once;
using Art::Scale;
using Art::Smooth;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

Engine::TexturePtr PaintWall() {
    auto t = Art::Paint("KitchenWall", 256, [](float u, float v) {
        const float x = u * WallPatch.x, y = v * WallPatch.y;
        constexpr float TileW = WallPatch.x / 2, TileH = WallPatch.y / 4;
        const int row = static_cast<int>(y / TileH);
        const float xo = std::fmod(x + (row % 2 ? TileW / 2 : 0), WallPatch.x);
        const int col = static_cast<int>(xo / TileW);
        const float tx = std::fmod(xo, TileW), ty = std::fmod(y, TileH);
        const float edge = std::min(std::min(tx, TileW - tx), std::min(ty, TileH - ty));
        // dark and quiet, so the pizzas stand out: little contrast between tiles and grout
        const Color grout{0.16f, 0.095f, 0.07f};
        if (edge < 0.05f) return grout;
        Color tile = Mix({0.34f, 0.19f, 0.125f}, {0.40f, 0.23f, 0.15f}, Hash(col, row, 17));
        tile = Mix(tile, Scale(tile, 0.88f), Noise(x, y, 0.375f, 19, 16));
        // glazed: lighter toward the top of each tile, a bevel darkening the rim
        tile = Scale(tile, 0.92f + 0.1f * ty / TileH);
        tile = Scale(tile, 0.8f + 0.2f * Smooth(0.05f, 0.16f, edge));
        if (ty > TileH - 0.22f && edge > 0.09f) tile = Mix(tile, {0.62f, 0.42f, 0.30f}, 0.12f);
        return tile;
    });
    t->repeat = true;
    return t;
}

Engine::TexturePtr PaintWood() {
    auto t = Art::Paint("CounterWood", 512, 256, [](float u, float v) {
        const float x = u * WoodPatch.x, y = v * WoodPatch.y;
        constexpr float Board = 1.5f;
        const int board = static_cast<int>(y / Board);
        const float by = std::fmod(y, Board);
        // each board has one end joint somewhere along the patch
        const float joint = std::fmod(static_cast<float>(board) * 4.7f + 2.0f, WoodPatch.x);
        const float toJoint = std::abs(x - joint);
        if (by < 0.05f || toJoint < 0.03f) return Color{0.16f, 0.09f, 0.05f};
        const float grain = Noise(x * 0.25f, y * 6.0f, 0.5f, 23 + board, 6);
        const float fine = Noise(x * 2.0f, y * 24.0f, 0.5f, 29, 48);
        Color wood = Mix({0.40f, 0.24f, 0.13f}, {0.56f, 0.36f, 0.20f}, grain * 0.8f + fine * 0.3f);
        wood = Scale(wood, 0.86f + 0.18f * Hash(board, 0, 31));
        // rounded board edges
        wood = Scale(wood, 0.8f + 0.2f * Smooth(0.05f, 0.2f, std::min(by, Board - by)));
        return wood;
    });
    t->repeat = true;
    return t;
}

Engine::TexturePtr PaintCardboard() {
    return Art::Paint("PileBox", 256, [](float u, float v) {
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
                if (r < 0.19f && a > 60 && a < 120) return cream;
                return red;
            }
            return card;
        }
        // the sides: dark edges and a red band around the middle
        if (v > 0.49f && v < 0.51f) return red;
        if (v > 0.375f && v < 0.625f) {
            const float e = std::min(v - 0.375f, 0.625f - v);
            return Scale(card, 0.72f + 0.28f * Smooth(0.0f, 0.03f, e));
        }
        return card;
    });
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

Engine::MeshPtr ShadedPanel(float width, float height, Vector2 patch, int columns, int rows,
                            const std::function<Color(float, float)>& shade) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "ShadedPanel";
    Art::MeshBuilder b(*mesh);
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const Vector3 toViewer{0, 0, -1};
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const float x = width * static_cast<float>(i) / columns, y = height * static_cast<float>(j) / rows;
            b.Vertex({x, y, 0}, toViewer, {x / patch.x, y / patch.y}, shade(x, y));
        }
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), toViewer);
    b.Finish();
    return mesh;
}

Engine::TexturePtr BoxCardboard() {
    static Engine::TexturePtr t;
    return Once(t, PaintCardboard);
}

Engine::MeshPtr BoxMesh(float side, float thickness) {
    auto mesh = Art::StretchedCube("PileBox", {side, side, thickness});
    // Each face's picture runs along its own right and up as seen from
    // outside: up is +y on the lid and the bottom, +z (the lid's side) on the
    // four sides. The lid shows the left half of the texture, the sides the
    // band across the right half, the bottom plain card.
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3 n = mesh->normals[i], p = mesh->vertices[i];
        const bool lid = n.z > 0, bottom = n.z < 0;
        const Vector3 up = lid || bottom ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
        // the corner's place on its face: 0 or 1 along right and up
        const float s = glm::dot(p, glm::cross(n, up)) > 0 ? 1.0f : 0.0f;
        const float t = glm::dot(p, up) > 0 ? 1.0f : 0.0f;
        if (lid)
            mesh->uv[i] = {s * 0.5f, t};
        else if (bottom)
            mesh->uv[i] = {0.75f, 0.1f};
        else
            mesh->uv[i] = {0.5f + s * 0.5f, 0.375f + t * 0.25f};
    }
    return mesh;
}

}  // namespace Brascotto::PlayingScreenArt
