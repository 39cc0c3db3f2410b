// The first game's guide: a ghost finger and the dashed line it draws.
#pragma once

#include "platform/SpriteRenderer.h"

namespace Brascotto::PlayingScreenArt {

// a pale pointing finger with a ring where it touches, `height` units tall,
// its origin at the fingertip's touch point
Engine::SpritePtr GhostFinger(float height);
// a dashed white line `length` units long (and a 32nd of that thick), its origin in the middle
Engine::SpritePtr GuideLine(float length);

}  // namespace Brascotto::PlayingScreenArt
