// placeholder until the Bullet world lands
#include "platform/Physics.h"
namespace Engine {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Integrate(float) {}
}  // namespace Engine
