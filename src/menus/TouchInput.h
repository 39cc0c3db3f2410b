// Kestravel::UI::TouchInput: turns the first finger (phones) or the primary
// mouse button (elsewhere) into Down, Up and Leave on the button under it.
//
// The button is found with a ray from the UI camera through the touch point,
// against the layers that camera draws. Only the touch at index 0 counts;
// a second finger, or the tracked finger lifting while others stay down,
// makes the pressed button lose its finger (Leave) rather than be released.
//
// Tracking: the finger is forgotten by every leave step and is never taken
// up from a touch first seen already ended, so a touch that was lost without
// pressing anything does not leave the next tap ignored.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
}

namespace Kestravel::UI {

class Touch;

class TouchInput : public Engine::Component {
public:
    enum class PLATFORM : int { NONE = -1, MOBILE = 0, PC = 1 };

    // scene: the camera the buttons are seen through; without it nothing is ever hit
    Engine::Camera* _camera = nullptr;

private:
    // the button pressed last, until a leave step or a press elsewhere; may be null
    Touch* _lastDown = nullptr;
    // the finger being followed; -1 none
    int _fingerID = -1;
    // decided in the first step and kept
    PLATFORM _platform = PLATFORM::NONE;

public:
    // queries
    PLATFORM platform() const { return _platform; }
    int fingerID() const { return _fingerID; }
    const Touch* lastDown() const { return _lastDown; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void UpdateMouse();
    void UpdateTouches();
    void Press(const Engine::Vector2& screenPoint);
    void Release(const Engine::Vector2& screenPoint);
    void LeaveStep();
    // the button on the object that the ray through the point hits first; null
    // when nothing is hit or the object hit carries no button
    Touch* ButtonAt(const Engine::Vector2& screenPoint) const;
};

}  // namespace Kestravel::UI
