// SpawnObject: a pooled object with a rigid body that a Spawner launches by an
// impulse with a random spin about the view axis.
#pragma once

#include "platform/Physics.h"
#include "spawning/PoolObject.h"

class SpawnObject : public PoolObject {
public:
    // scene: the body the launch pushes; without it Push does nothing
    Engine::Rigidbody* _body = nullptr;
    // scene: bounds of the spin impulse about z, both included
    float TorqueMin = -10;
    float TorqueMax = 10;

    // operations
    // Frees the body from code control and adds the impulse (xForce, yForce, 0)
    // and a spin impulse (0, 0, t), t random in [TorqueMin, TorqueMax].
    void Push(float xForce, float yForce);

    // queries
    // launches so far: a pooled object thrown again is told apart from its last flight by it
    int launches() const { return _launches; }

private:
    int _launches = 0;
};
