/*
 * Translates SDL's mouse, finger and key events into reports to the InputFeed. Handle chooses the
 * report, FingerSlot turns SDL's finger ids into small slot numbers, and positions are scaled by
 * the sizes last given to SetWindowSize. A slot goes from free to used when a finger lands, to
 * lifted when it leaves, and back to free in EndFrame. So a frame handles its events first, then
 * commits the feed, then calls EndFrame.
 */
#include "platform/window/SdlInput.h"

#include <cmath>

namespace Engine {

SdlInput::SdlInput(InputFeed& feed, SDL_Window* window, bool touch) : _feed(feed), _window(window), _touch(touch) {}

void SdlInput::SetWindowSize(int windowW, int windowH, int pixelW, int pixelH) {
    // The last good sizes stay in force, as FromWindow divides by the window's size.
    if (windowW <= 0 || windowH <= 0 || pixelW <= 0 || pixelH <= 0) return;
    _windowW = windowW;
    _windowH = windowH;
    _pixelW = pixelW;
    _pixelH = pixelH;
}

Vector2 SdlInput::FromWindow(float x, float y) const {
    // A 400 x 300 window drawn at 800 x 600 pixels scales by 2 both ways: point (10, 0) becomes
    // (20, 599), and (10, 299) becomes (20, 1).
    const float sx = static_cast<float>(_pixelW) / static_cast<float>(_windowW);
    const float sy = static_cast<float>(_pixelH) / static_cast<float>(_windowH);
    // the top row of pixels is row height - 1 counted from the bottom
    return {x * sx, static_cast<float>(_pixelH) - 1.0f - y * sy};
}

// SDL scales fingers by the window size it believes in, which can be other than
// the real one; undone with the same size, they are window coordinates again.
Vector2 SdlInput::FromFinger(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    return FromWindow(x * static_cast<float>(ww), y * static_cast<float>(wh));
}

int SdlInput::FingerSlot(SDL_FingerID id, bool create) {
    // Lifted slots do not match, so a finger that lands under a reused SDL id in the same frame
    // gets a slot of its own.
    for (int i = 0; i < MaxTouches; ++i)
        if (_fingerUsed[static_cast<std::size_t>(i)] && !_fingerLifted[static_cast<std::size_t>(i)] &&
            _fingers[static_cast<std::size_t>(i)] == id)
            return i;
    if (!create) return -1;
    for (int i = 0; i < MaxTouches; ++i)
        if (!_fingerUsed[static_cast<std::size_t>(i)]) {
            _fingerUsed[static_cast<std::size_t>(i)] = true;
            _fingers[static_cast<std::size_t>(i)] = id;
            return i;
        }
    // With every slot taken, Handle drops the finger yet still counts the event as input.
    return -1;
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (_touch && e.motion.which == SDL_TOUCH_MOUSEID) return true;
            _feed.MoveMouse(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (_touch && e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            _feed.SetMouse(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                           e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_FINGERDOWN: {
            if (!_touch) return true;
            const int id = FingerSlot(e.tfinger.fingerId, true);
            if (id >= 0) _feed.FingerDown(id, FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            if (!_touch) return true;
            const int id = FingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) _feed.FingerMove(id, FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            if (!_touch) return true;
            const int id = FingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) {
                // The lift carries its own position; moving there first ends the touch where the
                // finger left.
                _feed.FingerMove(id, FromFinger(e.tfinger.x, e.tfinger.y));
                _feed.FingerUp(id);
                _fingerLifted[static_cast<std::size_t>(id)] = true;
            }
            return true;
        }
        case SDL_KEYDOWN:
            // A key held down repeats its event, and one press must go back only once.
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) _feed.PressBack();
            return true;
        default:
            return false;
    }
}

void SdlInput::EndFrame() {
    for (int i = 0; i < MaxTouches; ++i)
        if (_fingerLifted[static_cast<std::size_t>(i)]) {
            _fingerLifted[static_cast<std::size_t>(i)] = false;
            _fingerUsed[static_cast<std::size_t>(i)] = false;
        }
}

void SdlInput::LoseFocus() {
    _feed.CancelAll();
    // Cancelled fingers keep their slots until EndFrame, and their later motion or lift events
    // find no match and are ignored.
    _fingerLifted = _fingerUsed;
    if (_feed.mouseHeld()) _feed.SetMouse(_feed.mousePosition(), false);
}

}  // namespace Engine
