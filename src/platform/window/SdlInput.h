// SDL's input events turned into InputFeed reports.
//
// Positions become pixels of the drawable with the origin at the bottom-left
// (SDL's y runs down, and on high-density screens window points are not
// pixels). With touch on, SDL's finger events become touches with small
// finger ids, and the mouse events SDL synthesises from touches are dropped so
// a finger is not reported twice; without it, fingers are left to SDL's mouse
// emulation. Escape (and a phone's back button) presses back.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/Input.h"

namespace Engine {

class SdlInput {
public:
    SdlInput(InputFeed& feed, SDL_Window* window, bool touch);

    // true when the event was input and has been reported
    bool Handle(const SDL_Event& event);
    // the window lost focus: fingers are cancelled, the button let go
    void LoseFocus();
    // after the feed's commit: ids of lifted fingers may be given out again
    void EndFrame();
    // the window's real size in event coordinates and in drawable pixels
    void SetWindowSize(int windowW, int windowH, int pixelW, int pixelH);

private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromFinger(float x, float y) const;
    // a small id for SDL's finger id; -1 when every slot is taken
    int FingerSlot(SDL_FingerID id, bool create);

    InputFeed& _feed;
    SDL_Window* _window;
    bool _touch;
    // as last set; positive
    int _windowW = 1, _windowH = 1, _pixelW = 1, _pixelH = 1;
    // SDL finger ids by slot; the slot number is the finger id reported
    std::array<SDL_FingerID, MaxTouches> _fingers{};
    std::array<bool, MaxTouches> _fingerUsed{};
    // lifted this frame; kept until EndFrame so the feed reports the lift under its own id
    std::array<bool, MaxTouches> _fingerLifted{};
};

}  // namespace Engine
