/*
 * Copies the constant launch table into the rows Spawn draws from.
 */
#include "spawning/PizzaSpawner.h"

namespace Brascotto {
void PizzaSpawner::Init() { _push.assign(LaunchTable.begin(), LaunchTable.end()); }

}  // namespace Brascotto
