/*
 * Copies the first three channel values of a phaser onto one part of its object's local transform.
 * Start subscribes and OnDestroy unsubscribes; in between, the phaser's own publications drive the
 * work, so there is no Update here.
 */
#include "effects/TransformPhaser.h"

#include "effects/Phaser.h"
#include "platform/Transform.h"

namespace Kestravel::Tools::Motion {

void TransformPhaser::Start() {
    // The lambda holds this, so the id is kept for OnDestroy to remove it. A phaser assigned after
    // Start is not listened to.
    if (_phaser) _listener = _phaser->OnPhase.Add([this](std::span<const float> p) { PhaseHandler(p); });
}

void TransformPhaser::OnDestroy() {
    // a teardown runs every OnDestroy before it frees any object, so the
    // phaser is still there even when its own OnDestroy ran first
    if (_phaser && _listener != 0) _phaser->OnPhase.Remove(_listener);
    _listener = 0;
}

void TransformPhaser::Stop() {
    if (_phaser) _phaser->Stop();
}

void TransformPhaser::Restart() {
    if (_phaser) _phaser->Restart();
}

float TransformPhaser::AngleX() const { return _phaser ? _phaser->GetAngle(0) : 0; }
float TransformPhaser::AngleY() const { return _phaser ? _phaser->GetAngle(1) : 0; }
float TransformPhaser::AngleZ() const { return _phaser ? _phaser->GetAngle(2) : 0; }

void TransformPhaser::PhaseHandler(std::span<const float> phase) {
    if (phase.size() < 3) return;
    _phase = Engine::Vector3(phase[0], phase[1], phase[2]);
    switch (_mode) {
        case MODE::ROTATION:
            transform().SetLocalEulerAngles(_phase);
            break;
        case MODE::MOVE:
            transform().SetLocalPosition(_phase);
            break;
        case MODE::SCALE:
            transform().SetLocalScale(_phase);
            break;
    }
    // Raised after the transform is set, so listeners find the object already moved.
    if (!OnPhase.Empty()) OnPhase.Raise(_phase);
}

}  // namespace Kestravel::Tools::Motion
