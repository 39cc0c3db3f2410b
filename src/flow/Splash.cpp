/*
 * Animates the opening screen, with every movement scaled by the frame's delta time. Awake derives
 * the distances and the sine factor from the start and end values, and the SCROLLING step relies
 * on them. The flag set by Go is what moves LIMBO on to SCROLLING.
 */
#include "flow/Splash.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Brascotto {

void Splash::Awake() {
    _material = _tileRenderer ? _tileRenderer->sharedMaterial : nullptr;
    _scrollOffset = {0, 0};
    _logoPos.y = _logoStartY;
    _logoPos.z = _logoStartZ;
    _logoDistY = _logoStartY - _logoEndY;
    _logoDistZ = _logoStartZ - _logoEndZ;
    // Spreads a quarter turn over the z distance: at z = 4 the logo has travelled 16 of 32 units,
    // the sine is about 0.707 and the height about 10.
    _angle = 1.5707964f / _logoDistZ;
}

void Splash::Update() {
    const float dt = Engine::Time::Delta();
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _go = false;
                ChangeState(STATE::SCROLLING);
            }
            break;
        case STATE::SCROLLING:
            _scrollOffset.y -= 5 * dt;
            if (_material) _material->mainTextureOffset = _scrollOffset;
            // the height follows the z of the previous step
            _logoPos.y = (1 - std::sin((_logoStartZ - _logoPos.z) * _angle)) * _logoDistY;
            if (_logoPos.z > _logoEndZ) _logoPos.z -= dt * _logoSpeed;
            if (_logo) _logo->SetPosition(_logoPos);
            if (_cameraRotation > -22) _cameraRotation -= dt * _rotationSpeed;
            if (_camera) _camera->SetEulerAngles({0, 0, _cameraRotation});
            break;
    }
}

void Splash::ChangeState(STATE state) {
    _state = state;
    if (state == STATE::SCROLLING && _root) _root->SetActive(true);
}

}  // namespace Brascotto
