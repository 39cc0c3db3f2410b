// The kitchen behind the play plane: the tiled wall, the wooden counter and
// the pizza boxes piled on it.
#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/Texture.h"

namespace Brascotto::PlayingScreenArt {

// a repeatable patch of glazed terracotta tiles: two across, four rows of bricks up
Engine::TexturePtr WallTiles();
// world units one patch of WallTiles covers
constexpr Engine::Vector2 WallPatch{6, 6};
// a repeatable patch of oiled boards running along u
Engine::TexturePtr WoodBoards();
constexpr Engine::Vector2 WoodPatch{12, 6};
// A flat grid in the xy plane facing -z, from (0, 0) to (width, height), its
// texture repeating every `patch` units and every vertex tinted by shade(x, y).
Engine::MeshPtr ShadedPanel(float width, float height, Engine::Vector2 patch, int columns, int rows,
                            const std::function<Engine::Color(float x, float y)>& shade);

// the pile's cardboard: the lid's print on the left half, the side band on the right
Engine::TexturePtr BoxCardboard();
// a closed box `side` square and `thickness` deep, the lid facing local +z
Engine::MeshPtr BoxMesh(float side, float thickness);

}  // namespace Brascotto::PlayingScreenArt
