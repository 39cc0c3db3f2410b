/*
 * Renders the frame into an offscreen picture first, then clears the window's own framebuffer to
 * black and blits the picture onto it, scaled and centred.
 */
#include "platform/window/BoxedFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/window/GlRenderer.h"

namespace Engine {

bool BoxedFrame::Draw(GlRenderer& renderer, int screenW, int screenH, int windowW, int windowH) {
    if (!_picture.Size(screenW, screenH, 0)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _picture.framebuffer());
    renderer.Render(screenW, screenH);
    // as large as fits, its shape kept, in the middle
    const double scale = std::min(static_cast<double>(windowW) / screenW, static_cast<double>(windowH) / screenH);
    // A 320x240 screen in a 1000x600 window: scale min(3.125, 2.5) = 2.5, so the box is 800x600 at
    // x 100, y 0.
    const int boxW = static_cast<int>(std::lround(screenW * scale)),
              boxH = static_cast<int>(std::lround(screenH * scale));
    const int x = (windowW - boxW) / 2, y = (windowH - boxH) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _picture.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor left on would clip both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowW, windowH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, screenW, screenH, x, y, x + boxW, y + boxH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace Engine
