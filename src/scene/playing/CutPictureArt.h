// The pictures in the chef's bubble: the cut a wave asks for and how many times.
#pragma once

#include "pizza/PartList.h"
#include "platform/SpriteRenderer.h"

namespace Brascotto::PlayingScreenArt {

// a pizza `size` across whose pieces, drawn apart, make the cut config asks for (a value
// outside the nine cuts shows the nearest one)
Engine::SpritePtr CutPicture(PartList::CONFIGURATION config, float size);
// count (2..9) as a cream digit on a round dark badge, `height` units across, origin in the middle
Engine::SpritePtr CountPicture(int count, float height);
constexpr int FirstCount = 2;
constexpr int LastCount = 9;

}  // namespace Brascotto::PlayingScreenArt
