// Spawner: a Pool that makes itself when told to start and launches what it
// hands out from the next spawn point.
//
// LIMBO waits for Go(); INITIALIZING makes the pool and lets the subclass fill
// its launch table (Init) on the next frame; READY runs the subclass's
// ReadyUpdate every frame for the rest of the scene.
#pragma once

#include <array>
#include <vector>

#include "spawning/Pool.h"
#include "spawning/SpawnObject.h"
#include "spawning/SpawnPointManager.h"

class Spawner : public Pool {
public:
    enum class STATE : int { LIMBO = 0, INITIALIZING = 1, READY = 2 };

    // scene: asked for the next spawn point
    SpawnPointManager* _spawnPoints = nullptr;

protected:
    // one row per spawn point index: the lower and upper bound of the sideways
    // launch impulse from it; filled by the subclass's Init
    std::vector<std::array<float, 2>> _push;

private:
    STATE _state = STATE::LIMBO;
    // set by Go, cleared when LIMBO takes it
    bool _go = false;

public:
    // requests
    // Asks the spawner to start; has no effect once it has left LIMBO.
    void Go() { _go = true; }

    // operations
    // Hands out an object, places it at the next spawn point plus a random
    // sideways offset in [-0.5, 0.5] and launches it. Null before READY, with
    // the pool exhausted, without a usable spawn point, or when the copy is not
    // a SpawnObject (a managed copy is then given back at once).
    SpawnObject* Spawn();

    // queries
    STATE state() const { return _state; }
    const std::vector<std::array<float, 2>>& push() const { return _push; }

protected:
    // subclass hooks
    // once, right after the pool was made, so the copies already exist
    virtual void Init() {}
    // every frame while READY
    virtual void ReadyUpdate() {}

    // lifecycle
    void Update() override;

private:
    void ChangeState(STATE state);
};
