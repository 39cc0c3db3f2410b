// A small CPU particle emitter: bursts of particles with speed, lifetime, size,
// colour over life and gravity, stepped on scaled time.
//
// Particles live in world space: they start around the object's position at
// emission and do not follow it afterwards. The buffer holds maxParticles and
// is sized once (in Awake, or by an earlier Play); emission beyond it is dropped.
// Rotation is in degrees, spin in degrees per second.
#pragma once

#include <vector>

#include "platform/Renderer.h"

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
    float spin;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() : Renderer(RendererKind::Particles) {}
    // emission
    int burstCount = 20;
    // particles per second while playing, besides the burst
    float rate = 0;
    // seconds the system plays after Play (it stops emitting then); <= 0 is forever
    float duration = 0.5f;
    bool playOnAwake = false;
    // the most particles alive at once; the buffer is sized once
    int maxParticles = 200;

    // each particle's start
    float minSpeed = 2, maxSpeed = 5;
    float minLifetime = 0.4f, maxLifetime = 0.8f;
    float minSize = 0.1f, maxSize = 0.25f;
    // particles start within this radius of the object
    float radius = 0.1f;
    // directions are spread over a sphere; this tilts them toward +y (0 none, 1 all up)
    float upBias = 0;
    // world units per second squared along -y
    float gravity = 9.8f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    // simulate on unscaled time instead of scaled
    bool unscaledTime = false;

    // restarts the duration and emits the burst
    void Play();
    // stops emitting; live particles run out their lives
    void Stop();
    // removes every live particle
    void Clear();
    // emitting, or particles still alive
    bool isPlaying() const;
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return _count; }
    const Particle* particles() const { return _particles.data(); }
    Color ColorAt(const Particle& p) const;

    Bounds bounds() const override;
    // advances the simulation; Update calls it with the frame's step
    void Simulate(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureBuffer();
    void Emit(int n);
    std::vector<Particle> _particles;
    int _count = 0;
    bool _emitting = false;
    float _playedFor = 0;
    float _rateDebt = 0;
};

}  // namespace Engine
