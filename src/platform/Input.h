// Input as the game reads it: touches, the primary mouse button, the back key.
//
// The backend gathers one InputState at the start of each frame (step 1 of the
// frame loop). Devices and scripts do not write touch phases themselves: they
// report where each finger is and whether the mouse is held through an
// InputFeed, which works out began / moved / stationary / ended and the
// button's went-down / went-up edges from one frame to the next.
#pragma once

#include <array>

#include "platform/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // pixels, origin bottom-left, y up
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

constexpr int MaxTouches = 10;

struct InputState {
    std::array<Touch, MaxTouches> touches{};
    int touchCount = 0;
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    // pixels, origin bottom-left
    Vector2 mousePosition{0, 0};
    bool backDown = false;
    // the program left the foreground since the last frame (the window lost
    // its focus or was minimised, the page was hidden)
    bool focusLost = false;
};

class Stash;

class Input {
public:
    // keeps this state aside for a second scene (Engine::Stash), leaving it fresh
    static void Park(Stash& stash);
    static int touchCount();
    // index in [0, touchCount); out of range gives a default touch
    static const Touch& GetTouch(int index);
    // only button 0, the primary, exists
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // pixels with z = 0
    static Vector3 mousePosition();
    // the back key (Escape) went down this frame
    static bool BackKeyDown();
    // the program went to the background since the last frame: a game in play should pause
    static bool FocusLost();

    static const InputState& State();
    // the backend's step 1
    static void SetState(const InputState& state);
};

// Turns "where is each finger now" into touches with phases, frame by frame.
class InputFeed {
public:
    // finger ids are small numbers chosen by the device (0, 1, ...)
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId);
    void CancelAll();
    void SetMouse(Vector2 position, bool held);
    void MoveMouse(Vector2 position);
    void PressBack();
    // the program left the foreground: every finger is cancelled and the frame reports FocusLost
    void LoseFocus();

    // the state of this frame; also forgets ended fingers, the back key and a lost focus
    InputState Commit();

    bool fingerHeld(int fingerId) const;
    bool mouseHeld() const { return _mouseHeld; }
    Vector2 mousePosition() const { return _mousePosition; }

private:
    struct Finger {
        int id = -1;
        bool down = false;
        // went up since the last commit
        bool released = false;
        bool cancelled = false;
        // reported as began at the next commit
        bool fresh = false;
        Vector2 position{0, 0};
        Vector2 lastReported{0, 0};
    };
    Finger* Slot(int fingerId, bool create);

    std::array<Finger, MaxTouches> _fingers{};
    bool _mouseHeld = false;
    bool _mouseWasHeld = false;
    // a press and release both inside one frame still give down then up
    bool _mousePressedSinceCommit = false;
    bool _mouseReleasedSinceCommit = false;
    Vector2 _mousePosition{0, 0};
    bool _back = false;
    bool _focusLost = false;
};

}  // namespace Engine
