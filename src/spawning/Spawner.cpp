/*
 * Drives the pool through a per-frame state machine and turns free copies into launched objects.
 * One step takes the start request and the next builds the pool, so Spawn gives null until that
 * second step is done. Nothing here builds the spawn point tables; Spawn only asks whether they
 * are ready. A failure after the hand-out returns a managed copy to the pool.
 */
#include "spawning/Spawner.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {
// sideways scatter around the spawn point, world units either way
constexpr float SpawnScatter = 0.5f;
// the upward impulse is a whole number in [UpMin, UpMax)
constexpr int UpMin = 23;
constexpr int UpMax = 25;
}  // namespace

void Spawner::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _go = false;
                ChangeState(STATE::INITIALIZING);
            }
            break;
        case STATE::INITIALIZING:
            Initialize();
            Init();
            if (_spawnPoints && _spawnPoints->totalPoints() > static_cast<int>(_push.size()))
                Engine::Log::Line("Spawner " + gameObject().name() + ": " +
                                  std::to_string(_spawnPoints->totalPoints()) + " spawn points but " +
                                  std::to_string(_push.size()) + " launch rows; the others launch straight up");
            ChangeState(STATE::READY);
            break;
        case STATE::READY:
            ReadyUpdate();
            break;
    }
}

void Spawner::ChangeState(STATE state) { _state = state; }

SpawnObject* Spawner::Spawn() {
    // checked before the hand-out so that nothing is handed out that cannot be placed
    if (_state != STATE::READY || !_spawnPoints || !_spawnPoints->ready()) return nullptr;

    PoolObject* copy = GetObject();
    if (!copy) return nullptr;
    auto* object = dynamic_cast<SpawnObject*>(copy);
    if (!object) {
        // An unmanaged copy was never entered in the handed-out table, so there is nothing to give
        // back.
        if (_managed) Recycle(copy->PoolIndex);
        return nullptr;
    }

    int i = -1;
    Engine::Transform* point = _spawnPoints->GetPos(i);
    if (!point) {
        if (_managed) Recycle(object->PoolIndex);
        return nullptr;
    }
    const float r = Engine::Random::Range(-SpawnScatter, SpawnScatter);
    object->transform().SetPosition(point->position() + Engine::Vector3(r, 0, 0));

    float xForce = 0;
    // An index without a launch row, such as 4 when there are only four rows, keeps xForce at 0.
    if (i < static_cast<int>(_push.size())) {
        const auto& row = _push[static_cast<std::size_t>(i)];
        xForce = Engine::Random::Range(row[0], row[1]);
    }
    // Both bounds are integers, so this draws 23 or 24 and only then converts to float.
    const auto yForce = static_cast<float>(Engine::Random::Range(UpMin, UpMax));
    object->Push(xForce, yForce);
    return object;
}
