// Brascotto::SliceEffectManager: particle bursts where a cut happened.
//
// Three kinds, each from its own pool of SliceEffects: the pizza cut, the score
// bonus and the slow-motion bonus. A spawn acts at once: the next burst from the
// pool moves to the point and replays. Without a registered manager, or when a
// pool gives nothing, nothing is shown. Bursts are never handed back, so the
// pools are expected to be unmanaged rings.
#pragma once

#include "platform/Component.h"
#include "platform/FrontDoor.h"
#include "platform/Math.h"

class Pool;

namespace Brascotto {

class SliceEffectManager : public Engine::Component {
public:
    // scene: pools of SliceEffect
    Pool* _bonusSliceEffectPool = nullptr;
    Pool* _slowMoSliceEffectPool = nullptr;
    Pool* _sliceEffectPool = nullptr;

private:
public:
    // front doors
    // pizza-cut burst
    static void SpawnSliceEffect1(const Engine::Vector3& pos);
    // score-bonus burst
    static void SpawnSliceEffect2(const Engine::Vector3& pos);
    // slow-motion-bonus burst
    static void SpawnSliceEffect3(const Engine::Vector3& pos);

    // queries
    static SliceEffectManager* instance() { return Engine::FrontDoor<SliceEffectManager>::Get(); }

protected:
    // lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    // steps
    static void Spawn(Pool* pool, const Engine::Vector3& pos);
};

}  // namespace Brascotto
