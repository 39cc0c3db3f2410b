/*
 * Plays a pooled burst at a point. The static spawns look up the registered manager, pick one of
 * its pools and hand it to Spawn, so they show nothing until Start has registered the manager and
 * initialised the pools.
 */
#include "effects/SliceEffectManager.h"

#include "effects/SliceEffect.h"
#include "platform/Transform.h"
#include "spawning/Pool.h"

namespace Brascotto {

void SliceEffectManager::SpawnSliceEffect1(const Engine::Vector3& pos) {
    if (SliceEffectManager* manager = instance()) Spawn(manager->_sliceEffectPool, pos);
}

void SliceEffectManager::SpawnSliceEffect2(const Engine::Vector3& pos) {
    if (SliceEffectManager* manager = instance()) Spawn(manager->_bonusSliceEffectPool, pos);
}

void SliceEffectManager::SpawnSliceEffect3(const Engine::Vector3& pos) {
    if (SliceEffectManager* manager = instance()) Spawn(manager->_slowMoSliceEffectPool, pos);
}

void SliceEffectManager::Start() {
    Engine::FrontDoor<SliceEffectManager>::Register(this);
    for (Pool* pool : {_bonusSliceEffectPool, _slowMoSliceEffectPool, _sliceEffectPool})
        if (pool) pool->Initialize();
}

void SliceEffectManager::OnDestroy() { Engine::FrontDoor<SliceEffectManager>::Release(this); }

void SliceEffectManager::Spawn(Pool* pool, const Engine::Vector3& pos) {
    if (!pool) return;
    // The cast yields null both for a null result and for an object of another type, so one test
    // covers both.
    auto* effect = dynamic_cast<SliceEffect*>(pool->GetObject());
    if (!effect) return;
    // Moved before Play, so the burst starts at the new point.
    effect->transform().SetPosition(pos);
    effect->Play();
}

}  // namespace Brascotto
