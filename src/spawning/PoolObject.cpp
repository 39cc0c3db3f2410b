/*
 * Gives each hook an empty body, so subclasses override only what they need.
 */
#include "spawning/PoolObject.h"

void PoolObject::Initialize(int) {}
void PoolObject::ResetObject() {}
void PoolObject::Go() {}
