/*
 * Moves through its states at most one per Update: a Go is noticed in one step, the stores are
 * gathered in the next and polled after that. Each store is started only when the one before it
 * reports ready.
 */
#include "utilities/StoreManager.h"

#include "platform/GameObject.h"

namespace Kestravel::ResourceManagement {

void StoreManager::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _go = false;
                ChangeState(STATE::INITIALIZING);
            }
            break;
        case STATE::INITIALIZING:
            _stores.clear();
            gameObject().GetComponentsInChildren<IObjectStore>(_stores);
            if (_stores.empty()) {
                ChangeState(STATE::IDLE);
            } else {
                _currentStore = 0;
                _stores.front()->Go();
                ChangeState(STATE::LOADING);
            }
            break;
        case STATE::LOADING:
            if (!_stores[static_cast<std::size_t>(_currentStore)]->IsReady()) break;
            // With three stores, index 2 is the last, since 2 + 1 < 3 fails, and its readiness
            // ends the run.
            if (_currentStore + 1 < static_cast<int>(_stores.size())) {
                ++_currentStore;
                _stores[static_cast<std::size_t>(_currentStore)]->Go();
            } else {
                ChangeState(STATE::IDLE);
            }
            break;
        case STATE::IDLE:
            break;
    }
}

void StoreManager::ChangeState(STATE state) { _state = state; }

}  // namespace Kestravel::ResourceManagement
