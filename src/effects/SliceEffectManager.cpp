#include "effects/SliceEffectManager.h"

#include "effects/SliceEffect.h"
#include "platform/Transform.h"
#include "spawning/Pool.h"

namespace Brascotto {

void SliceEffectManager::SpawnSliceEffect1(const Engine::Vector3& pos) {
    if (_this) Spawn(_this->_sliceEffectPool, pos);
}

void SliceEffectManager::SpawnSliceEffect2(const Engine::Vector3& pos) {
    if (_this) Spawn(_this->_bonusSliceEffectPool, pos);
}

void SliceEffectManager::SpawnSliceEffect3(const Engine::Vector3& pos) {
    if (_this) Spawn(_this->_slowMoSliceEffectPool, pos);
}

void SliceEffectManager::Start() {
    if (!_this) _this = this;
    for (Pool* pool : {_bonusSliceEffectPool, _slowMoSliceEffectPool, _sliceEffectPool})
        if (pool) pool->Initialize();
}

void SliceEffectManager::OnDestroy() {
    if (_this == this) _this = nullptr;
}

void SliceEffectManager::Spawn(Pool* pool, const Engine::Vector3& pos) {
    if (!pool) return;
    auto* effect = dynamic_cast<SliceEffect*>(pool->GetObject());
    if (!effect) return;
    effect->transform().SetPosition(pos);
    effect->Play();
}

}  // namespace Brascotto
