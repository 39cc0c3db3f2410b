// Brascotto::SliceEffect: one pooled particle burst, made of several particle systems.
#pragma once

#include <vector>

#include "spawning/PoolObject.h"

namespace Engine {
class ParticleSystem;
}

namespace Brascotto {

class SliceEffect : public PoolObject {
public:
    // scene: the systems that together make the burst; null entries are skipped
    std::vector<Engine::ParticleSystem*> _particles;

    // operations
    // stops and replays each system in order, so a burst still running restarts
    void Play();
    void Stop();
};

}  // namespace Brascotto
