// PoolObject: the base of everything that lives in a Pool. The pool calls the
// three hooks below; each does nothing here.
#pragma once

#include "platform/Component.h"

class PoolObject : public Engine::Component {
public:
    // pool bookkeeping
    // slot of the pool's handed-out table this copy holds while it is out;
    // written by a managed pool at hand-out, never by an unmanaged one
    int PoolIndex = 0;

    // pool hooks, in the order a copy meets them
    // once, right after the pool made the copy; layer is the copy's own layer number
    virtual void Initialize(int layer);
    // when a managed pool takes the copy back, before switching it off
    virtual void ResetObject();
    // when a managed pool hands the copy out, after switching it on
    virtual void Go();
};
