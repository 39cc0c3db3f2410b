/*
 * Builds a fixed number of copies once, then moves their pointers between a free table and a
 * handed-out table, or in ring mode only steps an index over the first one. Until Initialize has
 * run both tables are empty, so requests give null and take-backs do nothing. Afterwards slots are
 * cleared and refilled in place without resizing, and a copy may return to another free slot than
 * the one it was built in.
 */
#include "spawning/Pool.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
// the engine's layer numbers
constexpr int MaxLayer = 31;
}  // namespace

void Pool::Initialize() {
    if (_initialized) return;
    // Set before any work, so a pool with a scene error is not built or logged a second time
    // either.
    _initialized = true;
    if (_poolSize < 0) {
        Engine::Log::Line("Pool " + gameObject().name() + ": size " + std::to_string(_poolSize) +
                          " is negative; the pool stays empty");
        _poolSize = 0;
    }
    // The range check counts distinct layers, not copies: 30 copies sharing 4 layers from 9 use
    // 9..12, while 30 with their own would need 9..38 and be logged.
    const int layers = SharedLayers > 0 ? std::min(SharedLayers, _poolSize) : _poolSize;
    if (layers > 0 && (StartLayer < 0 || StartLayer + layers - 1 > MaxLayer))
        Engine::Log::Line("Pool " + gameObject().name() + ": layers " + std::to_string(StartLayer) + ".." +
                          std::to_string(StartLayer + layers - 1) + " leave 0..31; copies outside keep their own");
    if (!_template && _poolSize > 0)
        Engine::Log::Line("Pool " + gameObject().name() + ": no template; the pool stays empty");

    _pool.assign(static_cast<std::size_t>(_poolSize), nullptr);
    _active.assign(static_cast<std::size_t>(_poolSize), nullptr);
    _poolIndex = 0;
    // The tables keep their size but hold only nulls, so both modes of GetObject return null.
    if (!_template) return;

    Engine::Scene& scene = gameObject().scene();
    for (int i = 0; i < _poolSize; ++i) {
        Engine::GameObject& made = scene.Instantiate(_template, _poolRoot);
        PoolObject* copy = made.GetComponent<PoolObject>();
        if (!copy) {
            // a scene error; the slot stays empty and the pool has one copy fewer
            Engine::Log::Line("Pool " + gameObject().name() + ": template object " + made.name() +
                              " has no PoolObject");
            continue;
        }
        _pool[static_cast<std::size_t>(i)] = copy;
        copy->Initialize(StartLayer + (SharedLayers > 0 ? i % SharedLayers : i));
    }
}

PoolObject* Pool::GetObject() {
    if (_pool.empty()) return nullptr;

    if (!_managed) {
        PoolObject* copy = _pool[static_cast<std::size_t>(_poolIndex)];
        if (++_poolIndex >= static_cast<int>(_pool.size())) _poolIndex = 0;
        return copy;
    }

    for (auto& entry : _pool) {
        if (!entry) continue;
        PoolObject* copy = entry;
        entry = nullptr;
        copy->gameObject().SetActive(true);
        for (std::size_t j = 0; j < _active.size(); ++j) {
            if (_active[j]) continue;
            // Written before Go so that the hook can already read the copy's index.
            copy->PoolIndex = static_cast<int>(j);
            copy->Go();
            _active[j] = copy;
            return copy;
        }
        // unreachable while the two tables keep the invariant
        break;
    }
    return nullptr;
}

void Pool::Recycle(int poolIndex) {
    if (poolIndex < 0 || poolIndex >= static_cast<int>(_active.size())) return;
    PoolObject* copy = _active[static_cast<std::size_t>(poolIndex)];
    if (!copy) return;

    copy->ResetObject();
    copy->gameObject().SetActive(false);
    if (_poolRoot) copy->transform().SetPosition(_poolRoot->position());
    _active[static_cast<std::size_t>(poolIndex)] = nullptr;
    // The copy takes the lowest empty slot: with the copies of slots 0 and 1 out, the first one
    // taken back lands in slot 0 and is the next handed out.
    for (auto& entry : _pool) {
        if (entry) continue;
        entry = copy;
        return;
    }
}

void Pool::Recycle(PoolObject& copy) {
    if (!_managed) return;
    // ActiveAt gives null for an index out of range, so a stale or foreign PoolIndex fails this
    // comparison instead of reading outside the table.
    if (ActiveAt(copy.PoolIndex) != &copy) {
        Engine::Log::Line("Pool " + gameObject().name() + ": " + copy.gameObject().name() +
                          " is not the copy out at index " + std::to_string(copy.PoolIndex) + "; not taken back");
        return;
    }
    Recycle(copy.PoolIndex);
}

void Pool::RecycleAll() {
    for (int i = 0; i < static_cast<int>(_active.size()); ++i) Recycle(i);
}

PoolObject* Pool::PoolAt(int i) const {
    return i >= 0 && i < static_cast<int>(_pool.size()) ? _pool[static_cast<std::size_t>(i)] : nullptr;
}

PoolObject* Pool::ActiveAt(int i) const {
    return i >= 0 && i < static_cast<int>(_active.size()) ? _active[static_cast<std::size_t>(i)] : nullptr;
}
