/*
 * Runs a particle effect in a buffer whose first _count entries are the live particles. Play
 * restarts the emission clock and fires the burst; each Update then ages and moves the particles
 * before emitting new ones at the set rate. Stop ends emission but lets live particles finish,
 * while Clear drops them without stopping emission.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Engine {
namespace {
constexpr float MaxSpinDegrees = 180;

// uniform over the unit sphere
Vector3 RandomDirection() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z and angle favour no pole.
    // The max keeps rounding from giving sqrt a negative.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 2 * Math::Pi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

void ParticleSystem::EnsureBuffer() {
    // Only an empty buffer is sized, so a later call does not apply a changed maxParticles.
    if (_particles.empty() && maxParticles > 0) _particles.resize(static_cast<std::size_t>(maxParticles));
}

void ParticleSystem::Awake() {
    EnsureBuffer();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(unscaledTime ? Time::UnscaledDelta() : Time::Delta()); }

void ParticleSystem::Play() {
    EnsureBuffer();
    _emitting = true;
    _playedFor = 0;
    _rateDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { _emitting = false; }
void ParticleSystem::Clear() { _count = 0; }
bool ParticleSystem::isPlaying() const { return _emitting || _count > 0; }

Color ParticleSystem::ColorAt(const Particle& p) const {
    // A lifetime of zero takes the end colour instead of dividing by zero.
    return Color::Lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

void ParticleSystem::Emit(int n) {
    const int room = static_cast<int>(_particles.size()) - _count;
    // Particles beyond the free room are dropped, not queued.
    n = std::min(n, room);
    if (n <= 0) return;
    const Vector3 origin = transform().position();
    for (int k = 0; k < n; ++k) {
        Vector3 dir = RandomDirection();
        if (upBias != 0) {
            const Vector3 tilted = glm::mix(dir, Vector3(0, 1, 0), Math::Clamp01(upBias));
            const float len = glm::length(tilted);
            // A direction straight down blended at 0.5 cancels to zero length and cannot be
            // normalised, so it becomes straight up.
            dir = len > 1e-6f ? tilted / len : Vector3(0, 1, 0);
        }
        Particle& p = _particles[static_cast<std::size_t>(_count++)];
        // cube root: uniform over the ball's volume rather than crowding its centre
        p.position = origin + RandomDirection() * (radius * std::cbrt(Random::Value()));
        p.velocity = dir * Random::Range(minSpeed, maxSpeed);
        p.age = 0;
        p.lifetime = Random::Range(minLifetime, maxLifetime);
        p.size = Random::Range(minSize, maxSize);
        p.rotation = Random::Range(0.0f, 360.0f);
        p.spin = Random::Range(-MaxSpinDegrees, MaxSpinDegrees);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written this way round, the test also rejects NaN.
    if (!(dt > 0)) return;
    // age and move; a dead particle takes the last one's place (order carries no meaning)
    for (int i = 0; i < _count;) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put so that the particle moved in here gets its own ageing this step.
            p = _particles[static_cast<std::size_t>(--_count)];
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!_emitting) return;
    // only the part of this step inside the duration emits
    float emitting = dt;
    // With duration 1, 0.9 already played and dt 0.3, only about 0.1 of the step emits.
    if (duration > 0) emitting = std::max(0.0f, std::min(dt, duration - _playedFor));
    _playedFor += dt;
    if (rate > 0) {
        _rateDebt += rate * emitting;
        // The fraction carries over: at rate 30 and steps of 0.016 the debt runs 0.48, 0.96, 1.44,
        // so the third step emits one and keeps 0.44.
        const float whole = std::floor(_rateDebt);
        _rateDebt -= whole;
        Emit(static_cast<int>(whole));
    }
    if (duration > 0 && _playedFor >= duration) _emitting = false;
}

Bounds ParticleSystem::bounds() const {
    if (_count == 0) return Bounds(transform().position(), Vector3(0));
    Vector3 mn(0), mx(0);
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _particles[static_cast<std::size_t>(i)];
        const Vector3 half(p.size * 0.5f);
        mn = i ? glm::min(mn, p.position - half) : p.position - half;
        mx = i ? glm::max(mx, p.position + half) : p.position + half;
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace Engine
