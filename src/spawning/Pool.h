// Pool: a fixed set of copies of one template, all made by Initialize and
// reused for the rest of the scene, so nothing is created while a game runs.
//
// Managed (the default): GetObject hands out the free copy of the lowest slot
// of _pool, switches it on, gives it the lowest empty slot of _active as its
// PoolIndex and calls its Go(); Recycle(PoolIndex) takes it back. Every copy
// is in exactly one of the two tables, and both have _poolSize entries, so a
// hand-out always finds an empty _active slot and a take-back an empty _pool
// slot.
//
// Unmanaged: a ring. GetObject returns the next copy in turn, in use or not,
// without switching it on, calling Go() or writing PoolIndex; nothing is ever
// taken back, so Recycle and RecycleAll do nothing.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "spawning/PoolObject.h"

class Pool : public Engine::Component {
public:
    // scene: every copy is made as a child of it, and a copy taken back is parked
    // at its world position; without it the copies sit at the scene root and stay
    // where they are when taken back
    Engine::Transform* _poolRoot = nullptr;
    // scene: builds one copy under the given parent; the object it returns carries
    // the copy's PoolObject
    Engine::Scene::Template _template;

protected:
    // the free copies; empty entries may lie anywhere
    std::vector<PoolObject*> _pool;
    // next ring position in unmanaged mode, always in [0, _poolSize)
    int _poolIndex = 0;
    // handed-out copies, each at the index equal to its PoolIndex; stays empty
    // in unmanaged mode
    std::vector<PoolObject*> _active;

public:
    // scene: number of copies
    int _poolSize = 10;
    // scene: managed or ring
    bool _managed = true;
    // scene: the copy in slot i gets layer StartLayer + i
    int StartLayer = 9;
    // scene: above 0, the copies take the layers from StartLayer on in turn,
    // slot i getting StartLayer + i % SharedLayers, for a pool larger than the
    // layers set aside for it; 0 gives every copy a layer of its own
    int SharedLayers = 0;

    // operations
    // Makes the two tables and the copies; runs once, a second call does nothing.
    void Initialize();
    // A copy, or null when a managed pool has none free or the pool is not made yet.
    PoolObject* GetObject();
    // Takes back the copy in _active[poolIndex]; an empty or out-of-range slot is ignored.
    void Recycle(int poolIndex);
    // Takes back `copy` at its PoolIndex, for a caller that kept the copy: a copy
    // that is not the one out at that index (taken back already, its slot handed
    // to another since, or from another pool) is logged and left alone, so the
    // copy that holds the slot stays out. Does nothing in unmanaged mode.
    void Recycle(PoolObject& copy);
    // Recycle(i) for every slot in rising order.
    void RecycleAll();
    Engine::Transform* GetRoot() const { return _poolRoot; }

    // queries
    bool initialized() const { return _initialized; }
    // the copy in _pool slot i, or null
    PoolObject* PoolAt(int i) const;
    // the copy in handed-out slot i, or null
    PoolObject* ActiveAt(int i) const;

private:
    // Initialize has run
    bool _initialized = false;
};
