// Kestravel::Core::Display::ResolutionSetter: at start, lowers the screen
// resolution of a landscape screen wider than MaxWidth, or a portrait screen
// higher than MaxHeight, keeping the aspect ratio (fractions dropped), full screen.
#pragma once

#include "platform/Component.h"

namespace Kestravel::Core::Display {

class ResolutionSetter : public Engine::Component {
public:
    // scene: the widest landscape and the highest portrait resolution, pixels
    int MaxWidth = 960;
    int MaxHeight = 540;

protected:
    // lifecycle
    void Start() override;
};

}  // namespace Kestravel::Core::Display
