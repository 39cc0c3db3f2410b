#include "utilities/UpdateMaster.h"

#include <string>

#include "platform/FrontDoor.h"
#include "platform/Log.h"

namespace Kestravel::Core {

int UpdateMaster::Add(IUpdateSlave* slave) {
    // an empty slot must stay distinguishable from a taken one
    if (!slave) return -1;
    if (_slaves.empty()) Resize();
    int index = 0;
    const int length = capacity();
    while (index < length && _slaves[index] != nullptr) ++index;
    if (index == length) Resize();
    _slaves[index] = slave;
    return index;
}

void UpdateMaster::Delete(int index) {
    if (index < 0 || index >= capacity()) return;
    _slaves[index] = nullptr;
}

IUpdateSlave* UpdateMaster::slave(int index) const {
    if (index < 0 || index >= capacity()) return nullptr;
    return _slaves[index];
}

UpdateMaster* UpdateMaster::Instance() { return Engine::FrontDoor<UpdateMaster>::Get(); }

void UpdateMaster::Awake() { Engine::FrontDoor<UpdateMaster>::Register(this); }

void UpdateMaster::OnDestroy() { Engine::FrontDoor<UpdateMaster>::Release(this); }

// The loops index the array and read its size each turn: a slave's step may
// Add (which can reallocate the array) or Delete.
void UpdateMaster::Update() {
    for (std::size_t i = 0; i < _slaves.size(); ++i)
        if (IUpdateSlave* s = _slaves[i]) s->SlaveUpdate();
}

void UpdateMaster::FixedUpdate() {
    for (std::size_t i = 0; i < _slaves.size(); ++i)
        if (IUpdateSlave* s = _slaves[i]) s->SlaveFixedUpdate();
}

void UpdateMaster::Resize() {
    _slaves.resize(_slaves.size() + _growSize, nullptr);
    Engine::Log::Line("Resize:" + std::to_string(_slaves.size()));
}

}  // namespace Kestravel::Core
