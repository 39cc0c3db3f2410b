// Rigid bodies: a body steps by the engine's discrete integrator (gravity,
// drag, impulses and torques, time scale), and its colliders go with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

using Engine::RaycastHit;
using Engine::Vector3;

namespace {

// one second of 60 frames is fifty fixed steps of 0.02 s

constexpr int Frames = 60;
constexpr int Steps = 50;
constexpr float Dt = 0.02f;

struct BodyCase {
    const char* name;
    Vector3 velocity;
    // about z, radians per second
    float spin;
    float mass;
    float drag;
    float angularDrag;
    bool useGravity;
    bool kinematic;
    // given before the first step
    Vector3 impulse;
    float torque;
    float timeScale;
};

const BodyCase BodyCases[] = {
    {"FallsFromRest", {0, 0, 0}, 0, 1, 0, 0, true, false, {0, 0, 0}, 0, 1},
    {"ThrownUnderGravity", {3, 5, 0}, 0, 1, 0, 0, true, false, {0, 0, 0}, 0, 1},
    {"SlowedByDrag", {4, 0, 0}, 0, 1, 2, 0, false, false, {0, 0, 0}, 0, 1},
    {"DragAndGravity", {0, 10, 0}, 0, 1, 0.5f, 0, true, false, {0, 0, 0}, 0, 1},
    {"ImpulsesOnAHeavyBody", {0, 0, 0}, 0, 2, 0, 0, false, false, {6, 0, 0}, Engine::Math::Pi, 1},
    {"SpinSlowedByAngularDrag", {0, 0, 0}, 2, 1, 0, 1, false, false, {0, 0, 0}, 0, 1},
    {"KinematicStaysPut", {1, 1, 0}, 1, 1, 0, 0, true, true, {0, 0, 0}, 0, 1},
    {"TimeScaleZeroRunsNoStep", {1, 1, 0}, 1, 1, 0, 0, true, false, {0, 0, 0}, 0, 0},
};

// sum of a^k for k = 1..n: what n steps of the drag factor a add up to
double GeometricSum(double a, int n) { return a == 1 ? n : a * (1 - std::pow(a, n)) / (1 - a); }

struct Bodies : ::testing::TestWithParam<BodyCase> {};

TEST_P(Bodies, FollowTheDiscreteIntegrator) {
    const BodyCase& c = GetParam();
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.BeginBuild();
    auto& object = scene.CreateObject("Body");
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.mass = c.mass;
    body.drag = c.drag;
    body.angularDrag = c.angularDrag;
    body.useGravity = c.useGravity;
    body.isKinematic = c.kinematic;
    body.velocity = c.velocity;
    body.angularVelocity = {0, 0, c.spin};
    // on the spin axis, so it only follows the body's position
    auto& child = scene.CreateObject("Child", &object.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    child.AddComponent<Engine::SphereCollider>().radius = 0.25f;
    scene.EndBuild();
    body.AddForce(c.impulse);
    body.AddTorque({0, 0, c.torque});
    Engine::Time::SetScale(c.timeScale);
    host.Run(Frames);

    const Vector3 g = scene.physics().gravity;
    Vector3 v0 = c.velocity + c.impulse / c.mass;
    float w0 = c.spin + c.torque / c.mass;
    Vector3 position{0, 0, 0};
    Vector3 velocity = v0;
    float angle = 0;
    if (!c.kinematic && c.timeScale > 0) {
        // v_k = a^k v0 + g dt (a + ... + a^k), with a = 1 / (1 + drag dt); p_n = dt (v_1 + ... + v_n)
        const Vector3 gdt = c.useGravity ? g * Dt : Vector3(0);
        const double a = 1 / (1 + c.drag * Dt);
        const double sumA = GeometricSum(a, Steps);
        const double sumOfSums = a == 1 ? Steps * (Steps + 1) / 2.0 : a / (1 - a) * (Steps - sumA);
        velocity = v0 * static_cast<float>(std::pow(a, Steps)) + gdt * static_cast<float>(sumA);
        position = Dt * (v0 * static_cast<float>(sumA) + gdt * static_cast<float>(sumOfSums));
        angle = Dt * w0 * static_cast<float>(GeometricSum(1 / (1 + c.angularDrag * Dt), Steps));
    }
    const float tol = 1e-3f * std::max(1.0f, glm::length(position));
    const Vector3 at = object.transform().position();
    EXPECT_NEAR(at.x, position.x, tol);
    EXPECT_NEAR(at.y, position.y, tol);
    EXPECT_NEAR(at.z, position.z, tol);
    EXPECT_NEAR(body.velocity.x, velocity.x, 1e-3f);
    EXPECT_NEAR(body.velocity.y, velocity.y, 1e-3f);
    const Vector3 turned = object.transform().rotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(turned.x, std::cos(angle), 1e-3f);
    EXPECT_NEAR(turned.y, std::sin(angle), 1e-3f);

    // the child's collider went along and is found where the body is now
    RaycastHit hit;
    ASSERT_TRUE(scene.physics().Raycast({at + Vector3(0, 10, 1), {0, -1, 0}}, hit, 20));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), "Child");
    EXPECT_NEAR(hit.distance, 9.75f, 0.01f);
}

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Physics, Bodies, ::testing::ValuesIn(BodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
