// The playing screen's outline colour.
#pragma once

#include "platform/Math.h"

namespace Brascotto::PlayingScreenArt {

// the warm dark brown every picture of the screen is outlined in; pictures seed their clear pixels with it
constexpr Engine::Color Ink{0.22f, 0.12f, 0.07f, 1};

}  // namespace Brascotto::PlayingScreenArt
