// The showcase screen's pictures and meshes: seven-segment digits as sprites
// and as meshes, the numbered pictures of the picture store, button faces,
// page arrows and the item icons of the save panel.
#pragma once

#include <array>

#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/SpriteRenderer.h"

namespace Brascotto::ShowcaseArt {

// the ten digit glyphs "0".."9", `height` world units tall, lit segments in `ink`
// over the unlit ones faintly drawn
std::array<Engine::SpritePtr, 10> DigitSprites(float height, const Engine::Color& ink);
// the same digits as flat meshes in the xy plane, facing the camera (-z), one
// unit tall; every digit carries all seven segments (the unlit ones dim), so
// all ten are equally wide
std::array<Engine::MeshPtr, 10> DigitMeshes(const Engine::Color& ink);

// picture `number` (1..PictureCount) of the store: a shape of its own on a tile, `size` units square
constexpr int PictureCount = 5;
Engine::SpritePtr Picture(int number, float size);

// a rounded panel `width` x `height` units, filled and edged
Engine::SpritePtr PanelOf(float width, float height, const Engine::Color& fill, const Engine::Color& edge);
// an arrow pointing right (or left), `size` units square
Engine::SpritePtr Arrow(float size, bool right);
// a small round gem for a lockable item, `size` units square; white, tinted by its renderer
Engine::SpritePtr ItemIcon(float size);
// a disc with a bright rim, white (tinted by its renderer), `size` units across
Engine::SpritePtr Disc(float size);

}  // namespace Brascotto::ShowcaseArt
