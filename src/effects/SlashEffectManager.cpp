/*
 * Shows a recorded cut as a streak. Slash fills static fields and raises a flag; an instance in
 * IDLE or VISIBLE lowers the flag in its Update and calls Relocate, which places the object and
 * sets the time to hide it. As the flag is shared, the first instance to see it takes the request.
 */
#include "effects/SlashEffectManager.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Stash.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void SlashEffectManager::Slash(const Engine::Vector3& center, const Engine::Vector3& start,
                               const Engine::Vector3& end) {
    _center = center;
    _start = start;
    _end = end;
    _set = true;
}

void SlashEffectManager::Update() {
    switch (_state) {
        case LIMBO:
            _renderer = GetComponent<Engine::Renderer>();
            // a request made before now waits for the next frame
            ChangeState(IDLE);
            break;
        case IDLE:
            if (_set) {
                _set = false;
                ChangeState(VISIBLE);
            }
            break;
        case VISIBLE:
            // Tested before the deadline, so a new slash in the very step the streak would hide
            // keeps it visible and restarts its time.
            if (_set) {
                _set = false;
                Relocate();
            } else if (Engine::Time::UnscaledTime() >= _timeToHide) {
                ChangeState(IDLE);
            }
            break;
    }
}

void SlashEffectManager::OnDestroy() {
    // a request nobody will show is dropped, so a later scene starts clean
    _set = false;
}

void SlashEffectManager::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case LIMBO:
            break;
        case IDLE:
            if (_renderer) _renderer->SetEnabled(false);
            break;
        case VISIBLE:
            Relocate();
            break;
    }
}

void SlashEffectManager::Relocate() {
    const Engine::Vector3 d = _end - _start;
    // A cut along (1, 1) gives 45 degrees and leaves the picture unturned; one along (1, 0) gives
    // 0 and turns it by -45.
    const float angle = std::atan2(d.y, d.x);
    _center.z -= DEPTH_OFFSET;
    Engine::Transform& t = transform();
    t.SetPosition(_center);
    // Rotate adds to the present rotation, so without this reset the angles of successive slashes
    // would pile up.
    t.SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    t.Rotate(Engine::Vector3(0, 0, 1), angle * Engine::Math::Rad2Deg - SPRITE_ANGLE, Engine::Space::Self);
    _timeToHide = Engine::Time::UnscaledTime() + TimeVisible;
    if (_renderer) _renderer->SetEnabled(true);
}

void SlashEffectManager::Park(Engine::Stash& stash) {
    stash.Keep(_set, false);
    stash.Keep(_start, Engine::Vector3{0, 0, 0});
    stash.Keep(_end, Engine::Vector3{0, 0, 0});
    stash.Keep(_center, Engine::Vector3{0, 0, 0});
}
