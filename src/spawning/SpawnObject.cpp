/*
 * Launches the body by force and spin, counting the call even without a body.
 */
#include "spawning/SpawnObject.h"

#include "platform/Random.h"

void SpawnObject::Push(float xForce, float yForce) {
    ++_launches;
    if (!_body) return;
    _body->isKinematic = false;
    _body->AddForce({xForce, yForce, 0});
    _body->AddTorque({0, 0, Engine::Random::Range(TorqueMin, TorqueMax)});
}
