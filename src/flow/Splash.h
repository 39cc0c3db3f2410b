// Brascotto::Splash: the opening screen's animation while the main flow waits.
//
// Go() shows the splash content; from then on every step scrolls the tiled
// background by five texture lengths per second (through the shared material,
// so every renderer sharing it scrolls too), flies the logo from (0, 34, 20)
// towards (0, 0, -12) at 20 units per second of z, its height falling along a
// quarter sine wave, and rolls the camera about the world z axis from 22 to
// -22 degrees at 30 degrees per second. The logo and the camera stop at the
// first step that passes their end value, so they may overshoot by one step.
// There is no end of its own: the main flow deactivates this object.
#pragma once

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Math.h"

namespace Engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace Engine

namespace Brascotto {

class Splash : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, SCROLLING = 1 };

    // scene: the splash content, activated by Go; may be null
    Engine::GameObject* _root = nullptr;
    // scene: the renderer of the tiled background; may be null (nothing scrolls)
    Engine::Renderer* _tileRenderer = nullptr;
    // scene: the logo; may be null
    Engine::Transform* _logo = nullptr;
    // scene: the splash camera; may be null
    Engine::Transform* _camera = nullptr;

private:
    // the background's shared material, taken from _tileRenderer when created; null without one
    Engine::MaterialPtr _material;
    // the background's texture offset; y only falls
    Engine::Vector2 _scrollOffset{0, 0};
    // where the logo is put; x stays 0
    Engine::Vector3 _logoPos{0, 34, 20};
    float _logoStartY = 34;
    float _logoEndY = 0;
    // _logoStartY - _logoEndY
    float _logoDistY = 34;
    float _logoStartZ = 20;
    float _logoEndZ = -12;
    // _logoStartZ - _logoEndZ
    float _logoDistZ = 32;
    // units of z per second
    float _logoSpeed = 20;
    // radians of the quarter sine wave per unit of z travelled: (pi / 2) / _logoDistZ
    float _angle = 1.5707964f / 32;
    // degrees about the camera's z axis; falls from 22 until it passes -22
    float _cameraRotation = 22;
    // degrees per second
    float _rotationSpeed = 30;
    bool _go = false;
    STATE _state = STATE::LIMBO;

public:
    // requests
    // starts the splash; taken in LIMBO, ignored (left set) once scrolling
    void Go() { _go = true; }

    // queries
    STATE state() const { return _state; }
    const Engine::Vector2& scrollOffset() const { return _scrollOffset; }
    const Engine::Vector3& logoPos() const { return _logoPos; }
    float cameraRotation() const { return _cameraRotation; }
    // the logo has reached its end and stays there
    bool logoLanded() const { return _logoPos.z <= _logoEndZ; }

protected:
    // lifecycle
    void Awake() override;
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
};

}  // namespace Brascotto
