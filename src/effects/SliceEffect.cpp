/*
 * Replays or stops a group of particle systems as one burst, stopping each system before playing
 * it and passing over null entries.
 */
#include "effects/SliceEffect.h"

#include "platform/ParticleSystem.h"

namespace Brascotto {

void SliceEffect::Play() {
    for (Engine::ParticleSystem* particles : _particles) {
        if (!particles) continue;
        particles->Stop();
        particles->Play();
    }
}

void SliceEffect::Stop() {
    for (Engine::ParticleSystem* particles : _particles)
        if (particles) particles->Stop();
}

}  // namespace Brascotto
