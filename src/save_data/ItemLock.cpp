/*
 * Copies the scene object's name into ID, the key for bank lookups.
 */
#include "save_data/ItemLock.h"

#include "platform/GameObject.h"

namespace Kestravel::Persistence {

void ItemLock::SetNameToID() { ID = gameObject().name(); }

}  // namespace Kestravel::Persistence
