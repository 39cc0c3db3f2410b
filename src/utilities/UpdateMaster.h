// Kestravel::Core::UpdateMaster: one component that steps many registered
// objects, once per frame and once per physics step, in slot order.
//
// Add puts a slave in the lowest empty slot and returns the slot's index,
// the handle for Delete. Slots are never compacted, so a handle stays valid
// until it is deleted, and freed slots are reused lowest first. The slot
// array only grows, by 100 at a time (each growth writes "Resize:<length>"
// to the log), so stepping and re-registering allocate nothing.
//
// Add and Delete may be called from inside a slave's step: the walk reads
// the array's length again after every call, so a slave added past the walk
// is stepped in the same walk and a slot emptied ahead of it is skipped.
//
// The first master to wake is also reachable as Instance(), for slaves that
// are not handed one in the scene.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "utilities/IUpdateSlave.h"

namespace Kestravel::Core {

class UpdateMaster : public Engine::Component {
private:
    static constexpr int _growSize = 100;
    // registered slaves by handle; null is an empty slot. Empty until the
    // first Add; its length is always a multiple of _growSize.
    std::vector<IUpdateSlave*> _slaves;

public:
    // operations
    // registers slave (not owned) and returns its handle; a null slave is not
    // registered and gets -1
    int Add(IUpdateSlave* slave);
    // empties slot index; an index outside the array does nothing
    void Delete(int index);

    // queries
    // the slot array's length (0 until the first Add)
    int capacity() const { return static_cast<int>(_slaves.size()); }
    // the slave in slot index, null when empty or outside the array
    IUpdateSlave* slave(int index) const;
    // the scene's master; null while none is awake
    static UpdateMaster* Instance();

protected:
    // lifecycle
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // the array _growSize slots longer, entries kept at their indices
    void Resize();
};

}  // namespace Kestravel::Core
