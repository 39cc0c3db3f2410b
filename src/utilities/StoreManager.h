// Kestravel::ResourceManagement::StoreManager: on Go, finds every store on its
// own object and on its active children (in child order) and loads them
// strictly one after another; ready when the last one is, or one step after
// it looked when there are none. Loads once: after IDLE a later Go does nothing.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "utilities/IObjectStore.h"

namespace Kestravel::ResourceManagement {

class StoreManager : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, INITIALIZING = 1, LOADING = 2, IDLE = 3 };

private:
    // found on entering INITIALIZING's step; owned by the scene
    std::vector<IObjectStore*> _stores;
    STATE _state = STATE::LIMBO;
    // request
    bool _go = false;
    // index into _stores of the store loading now
    int _currentStore = 0;

public:
    void Go() { _go = true; }
    bool IsReady() const { return _state == STATE::IDLE; }
    STATE state() const { return _state; }

protected:
    void Update() override;

private:
    void ChangeState(STATE state);
};

}  // namespace Kestravel::ResourceManagement
