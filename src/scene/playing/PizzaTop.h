// The playing screen's small pizza seen from above, for the cut pictures and the lives.
#pragma once

#include "platform/Math.h"

namespace Brascotto::PlayingScreenArt {

// The top of a pizza at q, in a disc of radius 1 around its middle: one
// pepperoni in every eighth and a basil leaf in every other, each wholly
// inside its eighth so no cut line crosses one.
Engine::Color PizzaTop(Engine::Vector2 q);

}  // namespace Brascotto::PlayingScreenArt
