// The pieces of the top bar: lives, the slow-motion clock, and the red flash
// over the whole view.
#pragma once

#include "platform/SpriteRenderer.h"

namespace Brascotto::PlayingScreenArt {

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
