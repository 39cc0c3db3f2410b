// The pictures and meshes of the playing screen, painted in code.
//
// Every texture is painted once per process and shared by every scene built
// after (tests build many); the sprites handed out are small records over
// those textures, sized in world units. Pictures with a transparent rim keep
// their rim's colour in the clear pixels, so linear filtering leaves no fringe.
#pragma once

#include <functional>

#include "pizza/PartList.h"
#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace Brascotto::PlayingScreenArt {

// ---- the kitchen behind the play plane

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

// ---- the pizza box of the pile

// cardboard: the lid's print on the left half, the side band on the right
Engine::TexturePtr BoxCardboard();
// a closed box `side` square and `thickness` deep, the lid facing local +z
Engine::MeshPtr BoxMesh(float side, float thickness);

// ---- the chef and his bubbles

// head and shoulders, `height` units tall, the origin at the bottom middle
Engine::SpritePtr Chef(float height);
// A speech bubble whose body is width x height units, its origin in the
// body's middle, with a tail reaching out of the right side to `tail` (from
// the body's middle, beyond its right edge).
Engine::SpritePtr Bubble(float width, float height, Engine::Vector2 tail);
// a pizza `size` across whose pieces, drawn apart, make the cut config asks for (a value
// outside the nine cuts shows the nearest one)
Engine::SpritePtr CutPicture(PartList::CONFIGURATION config, float size);
// "×count" (2..9) in bold strokes, `height` units tall, origin in the middle
Engine::SpritePtr CountPicture(int count, float height);
constexpr int FirstCount = 2;
constexpr int LastCount = 9;

// ---- the top bar

// a small whole pizza, and the empty place it leaves
Engine::SpritePtr LifeIcon(float size);
Engine::SpritePtr LifeSlot(float size);
// the slow-motion clock's dial, and its hand (pointing up, origin at the dial's middle)
Engine::SpritePtr ClockFace(float size);
Engine::SpritePtr ClockHand(float size);
// a rounded dark pill behind the clock and its countdown, 2.8 times as wide as high
Engine::SpritePtr Pill(float height);
// a red frame, clear in the middle, one unit square (stretched over the view)
Engine::SpritePtr FlashVignette();

}  // namespace Brascotto::PlayingScreenArt
