// A frame drawn at the screen's size when that is not the window's (a
// recorded game played back at its recorded size): into a picture of that
// size, then onto the window as large as it fits, its shape kept, black
// around it.
#pragma once

#include "platform/window/OffscreenTarget.h"

namespace Engine {

class GlRenderer;

class BoxedFrame {
public:
    // False when the picture cannot be made: the caller draws the frame straight.
    bool Draw(GlRenderer& renderer, int screenW, int screenH, int windowW, int windowH);

private:
    OffscreenTarget _picture{GL_LINEAR, true};
};

}  // namespace Engine
