// Kestravel::ResourceManagement::IObjectStore: what a StoreManager drives.
#pragma once

namespace Kestravel::ResourceManagement {

class IObjectStore {
public:
    virtual ~IObjectStore() = default;
    // asks the store to start loading
    virtual void Go() = 0;
    // loading has finished
    virtual bool IsReady() const = 0;
};

}  // namespace Kestravel::ResourceManagement
