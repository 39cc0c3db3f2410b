// The chef beside the play plane and the speech bubbles he talks in.
#pragma once

#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

namespace Brascotto::PlayingScreenArt {

// head and shoulders, `height` units tall, the origin at the bottom middle
Engine::SpritePtr Chef(float height);
// A speech bubble whose body is width x height units, its origin in the
// body's middle, with a tail reaching out of the right side to `tail` (from
// the body's middle, beyond its right edge).
Engine::SpritePtr Bubble(float width, float height, Engine::Vector2 tail);

}  // namespace Brascotto::PlayingScreenArt
