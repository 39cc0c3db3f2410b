#include "menus/TouchInput.h"

#include "menus/Touch.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Kestravel::UI {

namespace {

bool Finished(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

}  // namespace

void TouchInput::Update() {
    if (_platform == PLATFORM::NONE) {
        const Engine::RuntimePlatform p = Engine::Application::platform();
        const bool phone = p == Engine::RuntimePlatform::Android || p == Engine::RuntimePlatform::IPhone;
        _platform = phone ? PLATFORM::MOBILE : PLATFORM::PC;
    }
    switch (_platform) {
        case PLATFORM::PC:
            UpdateMouse();
            break;
        case PLATFORM::MOBILE:
            UpdateTouches();
            break;
        case PLATFORM::NONE:
            break;
    }
}

void TouchInput::UpdateMouse() {
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    const Engine::Vector2 at(mouse.x, mouse.y);
    const bool wentDown = Engine::Input::GetMouseButtonDown(0);
    // A click shorter than a frame reports both edges in one frame. Serving
    // only the press would leave the button held down with no release to come.
    if (wentDown) Press(at);
    if (Engine::Input::GetMouseButtonUp(0)) Release(at);
}

void TouchInput::UpdateTouches() {
    const int count = Engine::Input::touchCount();
    if (count == 0) {
        if (_fingerID != -1) LeaveStep();
        return;
    }
    const Engine::Touch& first = Engine::Input::GetTouch(0);
    if (_fingerID == -1) {
        if (Finished(first.phase)) {
            // already gone: nothing to follow, and a button at rest ignores the release
            Release(first.position);
        } else {
            _fingerID = first.fingerId;
            Press(first.position);
        }
    } else if (first.fingerId == _fingerID) {
        if (Finished(first.phase)) {
            if (count == 1) {
                _fingerID = -1;
                Release(first.position);
            } else {
                LeaveStep();
            }
        }
    } else {
        LeaveStep();
    }
}

Touch* TouchInput::ButtonAt(const Engine::Vector2& screenPoint) const {
    if (!_camera) return nullptr;
    Engine::RaycastHit hit;
    const Engine::Ray ray = _camera->ScreenPointToRay(screenPoint);
    if (!gameObject().scene().physics().Raycast(ray, hit, Engine::PhysicsWorld::MaxCastDistance, _camera->cullingMask))
        return nullptr;
    return hit.collider ? hit.collider->gameObject().GetComponent<Touch>() : nullptr;
}

void TouchInput::Press(const Engine::Vector2& screenPoint) {
    _lastDown = ButtonAt(screenPoint);
    if (_lastDown) _lastDown->Down();
}

void TouchInput::Release(const Engine::Vector2& screenPoint) {
    // a miss and a hit on something that is no button both count as "not the pressed button"
    Touch* button = ButtonAt(screenPoint);
    if (button) button->Up();
    if (button != _lastDown && _lastDown) LeaveStep();
}

void TouchInput::LeaveStep() {
    if (_lastDown) {
        _lastDown->Leave();
        _lastDown = nullptr;
    }
    _fingerID = -1;
}

}  // namespace Kestravel::UI
