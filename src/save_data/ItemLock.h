// Kestravel::Persistence::ItemLock: describes one lockable item placed in the
// scene: its ID in the item bank, whether it starts unlocked and its price.
#pragma once

#include <string>

#include "platform/Component.h"

namespace Kestravel::Persistence {

class ItemLock : public Engine::Component {
public:
    // scene values
    std::string ID;
    // never locked, whatever the bank says
    bool UnlockedByDefault = false;
    // blocks
    int BlockPrice = 25;

    // authoring: names the item after its scene object
    void SetNameToID();
};

}  // namespace Kestravel::Persistence
