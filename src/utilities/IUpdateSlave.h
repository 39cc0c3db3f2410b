// Kestravel::Core::IUpdateSlave: an object stepped by an UpdateMaster instead
// of by the frame loop itself.
#pragma once

namespace Kestravel::Core {

class IUpdateSlave {
public:
    virtual ~IUpdateSlave() = default;
    // once per frame, from the master's per-frame step
    virtual void SlaveUpdate() = 0;
    // once per physics step, from the master's physics step
    virtual void SlaveFixedUpdate() = 0;
};

}  // namespace Kestravel::Core
