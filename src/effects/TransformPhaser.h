// Kestravel::Tools::Motion::TransformPhaser: puts a phaser's first three values
// on its object's local rotation (Euler degrees), position or scale.
//
// It listens to the phaser from its start until it is destroyed. Without a
// phaser it does nothing; a publication with fewer than three values is
// ignored, so the object is never given made-up components.
#pragma once

#include <span>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Kestravel::Tools::Phaser {
class Phaser;
}

namespace Kestravel::Tools::Motion {

class TransformPhaser : public Engine::Component {
public:
    enum class MODE : int { ROTATION = 0, MOVE = 1, SCALE = 2 };

    // scene
    // the phaser followed; may be null
    Tools::Phaser::Phaser* _phaser = nullptr;
    MODE _mode = MODE::ROTATION;

    // the value just applied
    Engine::Event<Engine::Vector3> OnPhase;

private:
    // the last value applied
    Engine::Vector3 _phase{0, 0, 0};
    // our listener on _phaser's OnPhase; 0 while not listening
    Engine::ListenerId _listener = 0;

public:
    // requests, passed on to the phaser
    void Stop();
    void Restart();

    // queries: the phaser's angles of channels 0, 1 and 2 (radians; 0 without a phaser)
    float AngleX() const;
    float AngleY() const;
    float AngleZ() const;
    const Engine::Vector3& phase() const { return _phase; }

protected:
    // lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    void PhaseHandler(std::span<const float> phase);
};

}  // namespace Kestravel::Tools::Motion
